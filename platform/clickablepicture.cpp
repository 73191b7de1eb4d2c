/*
 * A label that acts as a button: it emits pressed on a left press and released on the matching
 * release. It emits clicked only when that release happens inside the widget.
 */
#include "platform/clickablepicture.h"

#include "platform/pictures.h"

#include <QMouseEvent>

ClickablePicture::ClickablePicture(QWidget *parent)
    : QLabel(parent)
{
    setMouseTracking(true);
    setScaledContents(true);
}

void ClickablePicture::setPicture(const QString &path)
{
    // Rendered at the widget's own size when first shown, so pictures stay sharp
    // and creating a window draws nothing.
    Pictures::showLater(this, [this, path] { return Pictures::render(path, size().isEmpty() ? QSize(64, 64) : size()); });
}

void ClickablePicture::setPicture(const QPixmap &pixmap)
{
    setPixmap(pixmap);
}

void ClickablePicture::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // The flag makes sure released and clicked only follow a left press that began on this
        // widget.
        m_pressed = true;
        emit pressed();
    }
    QLabel::mousePressEvent(event);
}

void ClickablePicture::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        emit released();
        // A press that is dragged off the picture and released outside it emits released but not
        // clicked.
        if (rect().contains(event->position().toPoint()))
            emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}
