#pragma once

#include "core/archivelines.h"
#include "platform/messages.h"

#include <QObject>
#include <QString>

class QLineEdit;
class QListView;
class QPainter;
class QPrinter;
class QWidget;
class RecordLinesModel;

// What differs between the four windows that list archived rentals (the search
// and the three summaries) in their list, its find and its print.
struct RecordListDesign
{
    Messages::Type emptyListDialog; // how "the list is empty" is said
    int linePixels;                 // Courier New, pixels, on screen
};

// One printed list: the title, the lines, an optional total line and the footer.
struct ListPrintPage
{
    QString title;
    QString totalLine; // empty: no total line
    QString footer;
};

// Draws the list pages on a printer whose painter is active: landscape lines in
// a fixed-pitch font sized so that the longest line fits the page width whole;
// a new page before a line that would reach the last three line heights; the
// total line and the footer after the last line, on a new page when they would
// not fit below it.
void DrawListPages(QPainter &painter, QPrinter &printer, const RecordLines &lines, const ListPrintPage &page);

// "Stampa eseguita in data dd/mm/yyyy alle ore hh:mm:ss", from the program's clock.
QString listPrintFooter();

// The list `lstRecords` of a window with its find field `txtTrova`: shows the
// lines through a list model, finds a line ("Trova") and prints the list.
class RecordList : public QObject
{
    Q_OBJECT
public:
    static const QString EmptyPrintText;
    static const QString EmptyFindText;
    static const QString PrintQuestion;

    RecordList(QWidget *window, QListView *view, QLineEdit *findField, const RecordListDesign &design);

    void setLines(RecordLines lines);
    void clear();
    const RecordLines &lines() const;
    int selectedLine() const;

    // Forgets the last find key, so the next "Trova" starts from the top.
    void forgetFindKey() { m_lastKey.clear(); }
    // "Trova": selects the next line holding the typed key.
    void find();
    // "Stampa": asks, asks for the copies, runs the print dialog and prints one
    // job per copy.
    // Each job is named `documentName` in the printer's queue.
    void print(const QString &title, const QString &totalLine, const QString &documentName);

private:
    QWidget *m_window;
    QListView *m_view;
    QLineEdit *m_findField;
    RecordListDesign m_design;
    RecordLinesModel *m_model;
    QString m_lastKey;
};
