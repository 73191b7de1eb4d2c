#include "platform/waitwindow.h"

#include "platform/windowframe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WaitWindow::WaitWindow(QWidget *parent)
    : QDialog(parent), m_text(new QLabel(this)), m_cancel(new QPushButton(QStringLiteral("Annulla"), this))
{
    setObjectName(QStringLiteral("frmAttesa"));
    setWindowTitle(QStringLiteral("Attesa"));
    m_text->setObjectName(QStringLiteral("lblAttesa"));
    m_cancel->setObjectName(QStringLiteral("btnAnnulla"));
    const QString verdana = QStringLiteral("Verdana");
    WindowFrame::setFont(m_text, verdana, 12);
    WindowFrame::setFont(m_cancel, verdana, 12);
    // Two lines hold the text for any of the program's files, and the window
    // keeps its size while the seconds count down.
    m_text->setWordWrap(true);
    m_text->setFixedSize(340, 2 * m_text->fontMetrics().lineSpacing() + 4);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Return, which the attendant may still be pressing in the card, never gives
    // the wait up: only a click, Space on the button or Escape do.
    m_cancel->setAutoDefault(false);
    m_cancel->setMinimumWidth(90);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->setSpacing(14);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    WindowFrame::fixedWithoutButtons(this, sizeHint());
    WindowFrame::verticalGradient(this, Qt::white, QColor(0xBF, 0xD8, 0xEF));

    setWindowModality(Qt::ApplicationModal);
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
    qApp->installEventFilter(this);
}

QString WaitWindow::textFor(const FileLock::Waiting &waiting)
{
    // Whole seconds, rounded up: the wait never lasts longer than it says.
    const qint64 seconds = qMax<qint64>(1, (waiting.mostLeftMs + 999) / 1000);
    return QStringLiteral("Il file %1 è bloccato: attesa in corso, al massimo %2 %3.")
        .arg(waiting.fileName)
        .arg(seconds)
        .arg(seconds == 1 ? QStringLiteral("secondo") : QStringLiteral("secondi"));
}

void WaitWindow::setWaiting(const FileLock::Waiting &waiting)
{
    m_text->setText(textFor(waiting));
}

bool WaitWindow::stillWaiting(const FileLock::Waiting &waiting)
{
    setWaiting(waiting);
    if (isHidden()) {
        m_cancelled = false;
        show();
    }
    // Repaints, the desktop's checks and this window's own input; the modality
    // keeps every other window's input and close requests away meanwhile.
    m_answering = true;
    QCoreApplication::processEvents();
    m_answering = false;
    return !m_cancelled;
}

void WaitWindow::reject()
{
    m_cancelled = true;
}

void WaitWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    m_cancelled = true;
}

bool WaitWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && !m_answering && watched != this && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->isWindow() && isVisible())
        hide();
    return false;
}

LockWaitsShown::LockWaitsShown(QWidget *window)
    : m_window(window)
{
    m_previous = FileLock::setWaitObserver([this](const FileLock::Waiting &waiting) { return stillWaiting(waiting); });
}

LockWaitsShown::~LockWaitsShown()
{
    FileLock::setWaitObserver(std::move(m_previous));
    if (m_wait) {
        m_wait->hide();
        delete m_wait.data();
    }
}

bool LockWaitsShown::stillWaiting(const FileLock::Waiting &waiting)
{
    // Without widgets there is nothing to show: the wait runs as the lock sets it.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return true;
    if (!m_wait)
        m_wait = new WaitWindow(m_window);
    return m_wait->stillWaiting(waiting);
}
