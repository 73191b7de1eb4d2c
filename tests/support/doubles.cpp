/*
 * Implements the recording test doubles and the PDF helpers. Messages and confirmations are
 * appended to `shown`. Input queries log each prompt and hand back a scripted answer. Print jobs
 * are drawn into numbered PDF files in the given folder, and the printer settings are noted as
 * each job begins. PdfText runs poppler's pdfinfo and pdftotext and reads what they print to
 * standard output.
 */
#include "tests/support/doubles.h"

#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

void RecordingMessages::show(QWidget *, Type type, const QString &text)
{
    shown.append({type, text});
}

bool RecordingMessages::confirm(QWidget *, const QString &text)
{
    shown.append({Type::Confirmation, text});
    // Queued answers are used up in order; once the queue is empty, every confirmation is answered
    // yes.
    return answers.isEmpty() ? true : answers.dequeue();
}

bool ScriptedInputQuery::ask(QWidget *, const QString &, const QString &prompt, QString &value)
{
    prompts.append(prompt);
    // On a refusal `value` keeps whatever the caller put in it.
    if (accept)
        value = answer;
    return accept;
}

PdfPrintService::PdfPrintService(const QString &folder)
    : m_folder(folder)
{
    PrintService::setInstance(this);
}

bool PdfPrintService::runPrintDialog(QWidget *, QPrinter &printer)
{
    ++dialogRuns;
    presetCopiesSeen = printer.copyCount();
    // The preset count is noted first, and a count of 0 or less leaves it alone. With
    // `dialogCopies` 3, a preset of 1 is seen and the job then prints 3.
    if (acceptDialog && dialogCopies > 0)
        printer.setCopyCount(dialogCopies);
    return acceptDialog;
}

bool PdfPrintService::printJob(QPrinter &printer, const DrawPages &draw)
{
    // The number counts only jobs that finished, so the first file is job-1.pdf. A job whose
    // painter fails to begin adds no file.
    const QString file = QDir(m_folder).filePath(QStringLiteral("job-%1.pdf").arg(jobs.size() + 1));
    // These are read before the output is redirected to PDF.
    jobCopyCounts.append(printer.copyCount());
    jobResolutions.append(printer.resolution());
    jobNames.append(printer.docName());
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    draw(painter, printer);
    painter.end();
    jobs.append(file);
    return true;
}

namespace PdfText {

int pageCount(const QString &pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    // Gives -1 when no "Pages:" line came out, as when pdfinfo is absent or fails.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString text(const QString &pdf)
{
    QProcess toText;
    toText.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    toText.waitForFinished();
    return QString::fromUtf8(toText.readAllStandardOutput());
}

} // namespace PdfText
