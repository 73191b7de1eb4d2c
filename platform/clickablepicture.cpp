#include "platform/clickablepicture.h"

#include <QIcon>
#include <QMouseEvent>

ClickablePicture::ClickablePicture(QWidget *parent)
    : QLabel(parent)
{
    setMouseTracking(true);
    setScaledContents(true);
}

void ClickablePicture::setPicture(const QString &path)
{
    // QIcon renders SVG at the widget's own size, so pictures stay sharp.
    const QSize target = size().isEmpty() ? QSize(64, 64) : size();
    setPicture(QIcon(path).pixmap(target, devicePixelRatioF()));
}

void ClickablePicture::setPicture(const QPixmap &pixmap)
{
    setPixmap(pixmap);
}

void ClickablePicture::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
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
        if (rect().contains(event->position().toPoint()))
            emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

void ClickablePicture::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved();
    QLabel::mouseMoveEvent(event);
}
