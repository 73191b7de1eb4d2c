/*
 * Draws the annual takings chart, as three-dimensional bars or as a tilted pie, from a list of
 * points (value, label, colour) held in m_content. The setters change the content and call update;
 * paintEvent hands the widget's rectangle and the content to draw, which uses only its arguments,
 * so the same content can be painted on any painter and area. draw scales everything by a factor
 * s, the drawn area against the 945×486 design size, clamped to 0.45–4. It stacks the title and
 * subtitle from the top, and the foot, note and legend from the bottom, then gives the space left
 * between them as the plot to drawBars or drawPie. The helpers share only the painter, whose state
 * draw saves at the start and restores at the end.
 */
#include "archive/takingschart.h"

#include "core/textrules.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

const QString TakingsChart::Title = QStringLiteral("Statistiche incassi annuali");
const QString TakingsChart::Foot = QStringLiteral("Tutti gli importi sono arrotondati all'euro");
const QString TakingsChart::LegendTitle = QStringLiteral("Incassi:");

namespace {

// The size the chart is designed for on the window; text and shapes grow and
// shrink with the area actually drawn.
constexpr double DesignWidth = 945;
constexpr double DesignHeight = 486;

const QColor TitleColour(0xD0, 0x44, 0x98);
const QColor FootColour(0x72, 0x94, 0xF9);
const QColor GridColour(0xC0, 0xC0, 0xC0);   // silver
const QColor TickColour(0x40, 0x40, 0x40);   // dark grey
const QColor OutlineColour(0x33, 0x33, 0x33);
const QColor TextColour(0x22, 0x22, 0x22);

// The pixel size is rounded and never below 6, so a chart drawn very small keeps legible text. For
// example 11·0.45 = 4.95 rounds to 5 and is raised to 6.
QFont verdana(double pixels, bool bold = false)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(std::max(6, int(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

// The legend, the bar marks and the pie marks all use this text, so the same month shows the same
// figure in each place.
QString valueText(double value)
{
    return TextRules::writeDecimal(value) + QStringLiteral(" €");
}

// Mixes each colour channel linearly: t = 0 gives a, t = 1 gives b, and 0.5 gives the midpoint.
// The result is built from the red, green and blue channels only.
QColor blend(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// The three faces of a solid: the front as it is, the top lit, the side shaded.
QColor topFace(const QColor &c) { return blend(c, Qt::white, 0.35); }
// The top face is 35% of the way toward white and the side face 28% toward black.
QColor sideFace(const QColor &c) { return blend(c, Qt::black, 0.28); }

// The default range of 0 to 10 in steps of 2 is what niceAxis returns when every value is zero.
struct Axis
{
    double min = 0;
    double max = 10;
    double step = 2;
};

// A round step (1, 2 or 5 times a power of ten) giving about six intervals.
Axis niceAxis(double low, double high)
{
    // Zero is always inside the range, so bars rise or hang from zero. Example: low 0, high 1234
    // gives rough 205.7 and power 100. The factors give 100, then 200, then 250, which is the
    // first at or above rough, so the step is 250 and the range is 0 to ceil(4.94)·250 = 1250.
    low = std::min(0.0, low);
    high = std::max(0.0, high);
    if (high - low <= 0)
        return Axis{};
    const double rough = (high - low) / 6;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        step = f * power;
        if (step >= rough)
            break;
    }
    // A small range would otherwise get a fractional step. For high 3, rough is 0.5 and the step
    // found is 0.5, which is raised to 1, giving ticks 0 to 3.
    step = std::max(step, 1.0); // whole euros: never a fractional tick
    Axis axis;
    axis.step = step;
    axis.min = std::floor(low / step) * step;
    axis.max = std::ceil(high / step) * step;
    if (axis.max <= axis.min)
        axis.max = axis.min + step;
    return axis;
}

// Draws a pale rounded box with the text centred in it; the pen width scales with s but is never
// below 0.6.
void drawMark(QPainter &painter, const QRectF &box, const QString &text, double s)
{
    painter.setPen(QPen(QColor(0x9A, 0x9A, 0x9A), std::max(0.6, 0.8 * s)));
    painter.setBrush(QColor(0xFF, 0xFF, 0xE8));
    painter.drawRoundedRect(box, 3 * s, 3 * s);
    painter.setPen(TextColour);
    painter.drawText(box, Qt::AlignCenter, text);
}

// The legend: its title, then one swatch and "month  value" per point, in as
// many rows as the width needs. Returns its height; draws only when `draw`.
double legend(QPainter &painter, const QRectF &band, const TakingsChart::Content &content, double s,
              bool draw)
{
    // With no points the legend takes no height, and draw reserves no band for it.
    if (content.points.isEmpty())
        return 0;
    const QFont entryFont = verdana(12 * s);
    const QFont titleFont = verdana(12 * s, true);
    const QFontMetricsF entry(entryFont, painter.device());
    const QFontMetricsF title(titleFont, painter.device());
    const double swatch = 11 * s;
    const double gap = 6 * s;
    const double pad = 8 * s;
    double entryWidth = 0;
    for (const TakingsChart::Point &p : content.points)
        entryWidth = std::max(entryWidth, swatch + gap + entry.horizontalAdvance(p.label + QStringLiteral("  ") + valueText(p.value)));
    entryWidth += 3 * gap;
    const double titleWidth = title.horizontalAdvance(content.legendTitle) + 2 * gap;
    const int count = int(content.points.size());
    int columns = count;
    // Tries every entry on one row first, then 6, 4, 3, 2 and 1 columns, and keeps the first that
    // fits the band. If none fits, the loop ends at one column.
    for (int c : {count, 6, 4, 3, 2, 1}) {
        columns = std::min(c, count);
        if (titleWidth + columns * entryWidth + 2 * pad <= band.width())
            break;
    }
    // Rows are rounded up: 12 points in 6 columns take 2 rows, and 5 points in 4 columns also take
    // 2.
    const int rows = (count + columns - 1) / columns;
    const double rowHeight = std::max(entry.height(), swatch) + 5 * s;
    const double width = std::min(band.width(), titleWidth + columns * entryWidth + 2 * pad);
    // The height is the rows plus the padding, minus the 5·s of spacing after the last row.
    const double height = rows * rowHeight + 2 * pad - 5 * s;
    // draw first calls this with `draw` false, only to learn the height, and then calls it again
    // with the band it reserved.
    if (!draw)
        return height;

    const QRectF box(band.center().x() - width / 2, band.top(), width, height);
    painter.setPen(QPen(QColor(0xB8, 0xBE, 0xC8), std::max(0.6, s)));
    painter.setBrush(QColor(0xFF, 0xFF, 0xFF));
    painter.drawRoundedRect(box, 4 * s, 4 * s);
    painter.setFont(titleFont);
    painter.setPen(TextColour);
    painter.drawText(QRectF(box.left() + pad, box.top() + pad, titleWidth, rowHeight - 5 * s),
                     Qt::AlignLeft | Qt::AlignVCenter, content.legendTitle);
    painter.setFont(entryFont);
    for (int i = 0; i < count; ++i) {
        const TakingsChart::Point &p = content.points.at(i);
        // Entries fill row by row: point i goes in column i % columns and row i / columns.
        const double x = box.left() + pad + titleWidth + (i % columns) * entryWidth;
        const double y = box.top() + pad + (i / columns) * rowHeight;
        const double line = rowHeight - 5 * s;
        const QRectF sw(x, y + (line - swatch) / 2, swatch, swatch);
        painter.setPen(QPen(OutlineColour, std::max(0.6, 0.9 * s)));
        painter.setBrush(p.colour);
        painter.drawRect(sw);
        painter.setPen(TextColour);
        painter.drawText(QRectF(sw.right() + gap, y, entryWidth - swatch - gap, line),
                         Qt::AlignLeft | Qt::AlignVCenter, p.label + QStringLiteral("  ") + valueText(p.value));
    }
    return height;
}

void drawBars(QPainter &painter, const QRectF &plot, const TakingsChart::Content &content, double s)
{
    // There are at least 12 slots, so a series with fewer points keeps month-sized bars and leaves
    // the slots on the right empty.
    const int count = std::max<int>(12, int(content.points.size()));
    // Starting both ends at zero keeps zero inside the range even when all values share one sign.
    double low = 0;
    double high = 0;
    for (const TakingsChart::Point &p : content.points) {
        low = std::min(low, p.value);
        high = std::max(high, p.value);
    }
    const Axis axis = niceAxis(low, high);
    const double outline = std::max(0.7, 1.0 * s);

    const QFont axisFont = verdana(11 * s);
    QFont markFont = verdana(11 * s);
    const QFontMetricsF axisMetrics(axisFont, painter.device());
    double labelWidth = 0;
    // The half-step slack lets the loop reach axis.max even if repeatedly adding the step drifts
    // slightly below it.
    for (double v = axis.min; v <= axis.max + axis.step / 2; v += axis.step)
        labelWidth = std::max(labelWidth, axisMetrics.horizontalAdvance(TextRules::writeDecimal(v)));
    const double tick = 5 * s;
    // The slot is estimated before the depth is known. The depth is at most 30% of that slot and
    // at most 16·s, and the back face sits dx to the right and 0.75·depth up.
    const double slotGuess = (plot.width() - labelWidth - tick) / count;
    const double depth = std::min(slotGuess * 0.3, 16 * s);
    const double dx = depth;
    const double dy = -depth * 0.75;
    const double markHeight = QFontMetricsF(markFont, painter.device()).height() + 4 * s;
    const double xLabelHeight = axisMetrics.height() + 6 * s;

    // The front face leaves room for the value labels and ticks on the left, for a mark above the
    // raised back at the top, for the depth offset on the right, and for the month names below. dy
    // is negative, so subtracting it adds space at the top.
    const QRectF front(plot.left() + labelWidth + tick + 4 * s, plot.top() + markHeight - dy + 6 * s,
                       plot.width() - labelWidth - tick - 4 * s - dx - 2 * s,
                       plot.height() - markHeight + dy - 6 * s - xLabelHeight);
    // If the plot is too small for a front face, nothing of the bar chart is drawn.
    if (front.width() <= 0 || front.height() <= 0)
        return;
    // Maps values linearly, with axis.min at the bottom and axis.max at the top. With a 0–1250
    // range and a front 200 pixels high, 250 lands 40 pixels above the bottom.
    const auto yOf = [&](double v) { return front.bottom() - (v - axis.min) / (axis.max - axis.min) * front.height(); };
    const QPointF back(dx, dy);

    // Walls and floor, then the grid on them.
    painter.setPen(QPen(QColor(0xB0, 0xB4, 0xBC), outline));
    QLinearGradient wall(front.topLeft(), front.bottomLeft());
    wall.setColorAt(0, QColor(0xFC, 0xFC, 0xFD));
    wall.setColorAt(1, QColor(0xEC, 0xEE, 0xF2));
    painter.setBrush(wall);
    painter.drawRect(front.translated(back));
    painter.setBrush(QColor(0xE6, 0xE8, 0xEC));
    painter.drawPolygon(QPolygonF({front.bottomLeft(), front.bottomRight(), front.bottomRight() + back,
                                   front.bottomLeft() + back}));
    painter.setBrush(QColor(0xF0, 0xF1, 0xF4));
    painter.drawPolygon(QPolygonF({front.topLeft(), front.bottomLeft(), front.bottomLeft() + back,
                                   front.topLeft() + back}));
    painter.setFont(axisFont);
    for (double v = axis.min; v <= axis.max + axis.step / 2; v += axis.step) {
        const double y = yOf(v);
        painter.setPen(QPen(GridColour, outline * 0.8));
        // No grid line is drawn at axis.min, because the floor edge already lies there.
        if (v > axis.min) {
            painter.drawLine(QPointF(front.left() + dx, y + dy), QPointF(front.right() + dx, y + dy));
            painter.drawLine(QPointF(front.left(), y), QPointF(front.left() + dx, y + dy));
        }
        painter.setPen(QPen(TickColour, outline));
        painter.drawLine(QPointF(front.left() - tick, y), QPointF(front.left(), y));
        painter.setPen(TextColour);
        painter.drawText(QRectF(plot.left(), y - axisMetrics.height() / 2, labelWidth, axisMetrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, TextRules::writeDecimal(v));
    }
    if (axis.min < 0) {
        // Below-zero months hang from the zero line, drawn darker than the grid.
        const double y = yOf(0);
        painter.setPen(QPen(TickColour, outline));
        painter.drawLine(QPointF(front.left() + dx, y + dy), QPointF(front.right() + dx, y + dy));
        painter.drawLine(QPointF(front.left(), y), QPointF(front.left() + dx, y + dy));
    }
    painter.setPen(QPen(TickColour, outline));
    painter.drawLine(front.topLeft(), front.bottomLeft());
    painter.drawLine(front.bottomLeft(), front.bottomRight());

    // Month names under the bars: whole when they fit, else their first three letters.
    const double slot = front.width() / count;
    bool whole = true;
    // If any label is too wide for its slot, every label is cut to three letters, so the row stays
    // uniform.
    for (const TakingsChart::Point &p : content.points)
        whole = whole && axisMetrics.horizontalAdvance(p.label) <= slot - 4 * s;
    for (int i = 0; i < content.points.size(); ++i) {
        const QString label = whole ? content.points.at(i).label : content.points.at(i).label.left(3);
        painter.setPen(TextColour);
        painter.drawText(QRectF(front.left() + i * slot, front.bottom() + 4 * s, slot, axisMetrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, label);
    }

    // The bars: front, lit top, shaded side, each with a thin dark outline so a
    // white or nearly white month shows as clearly as the others.
    const double barWidth = slot * 0.62;
    const double zero = yOf(0);
    for (int i = 0; i < content.points.size(); ++i) {
        const TakingsChart::Point &p = content.points.at(i);
        const double x = front.left() + i * slot + (slot - barWidth) / 2;
        // Top and bottom are taken around the zero line, so a negative value hangs down from zero
        // instead of rising.
        const double top = std::min(yOf(p.value), zero);
        const double bottom = std::max(yOf(p.value), zero);
        painter.setPen(QPen(OutlineColour, outline, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // The side is drawn first, then the front, then the top, so the later faces cover the
        // shared edges.
        painter.setBrush(sideFace(p.colour));
        painter.drawPolygon(QPolygonF({QPointF(x + barWidth, top), QPointF(x + barWidth + dx, top + dy),
                                       QPointF(x + barWidth + dx, bottom + dy), QPointF(x + barWidth, bottom)}));
        // A zero value has no front face; its side and top faces are still drawn, so the month
        // still shows a flat lid.
        if (bottom - top > 0.01) {
            painter.setBrush(p.colour);
            painter.drawRect(QRectF(x, top, barWidth, bottom - top));
        }
        painter.setBrush(topFace(p.colour));
        painter.drawPolygon(QPolygonF({QPointF(x, top), QPointF(x + barWidth, top),
                                       QPointF(x + barWidth + dx, top + dy), QPointF(x + dx, top + dy)}));

        // The value above the bar, made smaller when the slot is narrow.
        const QString text = valueText(p.value);
        QFontMetricsF mark(markFont, painter.device());
        double width = mark.horizontalAdvance(text) + 8 * s;
        // The font is scaled by (slot − 2·s) / width, never below 6 pixels. For example a 80-pixel
        // mark in a slot giving 60 usable pixels uses three quarters of the pixel size.
        if (width > slot - 2 * s) {
            QFont smaller = markFont;
            smaller.setPixelSize(std::max(6, int(markFont.pixelSize() * (slot - 2 * s) / width)));
            painter.setFont(smaller);
            mark = QFontMetricsF(smaller, painter.device());
            width = mark.horizontalAdvance(text) + 6 * s;
        } else {
            painter.setFont(markFont);
        }
        const double centre = x + (barWidth + dx) / 2;
        const double h = mark.height() + 2 * s;
        // Marks for values of zero or more sit above the raised back of the top face; marks for
        // negative values sit below the bar's bottom.
        const double y = p.value >= 0 ? top + dy - 4 * s - h : bottom + 4 * s;
        drawMark(painter, QRectF(centre - width / 2, y, width, h), text, s);
        painter.setFont(axisFont);
    }
}

QPointF onEllipse(const QRectF &rect, double degrees)
{
    // Angles run counter-clockwise from three o'clock. The y term is subtracted because screen y
    // grows downward, so 90 degrees is the top of the ellipse and −90 its front bottom.
    const double r = degrees * M_PI / 180;
    return QPointF(rect.center().x() + rect.width() / 2 * std::cos(r), rect.center().y() - rect.height() / 2 * std::sin(r));
}

// The visible rim of the pie between two angles of the front half (counter-clockwise
// degrees, 0 at three o'clock): the top edge, down the thickness, back along the bottom.
QPainterPath rim(const QRectF &top, double thickness, double from, double to)
{
    // The bottom ellipse is the top one lowered by the thickness. The path runs along the top arc,
    // down to the bottom ellipse, back along it, and closes.
    const QRectF bottom = top.translated(0, thickness);
    QPainterPath path(onEllipse(top, from));
    path.arcTo(top, from, to - from);
    path.lineTo(onEllipse(bottom, to));
    path.arcTo(bottom, to, from - to);
    path.closeSubpath();
    return path;
}

void drawPie(QPainter &painter, const QRectF &plot, const TakingsChart::Content &content, double s)
{
    const QFont markFont = verdana(11 * s);
    painter.setFont(markFont);
    const QFontMetricsF mark(markFont, painter.device());
    double markWidth = 0;
    for (const TakingsChart::Point &p : content.points)
        markWidth = std::max(markWidth, mark.horizontalAdvance(valueText(p.value)) + 8 * s);
    const double markHeight = mark.height() + 2 * s;
    const double reach = 22 * s; // from the rim to the marks

    const double tilt = 0.5;
    const double thicknessRatio = 0.14;
    // rx is limited by the width, after the marks' columns on both sides, and by the height, after
    // the marks and the tilt. The pie needs rx·(2·0.5 + 0.14) = 1.14·rx of height. Example: a
    // 900×400 plot with s = 1, marks 80 wide and 16 high gives min((900 − 204)/2, (400 − 38 −
    // 4)/1.14) = min(348, 314) = 314.
    double rx = std::min((plot.width() - 2 * (markWidth + reach)) / 2,
                         (plot.height() - 2 * (markHeight / 2 + reach * tilt) - 4 * s) / (2 * tilt + thicknessRatio));
    if (rx <= 4)
        return;
    const double ry = rx * tilt;
    const double thickness = rx * thicknessRatio;
    // The centre is raised by half the thickness, so the top face together with the rim sits
    // centred in the plot.
    const QPointF centre(plot.center().x(), plot.center().y() - thickness / 2);
    const QRectF top(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    const double outline = std::max(0.7, 1.0 * s);
    const QPen outlinePen(OutlineColour, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    double total = 0;
    // Only positive values count toward the total; zero or negative months get no slice.
    for (const TakingsChart::Point &p : content.points)
        total += std::max(0.0, p.value);

    // A soft shadow under the pie: a few flat translucent rings, which paper
    // prints as faithfully as the screen shows them.
    painter.setPen(Qt::NoPen);
    // Four rings, each wider than the last, overlap their 14-alpha fill, so the shadow darkens
    // toward the middle.
    for (int ring = 0; ring < 4; ++ring) {
        const double grow = rx * (0.02 + 0.025 * ring);
        painter.setBrush(QColor(0, 0, 0, 14));
        painter.drawEllipse(top.translated(0, thickness + ry * 0.08).adjusted(-grow, -grow * tilt, grow, grow * tilt));
    }

    // With no positive value there are no slices; the front rim and a white top are drawn instead.
    if (total <= 0) {
        // No takings: an empty pie, outlined, so the chart still reads as a chart.
        painter.setPen(outlinePen);
        painter.setBrush(QColor(0xDD, 0xDF, 0xE3));
        painter.drawPath(rim(top, thickness, 180, 360));
        painter.setBrush(Qt::white);
        painter.drawEllipse(top);
        return;
    }

    struct Slice { double start; double span; const TakingsChart::Point *point; };
    QList<Slice> slices;
    // From three o'clock, clockwise: the small months at either end of the year
    // meet on the right, where their marks have the whole height to spread.
    double angle = 0;
    for (const TakingsChart::Point &p : content.points) {
        if (p.value <= 0)
            continue;
        // Negative spans run clockwise in Qt's angle convention. With a total of 1000, a value of
        // 250 spans −90, from three o'clock down to six o'clock across the front.
        const double span = -p.value / total * 360;
        slices.append({angle, span, &p});
        angle += span;
    }

    // The rim of the front half, each slice's part in its shaded colour.
    painter.setPen(outlinePen);
    for (const Slice &slice : slices) {
        // The visible front rim lies between −180 and 0 degrees. Each slice is clipped to that
        // range, and slices lying wholly behind it are skipped.
        const double lo = slice.start + slice.span;
        const double hi = slice.start;
        const double from = std::max(lo, -180.0);
        const double to = std::min(hi, 0.0);
        if (to - from <= 0.01)
            continue;
        // The horizontal gradient is darker at both sides and lighter near the middle, so the rim
        // reads as curved.
        QLinearGradient shade(top.left(), 0, top.right(), 0);
        shade.setColorAt(0, sideFace(slice.point->colour));
        shade.setColorAt(0.45, blend(slice.point->colour, Qt::black, 0.12));
        shade.setColorAt(1, sideFace(slice.point->colour));
        painter.setBrush(shade);
        painter.drawPath(rim(top, thickness, from, to));
    }

    // The top: the slices lit from the upper left, then every edge again.
    QList<QPainterPath> faces;
    painter.setPen(Qt::NoPen);
    // The faces are kept so that all their outlines are drawn after every fill; otherwise a later
    // slice's fill would cover part of an earlier slice's edge.
    for (const Slice &slice : slices) {
        QPainterPath face(centre);
        face.arcTo(top, slice.start, slice.span);
        face.closeSubpath();
        faces.append(face);
        QRadialGradient light(centre - QPointF(rx * 0.3, ry * 0.4), rx * 0.9);
        light.setColorAt(0, blend(slice.point->colour, Qt::white, 0.3));
        light.setColorAt(0.7, slice.point->colour);
        light.setColorAt(1, slice.point->colour);
        painter.setBrush(light);
        painter.drawPath(face);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(outlinePen);
    for (const QPainterPath &face : faces)
        painter.drawPath(face);

    // The marks: in a column left and right of the pie, each tied to its slice by
    // a line out of the rim; spread apart where slices are narrow so none covers
    // another.
    struct Mark { double y; QPointF anchor; QPointF elbow; QString text; };
    QList<Mark> left;
    QList<Mark> right;
    // The elbows lie on an ellipse 0.6·reach outside the top face, with its height reduced by the
    // tilt.
    const QRectF outer = top.adjusted(-reach * 0.6, -reach * 0.6 * tilt, reach * 0.6, reach * 0.6 * tilt);
    for (const Slice &slice : slices) {
        const double mid = slice.start + slice.span / 2;
        // A slice whose middle is on the front half has its leader start at the bottom of the rim,
        // so the line does not cross the slice's own side.
        const double lift = std::sin(mid * M_PI / 180) < 0 ? thickness : 0;
        const QPointF anchor = onEllipse(top, mid) + QPointF(0, lift);
        const QPointF elbow = onEllipse(outer, mid) + QPointF(0, lift);
        Mark m{elbow.y() - markHeight / 2, anchor, elbow, valueText(slice.point->value)};
        (std::cos(mid * M_PI / 180) >= 0 ? right : left).append(m);
    }
    const double spacing = markHeight + 2 * s;
    for (QList<Mark> *side : {&left, &right}) {
        // The marks are sorted by height, so overlaps only need checking between neighbours.
        std::sort(side->begin(), side->end(), [](const Mark &a, const Mark &b) { return a.y < b.y; });
        const double highest = plot.top();
        const double lowest = plot.bottom() - markHeight;
        // Neighbours that overlap move apart by halves, so each mark stays as
        // close to its slice as the others let it; then one pass down and one up
        // leave no overlap wherever the column has room.
        for (int round = 0; round < 60; ++round) {
            bool moved = false;
            for (int i = 0; i + 1 < side->size(); ++i) {
                const double overlap = (*side)[i].y + spacing - (*side)[i + 1].y;
                if (overlap > 0.01) {
                    (*side)[i].y -= overlap / 2;
                    (*side)[i + 1].y += overlap / 2;
                    moved = true;
                }
            }
            for (Mark &m : *side)
                m.y = std::clamp(m.y, highest, std::max(highest, lowest));
            if (!moved)
                break;
        }
        // The downward pass pushes each mark below the one above it; the upward pass then pulls
        // marks up, and it has the last say.
        for (int i = 1; i < side->size(); ++i)
            (*side)[i].y = std::max((*side)[i].y, (*side)[i - 1].y + spacing);
        for (int i = int(side->size()) - 2; i >= 0; --i)
            (*side)[i].y = std::min((*side)[i].y, (*side)[i + 1].y - spacing);
        const bool onRight = side == &right;
        for (const Mark &m : *side) {
            const double width = mark.horizontalAdvance(m.text) + 8 * s;
            // The column starts reach beyond the pie's left or right edge; the box grows outward
            // from it.
            const double column = onRight ? top.right() + reach : top.left() - reach;
            const QRectF box(onRight ? column : column - width, m.y, width, markHeight);
            const QPointF joint(onRight ? box.left() : box.right(), box.center().y());
            painter.setPen(QPen(QColor(0x55, 0x55, 0x55), std::max(0.6, 0.8 * s)));
            painter.setBrush(Qt::NoBrush);
            // The leader runs from the slice to the elbow to the box's near edge, and is drawn
            // before the box, which covers its end.
            painter.drawPolyline(QPolygonF({m.anchor, m.elbow, joint}));
            drawMark(painter, box, m.text, s);
        }
    }
}

} // namespace

TakingsChart::TakingsChart(QWidget *parent)
    : QWidget(parent)
{
    // The fixed texts come from the class constants; points, subtitle, note and type are then set
    // through the setters.
    m_content.title = Title;
    m_content.foot = Foot;
    m_content.legendTitle = LegendTitle;
}

void TakingsChart::clearSeries()
{
    m_content.points.clear();
    update();
}

void TakingsChart::addPoint(double value, const QString &label, const QColor &colour)
{
    // Points are kept in the order added, which is the order of the bars, of the slices clockwise
    // from three o'clock, and of the legend entries.
    m_content.points.append(Point{value, label, colour});
    update();
}

void TakingsChart::setSeriesType(SeriesType type)
{
    m_content.type = type;
    update();
}

void TakingsChart::setSubtitle(const QString &text)
{
    m_content.subtitle = text;
    update();
}

void TakingsChart::setNote(const QString &text)
{
    m_content.note = text;
    update();
}

void TakingsChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    draw(painter, QRectF(rect()), m_content);
}

void TakingsChart::draw(QPainter &painter, const QRectF &area, const Content &content)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A 945×486 area gives s = 1, and a 472×486 area gives min(0.5, 1.0) = 0.5. The clamp keeps s
    // between 0.45 and 4 for any size.
    const double s = std::clamp(std::min(area.width() / DesignWidth, area.height() / DesignHeight), 0.45, 4.0);
    const double margin = 10 * s;

    QLinearGradient panel(area.topLeft(), area.bottomLeft());
    panel.setColorAt(0, Qt::white);
    panel.setColorAt(1, QColor(0xF1, 0xF3, 0xF8));
    painter.setPen(QPen(QColor(0xC8, 0xCD, 0xD6), std::max(0.6, s)));
    painter.setBrush(panel);
    // The half-pixel inset keeps the panel's outline inside the area.
    painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 6 * s, 6 * s);

    double y = area.top() + margin;
    const QRectF inner = area.adjusted(margin, 0, -margin, 0);
    const QFont titleFont = verdana(26 * s, true);
    const double titleHeight = QFontMetricsF(titleFont, painter.device()).height();
    painter.setFont(titleFont);
    painter.setPen(TitleColour);
    painter.drawText(QRectF(inner.left(), y, inner.width(), titleHeight), Qt::AlignCenter, content.title);
    y += titleHeight;
    if (!content.subtitle.isEmpty()) {
        const QFont subFont = verdana(13 * s);
        const double h = QFontMetricsF(subFont, painter.device()).height();
        painter.setFont(subFont);
        painter.setPen(QColor(0x55, 0x5B, 0x66));
        painter.drawText(QRectF(inner.left(), y, inner.width(), h), Qt::AlignCenter, content.subtitle);
        y += h;
    }
    y += 4 * s;

    // The bottom band is filled upward: first the foot, then the note if there is one, then the
    // legend. Each step lowers `bottom`.
    double bottom = area.bottom() - margin;
    const QFont footFont = verdana(14 * s, true);
    const double footHeight = QFontMetricsF(footFont, painter.device()).height();
    painter.setFont(footFont);
    painter.setPen(FootColour);
    painter.drawText(QRectF(inner.left(), bottom - footHeight, inner.width(), footHeight), Qt::AlignCenter, content.foot);
    bottom -= footHeight + 4 * s;
    if (!content.note.isEmpty()) {
        const QFont noteFont = verdana(12 * s, true);
        const double h = QFontMetricsF(noteFont, painter.device()).height();
        painter.setFont(noteFont);
        painter.setPen(QColor(0xB0, 0x1E, 0x1E));
        painter.drawText(QRectF(inner.left(), bottom - h, inner.width(), h), Qt::AlignCenter, content.note);
        bottom -= h + 4 * s;
    }
    // The legend is measured against the full inner width, then drawn in the band reserved just
    // above the note or foot.
    const double legendHeight = legend(painter, inner, content, s, false);
    if (legendHeight > 0) {
        legend(painter, QRectF(inner.left(), bottom - legendHeight, inner.width(), legendHeight), content, s, true);
        bottom -= legendHeight + 8 * s;
    }

    const QRectF plot(inner.left() + 4 * s, y, inner.width() - 8 * s, bottom - y);
    // The plot is drawn only when it is more than 20·s high and more than 40·s wide.
    if (plot.height() > 20 * s && plot.width() > 40 * s) {
        // Bar draws bars; any other series type draws the pie.
        if (content.type == SeriesType::Bar)
            drawBars(painter, plot, content, s);
        else
            drawPie(painter, plot, content, s);
    }
    painter.restore();
}
