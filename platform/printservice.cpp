#include "platform/printservice.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {
PrintService realService;
PrintService *current = &realService;
} // namespace

bool PrintService::runPrintDialog(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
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
