#pragma once

#include <functional>

class QPainter;
class QPrinter;
class QWidget;

// The print dialog and the print jobs. The windows prepare a QPrinter, let the
// user confirm it, then send one job per copy; each job draws its pages with a
// painter (calling printer.newPage() between pages).
class PrintService
{
public:
    using DrawPages = std::function<void(QPainter &painter, QPrinter &printer)>;

    virtual ~PrintService() = default;

    // Runs the system print dialog for `printer`; false when the user cancels.
    virtual bool runPrintDialog(QWidget *parent, QPrinter &printer);
    // Prints one job: opens a painter on the printer, lets `draw` paint the pages
    // and ends the job. False when the printer could not be started.
    virtual bool printJob(QPrinter &printer, const DrawPages &draw);

    static PrintService &instance();
    static void setInstance(PrintService *service); // nullptr: the real printer
};
