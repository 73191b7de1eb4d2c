#pragma once

#include <QColor>
#include <QSize>
#include <QString>

class QWidget;

// The look the windows share: fixed frames without title-bar buttons,
// gradient backgrounds, placement and the pixel-sized fonts of their designs.
namespace WindowFrame {

// A fixed client area and a title bar that offers no buttons. Every window
// manager that reads the window's hints then offers neither minimise nor
// maximise; openbox keeps its own minimise and close on every window, as it does
// for any program.
void fixedWithoutButtons(QWidget *window, QSize client);
// A fixed client area and a title bar with the close button only (the rental
// cards, the copies query).
void fixedWithCloseButton(QWidget *window, QSize client);
// A vertical gradient over the whole window, `top` above and `bottom` below.
void verticalGradient(QWidget *window, const QColor &top, const QColor &bottom);
void centreOnScreen(QWidget *window);
// The design's font families and sizes; sizes are pixels so that the fixed
// layouts never overflow. Underline and other attributes are kept.
void setFont(QWidget *widget, const QString &family, int pixelSize, bool bold = false);

} // namespace WindowFrame
