#include "rental/cardpage.h"

#include "platform/pictures.h"

#include "core/clock.h"
#include "core/textformats.h"
#include "core/rentalkind.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

const QColor Black(0x00, 0x00, 0x00);
const QColor TitleOrange(0xFF, 0xA5, 0x00);
const QColor AmountSkyBlue(0x87, 0xCE, 0xEB);

// Font sizes are given as on the desk's screen, in 1/96 inch; on paper they keep
// their size relative to the page, one page unit standing for a millimetre.
constexpr double UnitsPerFontSize = 25.4 / 96.0;

// The cut line: 98 hyphens with one blank between each pair.
QString cutLine()
{
    QString line;
    for (int i = 0; i < 98; ++i) {
        if (i > 0)
            line += QLatin1Char(' ');
        line += QLatin1Char('-');
    }
    return line;
}

class CardPagePainter
{
public:
    CardPagePainter(QPainter &painter, double unit, const QSizeF &pageSize)
        : p(painter), u(unit), page(pageSize)
    {
        const int dpi = painter.device() ? painter.device()->logicalDpiY() : 72;
        pointsPerPixel = 72.0 / (dpi > 0 ? dpi : 72);
    }

    QRectF box(double left, double top, double right, double bottom) const
    {
        return QRectF(QPointF(left * u, top * u), QPointF(right * u, bottom * u));
    }

    void outline(double l, double t, double r, double b)
    {
        p.setPen(QPen(Black, 0.2 * u));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box(l, t, r, b));
    }

    void filled(double l, double t, double r, double b, const QColor &colour)
    {
        p.fillRect(box(l, t, r, b), colour);
    }

    void picture(const QString &file, double l, double t, double r, double b)
    {
        Pictures::draw(p, file, box(l, t, r, b));
    }

    QFont font(double size, bool bold) const
    {
        QFont f(QStringLiteral("Tahoma"));
        f.setPointSizeF(size * UnitsPerFontSize * u * pointsPerPixel);
        f.setBold(bold);
        return f;
    }

    // A font no wider than `room` (page units) for `text`: the nominal one when the
    // text fits, else a smaller one, so nothing runs off its box or the page.
    QFont fitted(const QString &text, double size, bool bold, double room) const
    {
        QFont f = font(size, bold);
        const double limit = room * u;
        for (int i = 0; i < 8; ++i) {
            const double width = QFontMetricsF(f, p.device()).horizontalAdvance(text);
            if (width <= limit || width <= 0)
                break;
            f.setPointSizeF(f.pointSizeF() * limit / width * 0.98);
        }
        return f;
    }

    // One line from (x, y) towards the right and bottom edges of the page. A text
    // longer than its box runs on past it (a long customer or item text does), and
    // is made smaller only where it would run off the page. The notes pass the
    // edge of their box as `right` instead.
    void leftText(double x, double y, const QString &text, double size, bool bold, double right = -1)
    {
        if (right < 0)
            right = page.width() / u;
        p.setFont(fitted(text, size, bold, right - x));
        p.setPen(Black);
        p.drawText(QRectF(QPointF(x * u, y * u), QPointF(page.width(), page.height())),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }

    // One value ending at x2, in the rectangle from x1 to x2.
    void rightValue(double x1, double x2, double y, const QString &text, double size, bool bold)
    {
        p.setFont(fitted(text, size, bold, x2 - x1));
        p.setPen(Black);
        p.drawText(QRectF(QPointF(x1 * u, y * u), QPointF(x2 * u, page.height())),
                   Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, text);
    }

    // The notes: one line at the nominal size when they fit, else wrapped inside
    // their box with a font small enough to hold all of them.
    void notes(double x, double y, const QString &text, double boxTop, double boxRight, double boxBottom)
    {
        constexpr double Size = 12;
        const double width = (boxRight - 1 - x) * u;
        QFont f = font(Size, false);
        if (QFontMetricsF(f, p.device()).horizontalAdvance(text) <= width) {
            leftText(x, y, text, Size, false, boxRight - 1);
            return;
        }
        const double top = (boxTop + 0.3) * u;
        const double height = (boxBottom - boxTop - 0.6) * u;
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        for (int attempt = 0; attempt < 60; ++attempt) {
            QTextLayout layout(text, f, p.device());
            layout.setTextOption(option);
            layout.beginLayout();
            double used = 0;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                line.setPosition(QPointF(0, used));
                used += line.height();
            }
            layout.endLayout();
            if (used <= height || attempt == 59) {
                p.setPen(Black);
                layout.draw(&p, QPointF(x * u, top));
                return;
            }
            f.setPointSizeF(f.pointSizeF() * 0.93);
        }
    }

private:
    QPainter &p;
    double u;
    QSizeF page;
    double pointsPerPixel = 1;
};

struct CopyTexts
{
    QString heading, itemLine, cliente, oraInizio, oraFine, totOre, tariffa, accessori, totale, note;
};

// The texts of one copy, shifted down by `dy` (134 for the renter's copy above
// its signatures, `dySign` for signatures, `dyLow` for notes, footer and label).
void drawCopyTexts(CardPagePainter &c, const CopyTexts &t, double dy, double dySign, double dyLow,
                   const QString &copyLabel, double copyLabelX)
{
    c.leftText(96, 14.3 + dy, t.heading, 12, true);
    c.leftText(96, 20 + dy, t.itemLine, 12, false);
    c.leftText(94, 29 + dy, QStringLiteral("Spettabile Cliente:"), 11, false);
    c.leftText(96, 37 + dy, t.cliente, 12, true);
    c.leftText(14, 53 + dy, QStringLiteral("ORA INIZIO NOLEGGIO:"), 12, false);
    c.leftText(101, 53 + dy, QStringLiteral("ORA FINE NOLEGGIO:"), 12, false);
    c.rightValue(60, 94, 53 + dy, t.oraInizio, 12, true);
    c.rightValue(150, 184, 53 + dy, t.oraFine, 12, true);
    c.leftText(14, 65 + dy, QStringLiteral("TOTALE ORE:"), 12, false);
    c.leftText(101, 65 + dy, QStringLiteral("TARIFFA ORARIA:"), 12, false);
    c.rightValue(60, 94, 65 + dy, t.totOre, 12, true);
    c.rightValue(150, 184, 65 + dy, t.tariffa, 12, true);
    c.leftText(14, 77 + dy, QStringLiteral("COSTI ACCESSORI:"), 12, false);
    c.leftText(101, 77 + dy, QStringLiteral("TOTALE DOVUTO:"), 12, false);
    c.rightValue(60, 94, 77 + dy, t.accessori, 12, true);
    c.rightValue(150, 184, 77 + dy, t.totale, 12, true);
    c.leftText(12, 112 + dyLow, QStringLiteral("Note:"), 11, false);
    c.notes(14, 118.4 + dyLow, t.note, 117 + dyLow, 187, 124 + dyLow);
    c.leftText(13, 92 + dySign, QStringLiteral("FIRMA DEL CLIENTE:"), 11, false);
    c.leftText(120, 92 + dySign, QStringLiteral("TIMBRO E FIRMA DEL NOLEGGIATORE:"), 11, false);
    // Each copy's footer carries the moment it was drawn.
    const Clock &clock = Clock::instance();
    const QString footer = QStringLiteral("Scheda Noleggio stampata in data ")
        + TextFormats::formatDate(clock.today()) + QStringLiteral(" alle ore ")
        + clock.now().toString(QStringLiteral("HH:mm:ss"));
    c.leftText(12, 131 + dyLow, footer, 11, true);
    c.leftText(copyLabelX, 128.6 + dyLow, copyLabel, 12, false);
}

} // namespace

double cardPageUnit(const QSizeF &pageSize)
{
    return std::min(pageSize.width() / CardPageWidthUnits, pageSize.height() / CardPageHeightUnits);
}

void DrawCardPage(QPainter &painter, double unit, const QSizeF &pageSize,
                  const CardPageParameters &page, const CardPrintTexts &texts)
{
    using TextFormats::trimmed;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    CardPagePainter c(painter, unit, pageSize);

    // Logos, then boxes: the texts are drawn last, over everything.
    c.picture(page.logoPicture, 12, 12, page.logoBoxRight, 45);
    c.picture(page.logoPicture, 12, 146, page.logoBoxRight, 179);

    c.outline(10, 10, 189, 136);
    c.outline(10, 144, 189, 274);

    for (double dy : {0.0, 134.0}) {
        c.filled(94, 12 + dy, 187, 26 + dy, TitleOrange);
        c.outline(94, 12 + dy, 187, 26 + dy);
    }
    c.outline(94, 34, 187, 44);
    c.outline(94, 168, 187, 178);
    for (double top : {50.0, 62.0}) {
        for (double dy : {0.0, 134.0}) {
            c.outline(12, top + dy, 97, top + 10 + dy);
            c.outline(99, top + dy, 187, top + 10 + dy);
        }
    }
    c.outline(12, 74, 97, 84);
    c.outline(12, 208, 97, 218);
    for (double dy : {0.0, 134.0}) {
        c.filled(99, 74 + dy, 187, 84 + dy, AmountSkyBlue);
        c.outline(99, 74 + dy, 187, 84 + dy);
    }
    c.outline(120, 127, 187, 134);
    c.outline(120, 265, 187, 272);
    c.outline(12, 117, 187, 124);
    c.outline(12, 255, 187, 262);

    c.filled(13, 107, 80, 107.1, Black);
    c.filled(13, 244, 80, 244.1, Black);
    c.filled(120, 107, 187, 107.1, Black);
    c.filled(120, 244, 187, 244.1, Black);

    const CopyTexts t{
        QStringLiteral("SCHEDA NOLEGGIO DEL ") + trimmed(texts.data),
        RentalKind::printedItemLine(trimmed(page.itemText)),
        trimmed(texts.cliente),
        trimmed(texts.oraInizio),
        trimmed(texts.oraFine),
        trimmed(texts.totOre),
        trimmed(texts.tariffa),
        trimmed(texts.accessori),
        trimmed(texts.totale),
        trimmed(texts.note),
    };
    drawCopyTexts(c, t, 0, 0, 0, QStringLiteral("COPIA PER IL CLIENTE"), 136);
    c.leftText(1, 138, cutLine(), 12, false);
    drawCopyTexts(c, t, 134, 137, 138, QStringLiteral("COPIA PER IL NOLEGGIATORE"), 132);
    painter.restore();
}

void DrawCardPage(QPainter &painter, const CardPageParameters &page, const CardPrintTexts &texts)
{
    const QPaintDevice *device = painter.device();
    const QSizeF size(device->width(), device->height());
    DrawCardPage(painter, cardPageUnit(size), size, page, texts);
}
