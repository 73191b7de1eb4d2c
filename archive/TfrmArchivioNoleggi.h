#pragma once

#include "core/archivecard.h"
#include "core/cardfields.h"
#include "core/recordscheda.h"

#include <QScopedPointer>
#include <QWidget>
#include <memory>

class CardFigureFields;

namespace Ui { class TfrmArchivioNoleggi; }
class QLineEdit;

// The archive of one calendar year, one card at a time. The year page asks for the
// year; "Apri" shows the card page on a new card of that year's archive
// ("<yyyy>.nol"). The card page browses the records, saves the card (a new one is
// appended, a shown one rewritten in place), computes hours and amount as the
// rental card does, and hands the card or the year to the print, search, export and
// summary windows.
//
// Between two events the window's state is what it shows: the fields, the
// position label lblPosizione (the shown record's number counted from 1, empty for
// a new card) and the hidden lblFile (the open year's archive path); and the
// record as it was read when shown, so that a save writes it only while the
// archive still holds it so. Every file operation opens the archive, touches one
// record and closes it again.
class TfrmArchivioNoleggi : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmArchivioNoleggi(QWidget *parent = nullptr);
    ~TfrmArchivioNoleggi() override;

    // Handlers, bound to the components of the same names.
    void FormShow();
    void FormClose();
    void btnApriClick();
    void cmdNuovoClick();
    void subNuovoRecord();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdSalvaClick();
    void impDataClick();
    void impOraInizioClick();
    void impOraFineClick();
    void btnTotOreClick();
    void btnTotaleClick();
    void cmdStampaClick();
    void cmdTrovaClick();
    void cmdEsportaClick();
    void cmdRiepMensileClick();
    void cmdRiepTrimestraleClick();
    void cmdRiepAnnualeClick();
    void cmdGuidaClick();
    void imgGuidaClick();
    void cmdEsciClick();
    void imgEsciClick();

    // A record handed over by the search: its number counted from 1. The card then
    // behaves as one reached by browsing.
    void showRecord(int recordNumber, const TRecordScheda &record);

    static const QString Caption;
    static const QString YearCaption; // followed by the year
    static const QString YearWarning;
    static const QString EmptyArchiveText;
    static const QString DateMissingText;
    static const QString DateInvalidText;
    static const QString CustomerMissingText;
    static const QString UpdatedText;
    static const QString InsertedText;
    static QString staleRecordText(int number);
    static QString changedRecordText(int number);
    static const QString HelpTitle;
    static const QString HelpText;

signals:
    // The window has closed; the window set shows the start menu.
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setUpPictures();
    void setUpEdits();
    void setUpYearEdit();
    void setUpStatusLine();
    void connectCommands();

    void browse(ArchiveCard::Browse command);
    void fillFromRecord(const TRecordScheda &record);
    // Fills the card with record `recordNumber` as read from the archive, which a
    // save compares with the archive then.
    void showArchived(int recordNumber, const TRecordScheda &record);
    TRecordScheda recordFromFields() const;
    QString archivePath() const;
    // The year field's text as the summaries take it.
    QString yearText() const;

    QScopedPointer<Ui::TfrmArchivioNoleggi> m_ui;
    // The card page's fields, found once the form is built; the window is not
    // built without every field the archive record keeps.
    std::unique_ptr<const CardFigureFields> m_fields;
    // The record shown, as read from the archive or as saved by this window.
    TRecordScheda m_shownRecord;
};

extern TfrmArchivioNoleggi *frmArchivioNoleggi;
