#include "platform/printservice.h"

#include "core/printcopies.h"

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
    if (!painter.begin(&printer))
        return false;
    draw(painter, printer);
    return painter.end();
}

PrintService &PrintService::instance() { return *current; }

void PrintService::setInstance(PrintService *service) { current = service ? service : &realService; }

void PrintService::printCopies(QPrinter &printer, const PrintCopies &copies, const QString &documentName,
                               const DrawPages &draw, const char *failure)
{
    const int jobs = copies.jobs(printer.copyCount());
    printer.setCopyCount(1);
    printer.setDocName(documentName);
    for (int i = 0; i < jobs; ++i) {
        if (!instance().printJob(printer, draw))
            throw std::runtime_error(failure);
    }
}
