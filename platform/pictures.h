#pragma once

#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>

class QLabel;
class QPainter;

// The program's pictures (SVG drawn for this project, or bitmaps). Each file is
// parsed once and each rendering at a given size is kept, so fifty board items
// on one base picture cost one parse and one rendering.
namespace Pictures {

// `file` drawn to exactly `size` (transparent where the picture leaves it); an
// empty pixmap of that size when the file cannot be read.
QPixmap render(const QString &file, const QSize &size);

// `file` drawn into `target` on `painter`: an SVG stays vectors (for paper).
void draw(QPainter &painter, const QString &file, const QRectF &target);

// Creating a window draws nothing: the label gets its picture when it is first
// shown, rendered at the label's size then (its scaled contents keep it fitted).
void showLater(QLabel *label, const QString &file);
// The same with a picture of the caller's making (drawn over a rendered base).
void showLater(QLabel *label, std::function<QPixmap()> make);

} // namespace Pictures
