#include "platform/printservice.h"

#include "platform/inputquery.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>
#include <stdexcept>

namespace {
PrintService realService;
PrintService *current = &realService;
} // namespace

bool PrintService::runPrintDialog(QWidget *parent, QPrinter &printer)
{
    const auto dialog = std::make_unique<QPrintDialog>(&printer, parent);
    return dialog->exec() == QDialog::Accepted;
}

bool PrintService::printJob(QPrinter &printer, const DrawPages &draw)
{
    QPainter painter;
    // When the printer cannot begin, nothing is drawn.
    if (!painter.begin(&printer))
        return false;
    draw(painter, printer);
    // The job succeeds only if the painter also ends cleanly.
    return painter.end();
}

std::optional<PrintCopies> PrintService::askCopies(QWidget *parent)
{
    QString answer = QStringLiteral("1");
    if (!InputQuery::instance().ask(parent, QStringLiteral("Numero copie da stampare"), QStringLiteral("Copie:"), answer))
        return std::nullopt;
    return PrintCopies(answer, PrintCopies::AskedIn::Query);
}

bool PrintService::confirmPrinter(QWidget *parent, QPrinter &printer, const PrintCopies &copies)
{
    // The requested count is put into the printer so the dialog opens showing it.
    printer.setCopyCount(copies.preset());
    return instance().runPrintDialog(parent, printer);
}

PrintService &PrintService::instance() { return *current; }

void PrintService::setInstance(PrintService *service) { current = service ? service : &realService; }

void PrintService::printCopies(QPrinter &printer, const PrintCopies &copies, const QString &documentName,
                               const DrawPages &draw, const char *failure)
{
    // The count the user left in the dialog is read first, because the next line overwrites it
    // with 1.
    const int jobs = copies.jobs(printer.copyCount());
    printer.setCopyCount(1);
    printer.setDocName(documentName);
    for (int i = 0; i < jobs; ++i) {
        // The first job that fails throws, and the remaining copies are skipped.
        if (!instance().printJob(printer, draw))
            throw std::runtime_error(failure);
    }
}
