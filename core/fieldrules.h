#pragma once

#include <QList>
#include <QString>

// The rules of a rental card's edit fields (and of the archive window's fields of
// the same names): how long each may grow, which characters it takes, and what
// leaving it makes of its text. Pure text rules; the windows hang them on their
// edits.
namespace FieldRules {

// Copies: the print window's number of copies, a whole number. Year: the year
// field of the archive window and of the takings chart, digits only.
enum class Kind { Text, Time, Money, Copies, Year };

// One edit of the card: its limit, its kind and where Return sends the focus.
struct Edit
{
    QString name;
    Kind kind;
    int maxLength;
    QString successor;
};

// The card's eight edits, in tab order.
const QList<Edit> &cardEdits();

// Backspace, Delete, Left and Right: always left to the edit.
bool isPassThroughKey(int qtKey);
// A key held with Ctrl is the edit's own shortcut (select all, copy, paste, cut,
// undo), never a typed character: the key filter lets it through, and a pasted
// text then meets the field's rules as any other. Ctrl with Alt is AltGr on many
// keyboards, which types characters: those are filtered as typed.
bool isEditingShortcut(Qt::KeyboardModifiers modifiers);
// Time, copies and year edits take the digits 0-9; money edits the digits and ',';
// text edits anything.
bool allowsCharacter(Kind kind, const QString &typed);
// What an edit may hold at any moment, however the text got in (typed, pasted,
// dropped): a year field digits only, as its text becomes part of a file name;
// the others anything, their leaving rule mends it.
bool allowsText(Kind kind, const QString &text);
// Before a key reaches a time or money edit: a text that has grown past the limit
// (and is not blank) is emptied, so the key starts the field afresh.
QString beforeKey(const QString &text, int maxLength);
// The same for an edit of the kind: a year field's text is never emptied by a key.
QString beforeKey(Kind kind, const QString &text, int maxLength);
// After a key is released: a text past the limit keeps its first characters.
QString afterKeyUp(const QString &text, int maxLength);
// Leaving the edit. Text: cut to the limit, not trimmed. Time: cut to the limit,
// blank becomes "00". Money: cut to the limit, blank becomes "0,00", otherwise
// FixMoneyText with four decimals; a text that is no number becomes "0,00".
// Copies: cut to the limit, blank or no number becomes "1", otherwise the number
// rounded to a whole one. Year: cut to the limit.
QString onExit(Kind kind, const QString &text, int maxLength);

} // namespace FieldRules
