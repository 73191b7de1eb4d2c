#include "archive/recordlist.h"

#include "core/recordlinesmodel.h"
#include "core/textformats.h"
#include "core/clock.h"
#include "platform/firstshow.h"
#include "platform/printservice.h"

#include <QFontMetricsF>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPrinter>

#include <stdexcept>

namespace {

// The page is laid out in units of 1/1200 inch.
constexpr double DesignDpi = 1200;
constexpr double Margin = 200;

QFont courier(double points, bool bold, bool underline)
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

// The font at its design size, or smaller so that `text` fits `width` whole.
QFont fitted(QFont font, const QString &text, double width, QPaintDevice *device)
{
    const double advance = QFontMetricsF(font, device).horizontalAdvance(text);
    if (advance > width && advance > 0)
        font.setPointSizeF(font.pointSizeF() * width / advance * 0.99);
    return font;
}

} // namespace

QString listPrintFooter()
{
    const Clock &clock = Clock::instance();
    return QStringLiteral("Stampa eseguita in data ") + TextFormats::formatDate(clock.today())
        + QStringLiteral(" alle ore ") + clock.now().toString(QStringLiteral("HH:mm:ss"));
}

void DrawListPages(QPainter &painter, QPrinter &printer, const RecordLines &lines, const ListPrintPage &page)
{
    QPaintDevice *device = painter.device();
    const double unit = device->logicalDpiY() / DesignDpi;
    const double pageWidth = device->width();
    const double pageHeight = device->height();
    const double left = Margin * unit;
    const double width = pageWidth - 2 * Margin * unit;
    const double bottom = pageHeight - Margin * unit;

    const QFont titleFont = courier(14, true, true);
    // The line height is the design's: the height of "X" in the title font.
    const double lh = qRound(QFontMetricsF(titleFont, device).height());
    const auto draw = [&](double y, const QString &text) {
        painter.drawText(QRectF(left, y, width, qMax(lh, bottom - y)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         text);
    };

    painter.setPen(QColor(0, 0, 0));
    double y = lh;
    painter.setFont(fitted(titleFont, page.title, width, device));
    draw(y, page.title);

    // Every line of the list in one fixed-pitch size, the longest one whole.
    int longest = 0;
    for (int i = 0; i < lines.size(); ++i)
        longest = qMax(longest, int(lines.bytes(i).size()));
    painter.setFont(fitted(courier(10, false, false), QString(longest, QLatin1Char('M')), width, device));
    y += 2 * lh;
    for (int i = 0; i < lines.size(); ++i) {
        if (y >= pageHeight - 3 * lh) {
            printer.newPage();
            y = 2 * lh;
        }
        draw(y, lines.text(i));
        y += lh;
    }

    // The total and the footer stay together, below the last line or at the top
    // of a page of their own: a total is never lost past the page's end.
    const double needed = (page.totalLine.isEmpty() ? 2 : 4) * lh;
    if (y + needed > bottom) {
        printer.newPage();
        y = 2 * lh;
    }
    if (!page.totalLine.isEmpty()) {
        painter.setFont(fitted(courier(12, true, false), page.totalLine, width, device));
        draw(y + lh, page.totalLine);
        y += 2 * lh;
    }
    painter.setFont(fitted(courier(12, true, true), page.footer, width, device));
    draw(y + lh, page.footer);
}

// ---------------------------------------------------------------------------

const QString RecordList::EmptyPrintText =
    QStringLiteral("Operazione di stampa non applicabile: la lista non contiene nessuna voce.");
const QString RecordList::EmptyFindText = QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
const QString RecordList::PrintQuestion = QStringLiteral("Si vuole stampare il presente riepilogo?");

RecordList::RecordList(QWidget *window, QListView *view, QLineEdit *findField, const RecordListDesign &design)
    : QObject(window), m_window(window), m_view(view), m_findField(findField), m_design(design),
      m_model(new RecordLinesModel(this))
{
    // The list's font and colours are matched when its window is first shown: the
    // windows of the window set never are.
    FirstShow::run(window, [view, pixels = design.linePixels] {
        QFont font(QStringLiteral("Courier New"));
        font.setStyleHint(QFont::Monospace);
        font.setPixelSize(pixels);
        view->setFont(font);
        view->setStyleSheet(QStringLiteral("QListView { color: #000000; background: white; }"));
    });
    // Every line has the same height: the view then lays out a season's list
    // without measuring each line.
    m_view->setUniformItemSizes(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view->setModel(m_model);
}

void RecordList::setLines(RecordLines lines)
{
    m_model->setLines(std::move(lines));
    m_view->scrollToTop();
}

void RecordList::clear()
{
    m_model->clear();
}

const RecordLines &RecordList::lines() const
{
    return m_model->lines();
}

int RecordList::selectedLine() const
{
    const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void RecordList::find()
{
    if (lines().isEmpty()) {
        Messages::instance().show(m_window, m_design.emptyListDialog, EmptyFindText);
        return;
    }
    try {
        const int line = findInList(lines(), selectedLine(), m_findField->text(), m_lastKey);
        const QModelIndex index = m_model->index(line);
        m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        m_view->scrollTo(index);
    } catch (...) {
        // The find reports nothing: the selection stays as it was.
    }
}

void RecordList::print(const QString &title, const QString &totalLine, const QString &documentName)
{
    if (lines().isEmpty()) {
        Messages::instance().show(m_window, m_design.emptyListDialog, EmptyPrintText);
        return;
    }
    if (!Messages::askYesNo(m_window, PrintQuestion))
        return;
    const std::optional<PrintCopies> copies = PrintService::askCopies(m_window);
    if (!copies)
        return;

    QPrinter printer(QPrinter::HighResolution);
    if (!PrintService::confirmPrinter(m_window, printer, *copies))
        return;
    printer.setResolution(int(DesignDpi));
    printer.setPageOrientation(QPageLayout::Landscape);
    const ListPrintPage page{title, totalLine, listPrintFooter()};
    PrintService::printCopies(
        printer, *copies, documentName,
        [&](QPainter &painter, QPrinter &target) { DrawListPages(painter, target, lines(), page); },
        "Impossibile avviare la stampa dell'elenco.");
}
