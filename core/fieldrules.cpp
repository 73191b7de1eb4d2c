/*
 * Holds the text rules of the card's and archive window's edits as plain functions over strings. A
 * window finds an edit's kind, limit and Return target in cardEdits, lets Ctrl shortcuts and
 * pass-through keys reach the edit, filters typed characters with allowsCharacter, applies
 * beforeKey before a key and afterKeyUp after it, and applies onExit when the focus leaves.
 */
#include "core/fieldrules.h"

#include "core/textformats.h"
#include "core/textrules.h"

#include <Qt>

using TextFormats::trimmed;

namespace FieldRules {

const QList<Edit> &cardEdits()
{
    // The time fields lead to the hours button and the money fields to the total button; Return in
    // the notes goes back to the customer.
    static const QList<Edit> edits = {
        {QStringLiteral("txtCliente"), Kind::Text, 50, QStringLiteral("txtOreInizio")},
        {QStringLiteral("txtOreInizio"), Kind::Time, 2, QStringLiteral("txtMinInizio")},
        {QStringLiteral("txtMinInizio"), Kind::Time, 2, QStringLiteral("txtOreFine")},
        {QStringLiteral("txtOreFine"), Kind::Time, 2, QStringLiteral("txtMinFine")},
        {QStringLiteral("txtMinFine"), Kind::Time, 2, QStringLiteral("btnTotOre")},
        {QStringLiteral("txtTariffa"), Kind::Money, 15, QStringLiteral("txtAccessori")},
        {QStringLiteral("txtAccessori"), Kind::Money, 15, QStringLiteral("btnTotale")},
        {QStringLiteral("txtNote"), Kind::Text, 250, QStringLiteral("txtCliente")},
    };
    return edits;
}

bool isPassThroughKey(int qtKey)
{
    return qtKey == Qt::Key_Backspace || qtKey == Qt::Key_Delete || qtKey == Qt::Key_Left
        || qtKey == Qt::Key_Right;
}

bool isEditingShortcut(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier);
}

bool allowsCharacter(Kind kind, const QString &typed)
{
    if (kind == Kind::Text)
        return true;
    // Every kind but Text takes exactly one character per key, so a composed input of two
    // characters is refused whole.
    if (typed.size() != 1)
        return false;
    const QChar c = typed.at(0);
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return true;
    return kind == Kind::Money && c == QLatin1Char(',');
}

bool allowsText(Kind kind, const QString &text)
{
    return kind != Kind::Year || TextRules::IsStrANumber(text);
}

QString beforeKey(const QString &text, int maxLength)
{
    // A blank text is never emptied, even when it is longer than the limit.
    if (!trimmed(text).isEmpty() && text.size() > maxLength)
        return QString();
    return text;
}

QString beforeKey(Kind kind, const QString &text, int maxLength)
{
    return kind == Kind::Year ? text : beforeKey(text, maxLength);
}

QString afterKeyUp(const QString &text, int maxLength)
{
    // For example "12345" with a limit of 2 becomes "12".
    return text.size() > maxLength ? TextRules::LeftStr(text, maxLength) : text;
}

QString onExit(Kind kind, const QString &text, int maxLength)
{
    const QString cut = afterKeyUp(text, maxLength);
    switch (kind) {
    case Kind::Text:
    case Kind::Year:
        return cut;
    case Kind::Time:
        return trimmed(cut).isEmpty() ? QStringLiteral("00") : cut;
    case Kind::Money:
        if (trimmed(cut).isEmpty())
            return QStringLiteral("0,00");
        try {
            // Four decimals here, while computeAmount brings the rate and extra costs to two
            // before it computes.
            return TextRules::FixMoneyText(cut, 4);
        } catch (const ConversionError &) {
            return QStringLiteral("0,00");
        }
    case Kind::Copies:
        if (trimmed(cut).isEmpty())
            return QStringLiteral("1");
        try {
            // For example "2,6" is rounded to 3 and written back as "3".
            return TextRules::writeDecimal(TextRules::Rounder(TextRules::readDecimal(cut), 0));
        } catch (const ConversionError &) {
            return QStringLiteral("1");
        }
    }
    return cut;
}

} // namespace FieldRules
