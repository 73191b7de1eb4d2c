#pragma once

#include <QDialog>
#include <QScopedPointer>
#include <QStringList>

class ExportGrid;
class StatusHints;
namespace Ui { class TfrmExpNoleggi; }

// The spreadsheet export: lists every record of the year open in the archive
// window and writes them to "Schede_Noleggio.xls" in the program folder. The
// archive window creates it with itself as owner, hands over its archive file,
// shows it modally and frees it. The notes can be edited in the list; such edits
// go into the exported file and never into the archive.
class TfrmExpNoleggi : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmExpNoleggi(QWidget *parent = nullptr);
    ~TfrmExpNoleggi() override;

    // The year archive the window reads (the archive window's open file).
    void setArchiveFile(const QString &path);

    void FormShow();
    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick();

    ExportGrid *grid() const { return m_grid; }

    static const QString ExportQuestion;
    static const QString OpenQuestion;
    static const QString ExportErrorText;
    static QString helpTitle();
    static QStringList helpParagraphs();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QScopedPointer<Ui::TfrmExpNoleggi> m_ui;
    ExportGrid *m_grid = nullptr;
    StatusHints *m_hints = nullptr;
    QString m_archiveFile;
};

extern TfrmExpNoleggi *frmExpNoleggi;
