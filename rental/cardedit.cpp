#include "rental/cardedit.h"

#include "core/archivecard.h"
#include "platform/editbehaviour.h"
#include "platform/focusglow.h"
#include "platform/messages.h"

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
    : QObject(edit), m_edit(edit), m_kind(kind), m_maxLength(maxLength)
{
    // The handlers keep the text within its limit; the edit itself takes any length,
    // so that a character typed into a full field can push out its last one.
    edit->setMaxLength(32767);
    if (kind == FieldRules::Kind::Year)
        edit->setValidator(new KindValidator(kind, edit));
    EditBehaviour::Hooks hooks;
    hooks.glow = glow;
    hooks.successor = successor;
    hooks.keyDown = [this](QKeyEvent *event) { return keyDown(event); };
    hooks.keyUp = [this] { keyUp(); };
    hooks.exit = [this] { exit(); };
    new EditBehaviour(edit, std::move(hooks));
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

void CardEdit::exit()
{
    setTextIfChanged(FieldRules::onExit(m_kind, m_edit->text(), m_maxLength));
}

bool CardEdit::keyDown(QKeyEvent *event)
{
    const int key = event->key();
    if (m_kind == FieldRules::Kind::Text || FieldRules::isPassThroughKey(key)
        || FieldRules::isEditingShortcut(event->modifiers()))
        return false;
    bool allowed = FieldRules::allowsCharacter(m_kind, event->text());
    // A digit with Alt or Meta held is a shortcut, never a digit of the year.
    if (m_kind == FieldRules::Kind::Year && (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)))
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
