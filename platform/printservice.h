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

    // Prints `copies` copies as separate jobs through the installed service. The
    // printer's own copy count is set to 1 first, or N copies would come out N
    // times N. Throws std::runtime_error(`failure`) when a job cannot start.
    static void printCopies(QPrinter &printer, int copies, const DrawPages &draw, const char *failure);

    static PrintService &instance();
    static void setInstance(PrintService *service); // nullptr: the real printer
};
