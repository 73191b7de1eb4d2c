#include "platform/windowframe.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace WindowFrame {

namespace {

// Only the title and the buttons named: without CustomizeWindowHint Qt adds
// minimise and maximise to a window of its own accord.
void fixedWithTitleButtons(QWidget *window, QSize client, Qt::WindowFlags buttons)
{
    const Qt::WindowFlags type = window->windowFlags() & Qt::WindowType_Mask;
    window->setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | buttons);
    // A window whose size cannot change is never offered maximise.
    window->setFixedSize(client);
}

} // namespace

void fixedWithoutButtons(QWidget *window, QSize client)
{
    fixedWithTitleButtons(window, client, {});
}

void fixedWithCloseButton(QWidget *window, QSize client)
{
    fixedWithTitleButtons(window, client, Qt::WindowCloseButtonHint);
}

void verticalGradient(QWidget *window, const QColor &top, const QColor &bottom)
{
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    QPalette palette = window->palette();
    palette.setBrush(QPalette::Window, gradient);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void setFont(QWidget *widget, const QString &family, int pixelSize, bool bold)
{
    QFont font = widget->font();
    font.setFamilies({family});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    widget->setFont(font);
}

} // namespace WindowFrame
