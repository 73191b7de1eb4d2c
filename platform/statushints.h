#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QLabel;
class QWidget;

// The status line at the bottom of a window: moving the mouse over a component
// writes that component's text into the line; the text stays until another
// component writes. Components registered with an empty text blank the line
// (the background). A window that appears under a resting pointer has seen no
// move: its line keeps its text until the mouse really moves.
class StatusHints : public QObject
{
    Q_OBJECT
public:
    explicit StatusHints(QLabel *statusLine);

    void add(QWidget *widget, const QString &text);
    void blankOver(QWidget *widget) { add(widget, QString()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_statusLine;
    QHash<QObject *, QString> m_texts;
    bool m_pointerMoved = false;
};
