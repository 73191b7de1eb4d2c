#include "rental/cardedit.h"

#include "core/archivecard.h"
#include "platform/focusglow.h"
#include "platform/keyhooks.h"
#include "platform/messages.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace {

// Keeps out of the edit what its kind may never hold, whatever way a text comes in.
class KindValidator : public QValidator
{
public:
    KindValidator(FieldRules::Kind kind, QObject *parent) : QValidator(parent), m_kind(kind) {}
    State validate(QString &input, int &) const override
    {
        return FieldRules::allowsText(m_kind, input) ? Acceptable : Invalid;
    }

private:
    FieldRules::Kind m_kind;
};

} // namespace

CardEdit::CardEdit(QLineEdit *edit, FieldRules::Kind kind, int maxLength, QWidget *successor, FocusGlow *glow)
    : QObject(edit), m_edit(edit), m_kind(kind), m_maxLength(maxLength), m_successor(successor), m_glow(glow)
{
    // The handlers keep the text within its limit; the edit itself takes any length,
    // so that a character typed into a full field can push out its last one.
    edit->setMaxLength(32767);
    if (kind == FieldRules::Kind::Year)
        edit->setValidator(new KindValidator(kind, edit));
    edit->installEventFilter(this);
}

void CardEdit::attachAll(QWidget *window, const QList<FieldRules::Edit> &edits)
{
    for (const FieldRules::Edit &rule : edits) {
        auto *edit = window->findChild<QLineEdit *>(rule.name);
        auto *successor = window->findChild<QWidget *>(rule.successor);
        Q_ASSERT(edit && successor);
        auto *glow = new FocusGlow(edit, QStringLiteral("eff") + rule.name.mid(3));
        new CardEdit(edit, rule.kind, rule.maxLength, successor, glow);
    }
}

bool CardEdit::eventFilter(QObject *watched, QEvent *event)
{
    // An edit being destroyed is a QLineEdit no more once its own destructor has
    // run, yet the QWidget part still sends it a focus-out: its rules must not
    // touch it then.
    if (!qobject_cast<QLineEdit *>(watched)) {
        watched->removeEventFilter(this);
        return false;
    }
    switch (event->type()) {
    case QEvent::FocusIn:
        enter();
        break;
    case QEvent::FocusOut: {
        // Leaving the field means the focus going to another component of the
        // window. A context menu opening, or the whole window losing the focus to
        // another one, leaves the caret where it is: no rule, and the glow stays.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            exit();
        break;
    }
    case QEvent::KeyPress:
        return keyDown(static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease:
        keyUp();
        break;
    default:
        break;
    }
    return false;
}

void CardEdit::enter()
{
    if (m_glow)
        m_glow->setLit(true);
}

void CardEdit::exit()
{
    if (m_glow)
        m_glow->setLit(false);
    setTextIfChanged(FieldRules::onExit(m_kind, m_edit->text(), m_maxLength));
}

bool CardEdit::keyDown(QKeyEvent *event)
{
    const int key = event->key();
    // Tab and Shift+Tab belong to the window's tab order.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_successor)
            KeyHooks::focusByKeyboard(m_successor);
        return true;
    }
    if (m_kind == FieldRules::Kind::Text || FieldRules::isPassThroughKey(key))
        return false;
    bool allowed = FieldRules::allowsCharacter(m_kind, event->text());
    // A digit with Ctrl, Alt or Meta held is a shortcut, never a digit of the year.
    if (m_kind == FieldRules::Kind::Year
        && (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        allowed = false;
    setTextIfChanged(FieldRules::beforeKey(m_kind, m_edit->text(), m_maxLength));
    return !allowed;
}

void CardEdit::keyUp()
{
    setTextIfChanged(FieldRules::afterKeyUp(m_edit->text(), m_maxLength));
}

void CardEdit::setTextIfChanged(const QString &text)
{
    if (text != m_edit->text())
        m_edit->setText(text);
}

namespace YearField {

void attach(QLineEdit *edit, QWidget *successor)
{
    new CardEdit(edit, FieldRules::Kind::Year, ArchiveCard::YearMaxLength, successor,
                 new FocusGlow(edit, QStringLiteral("effAnno")));
}

QString checkedArchivePath(QWidget *window, QLineEdit *edit, const QString &warning)
{
    const QString year = edit->text();
    if (!ArchiveCard::isYearText(year)) {
        Messages::warning(window, warning);
        edit->setFocus();
        return QString();
    }
    return ArchiveCard::archivePath(year);
}

} // namespace YearField
