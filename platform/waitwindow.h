#pragma once

#include "core/filelock.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

// The small window a press shows while it waits for a data file's lock: which
// file, at most how many seconds are left, and "Annulla" to give the wait up.
// While it is up, the program keeps repainting and answering the desktop, and it
// is the only window that takes input, so nothing else can start meanwhile.
class WaitWindow : public QDialog
{
public:
    explicit WaitWindow(QWidget *parent = nullptr);

    // Shows `waiting` in the text.
    void setWaiting(const FileLock::Waiting &waiting);
    // One turn of the wait: shows the window (modal over every other) if it is
    // not up, updates its text and lets the program answer what came meanwhile.
    // False once the attendant gave the wait up.
    bool stillWaiting(const FileLock::Waiting &waiting);

    static QString textFor(const FileLock::Waiting &waiting);

protected:
    // Escape and the desktop's close request give the wait up, as "Annulla" does:
    // the window never goes while the wait goes on.
    void reject() override;
    void closeEvent(QCloseEvent *event) override;
    // Any other window shown while the handler works means the wait is over (a
    // message saying how the save went, for one): this one makes way for it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_text;
    QPushButton *m_cancel;
    bool m_cancelled = false;
    bool m_answering = false;
};

// For one handler, every wait of this thread for a lock shows in a WaitWindow
// over `window`; the observer in place before comes back at the end, and the wait
// window goes, however the handler ends. guarded() sets it around every handler
// that may wait.
class LockWaitsShown
{
public:
    explicit LockWaitsShown(QWidget *window);
    ~LockWaitsShown();
    LockWaitsShown(const LockWaitsShown &) = delete;
    LockWaitsShown &operator=(const LockWaitsShown &) = delete;

private:
    bool stillWaiting(const FileLock::Waiting &waiting);

    QPointer<QWidget> m_window;
    QPointer<WaitWindow> m_wait;
    FileLock::WaitObserver m_previous;
};
