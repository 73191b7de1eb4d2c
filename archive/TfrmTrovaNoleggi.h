#pragma once

#include "core/archivelines.h"
#include "core/recordscheda.h"

#include <QDialog>
#include <QScopedPointer>

#include <array>

class FocusGlow;
class QLineEdit;
class RecordList;
namespace Ui { class TfrmTrovaNoleggi; }

// The search of the year open in the archive window: ten filters, one per field
// of a record, and "Cerca" lists every record they let through, sorted by its
// line's text. On the list a line can be found ("Trova"), the list printed, and
// a double click hands the line's record back to the archive window.
//
// The archive window creates it with itself as owner, sets the archive file and
// the marker, connects recordPicked and shows it modally; the window never
// reaches the archive window in any other way.
class TfrmTrovaNoleggi : public QDialog
{
    Q_OBJECT
public:
    static const QString ArchiveMarker; // "noleggi"

    explicit TfrmTrovaNoleggi(QWidget *parent = nullptr);
    ~TfrmTrovaNoleggi() override;

    // What the caller hands over before showing the window: the year archive
    // to search, and the marker of the hidden label lblMemory ("noleggi": the
    // archive window opened the search and takes back the picked record).
    void setArchiveFile(const QString &path);
    void setMemory(const QString &marker);

    void FormShow();
    void btnCercaMouseDown();
    void btnCercaClick();
    void btnTrovaClick();
    void btnStampaClick();
    // A double click on line `line` of the list (-1: on no line).
    void lstRecordsDblClick(int line);
    void btnAnnullaClick();
    void btnChiudiClick();

signals:
    // A line of the list was picked with the marker "noleggi": its record (each
    // field trimmed) and its number in the archive, counted from 1.
    void recordPicked(int recordNumber, const TRecordScheda &record);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    SearchFilters filters() const;
    void FormClose();

    QScopedPointer<Ui::TfrmTrovaNoleggi> m_ui;
    std::array<QLineEdit *, SearchFieldCount> m_filterEdits{};
    RecordList *m_list = nullptr;
    QString m_archiveFile;
};

extern TfrmTrovaNoleggi *frmTrovaNoleggi;
