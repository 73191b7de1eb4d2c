#pragma once

// Stand-ins for the seams of platform/: they record what the program asked for and
// answer as the test says, so no dialog ever blocks and nothing leaves the machine.

#include "platform/inputquery.h"
#include "platform/messages.h"
#include "platform/opener.h"
#include "platform/printservice.h"

#include <QList>
#include <QPair>
#include <QQueue>
#include <QStringList>
#include <QUrl>

// Installs itself on construction and puts the real seam back on destruction.
class RecordingMessages : public Messages
{
public:
    RecordingMessages() { Messages::setInstance(this); }
    ~RecordingMessages() override { Messages::setInstance(nullptr); }

    void show(QWidget *parent, Type type, const QString &text) override;
    bool confirm(QWidget *parent, const QString &text) override;

    struct Shown { Type type; QString text; };
    QList<Shown> shown;
    // Answers for the coming confirmations, in order; Yes when none is queued.
    QQueue<bool> answers;

    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    Type lastType() const { return shown.isEmpty() ? Type::Plain : shown.last().type; }
};

class ScriptedInputQuery : public InputQuery
{
public:
    ScriptedInputQuery() { InputQuery::setInstance(this); }
    ~ScriptedInputQuery() override { InputQuery::setInstance(nullptr); }

    bool ask(QWidget *parent, const QString &caption, const QString &prompt, QString &value) override;

    QStringList prompts;
    bool accept = true;
    QString answer = QStringLiteral("1");
};

// The print dialog answers as set; every job is written to a PDF file of its own
// (job-1.pdf, job-2.pdf, ...) in `folder`.
class PdfPrintService : public PrintService
{
public:
    explicit PdfPrintService(const QString &folder);
    ~PdfPrintService() override { PrintService::setInstance(nullptr); }

    bool runPrintDialog(QWidget *parent, QPrinter &printer) override;
    bool printJob(QPrinter &printer, const DrawPages &draw) override;

    bool acceptDialog = true;
    // The copy count the user "types" into the dialog; 0 leaves it as preset.
    int dialogCopies = 0;
    int dialogRuns = 0;
    int presetCopiesSeen = 0;
    QStringList jobs; // the PDF file of each job, in order
    QList<int> jobCopyCounts;  // the printer's own copy count when each job began
    QList<int> jobResolutions; // the printer's resolution when each job began
    QStringList jobNames;      // the document name each job had in the queue

private:
    QString m_folder;
};

class RecordingOpener : public Opener
{
public:
    RecordingOpener() { Opener::setInstance(this); }
    ~RecordingOpener() override { Opener::setInstance(nullptr); }
    bool open(const QUrl &url) override
    {
        opened.append(url);
        return opens;
    }
    QList<QUrl> opened;
    bool opens = true; // false: the desktop cannot open anything

};

// Pages of a PDF and its text, through poppler's command-line tools.
namespace PdfText {
int pageCount(const QString &pdf);
QString text(const QString &pdf);
} // namespace PdfText
