#pragma once

#include <QColor>
#include <QScopedPointer>
#include <QStringList>
#include <QWidget>

class QPainter;
class QPrinter;
class StatusHints;
class TakingsChart;
namespace Ui { class TfrmStatistiche; }

// The takings chart: the user types a year, "Apri" sums that year's archive month
// by month and shows the twelve sums as 3D bars or a 3D pie, which can be printed.
// The window lives for the whole run; the chart's type outlives closing it.
class TfrmStatistiche : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmStatistiche(QWidget *parent = nullptr);
    ~TfrmStatistiche() override;

    void FormShow();
    void btnApriClick();
    void btnBarreClick();
    void btnTortaClick();
    void btnStampaClick();
    void imgGuidaClick();
    void btnEsciClick();
    void imgEsciClick();

    // The page that a print job draws: the chart shown, on a landscape page.
    void drawPrintedPage(QPainter &painter, QPrinter &printer) const;

    static const QString YearWarning;
    static const QString PrintQuestion;
    static QString helpTitle();
    static QStringList helpParagraphs();
    // The months' colours, January first.
    static const QColor MonthColours[12];
    // The chart's line about records left out, for `count` of them; empty for none.
    static QString leftOutNote(int count);

signals:
    // The window has closed; the window set shows the start menu.
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:

    QScopedPointer<Ui::TfrmStatistiche> m_ui;
    StatusHints *m_hints = nullptr;
};

extern TfrmStatistiche *frmStatistiche;
