#pragma once

#include "core/printcopies.h"

#include <functional>
#include <optional>

class QPainter;
class QString;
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

    // The copies query of the lists and the chart ("Numero copie da stampare",
    // starting at "1"); nothing when the attendant cancels it. Throws
    // ConversionError, before any dialog, for a count too large to read.
    static std::optional<PrintCopies> askCopies(QWidget *parent);
    // Presets the print dialog with the count `copies` asks for and runs it;
    // false when the attendant cancels.
    static bool confirmPrinter(QWidget *parent, QPrinter &printer, const PrintCopies &copies);

    // After the print dialog has closed: prints as many jobs as `copies` says for
    // the count the dialog holds, each named `documentName` in the printer's
    // queue. The printer's own copy count is set to 1 first, or N copies would
    // come out N times N. Throws std::runtime_error(`failure`) when a job cannot
    // start; the copies after it are not tried.
    static void printCopies(QPrinter &printer, const PrintCopies &copies, const QString &documentName,
                            const DrawPages &draw, const char *failure);

    static PrintService &instance();
    static void setInstance(PrintService *service); // nullptr: the real printer
};
