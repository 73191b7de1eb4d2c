#pragma once

#include "core/summary.h"

#include <QDialog>
#include <QScopedPointer>
#include <QStringList>

class RecordList;
namespace Ui { class SummaryWindow; }

// The summary of the rentals of one period of the year open in the archive
// window: one design for the month, the quarter and the year, each a row of
// SummaryPeriod. The monthly and quarterly windows open on a choice of the
// period and build the list on "Visualizza"; the annual one builds it when shown.
// The list shows the period's records in file order with their total and count;
// a line can be found and the list printed with its total.
//
// The archive window creates it with itself as owner, hands over its archive
// file and its year (setArchiveFile, setYear) and shows it modally.
class SummaryWindow : public QDialog
{
    Q_OBJECT
public:
    static const QString HelpTitle;
    static QStringList helpParagraphs();

    ~SummaryWindow() override;

    // The year archive the window reads (the archive window's open file).
    void setArchiveFile(const QString &path);
    // The year the archive window has open, as its year field shows it.
    void setYear(const QString &year);

    const SummaryPeriod &period() const { return m_period; }

    void FormShow();
    void btnVisualizzaClick();
    void btnTrovaClick();
    void btnStampaClick();
    void imgGuidaClick();
    void btnEsciClick();
    void icoEsciClick();

protected:
    SummaryWindow(const SummaryPeriod &period, const QString &caption, const QString &instruction, QWidget *parent);

    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void buildSummary();
    void FormClose();

    const SummaryPeriod &m_period;
    QScopedPointer<Ui::SummaryWindow> m_ui;
    RecordList *m_list = nullptr;
    QString m_archiveFile;
    QString m_year;
    QString m_leftOutNote; // printed after the total when records were left out
};
