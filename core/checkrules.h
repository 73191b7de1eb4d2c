#pragma once

#include <QString>

// What the four check windows do with their one field: which keys it takes, what
// a released key and leaving it make of its text, and what "Controlla" answers.
// The checks themselves are in identifierchecks.h.
namespace CheckRules {

enum class Checker { Carta, CodFisc, Iban, PartitaIva };

// The field of a check window.
struct Field
{
    int maxLength;
    // Only the digits 0-9 reach the field, besides Backspace, Delete, Left and Right.
    bool digitsOnly;
    // A released key trims the text and upper-cases a-z before cutting it to length.
    bool trimAndUpperOnKeyUp;
};

const Field &field(Checker checker);

// Whether a key pressed in the field reaches it (Return is the window's, and Tab
// belongs to the window's tab order). `typed` is the key's character, if any.
bool keyReachesField(Checker checker, int qtKey, const QString &typed);
// The field's text after a key is released.
QString afterKeyUp(Checker checker, const QString &text);
// The field's text when the focus leaves it: cut to the limit, nothing else.
QString onExit(Checker checker, const QString &text);

// The answer to "Controlla".
struct Verdict
{
    enum class Outcome {
        // The text cannot be checked (empty, or of the wrong length): a warning,
        // and the window stays open with the focus in the field.
        Incomplete,
        // An information; the window closes.
        Valid,
        // A warning; the window closes.
        Wrong,
    };
    Outcome outcome;
    QString text;

    bool isWarning() const { return outcome != Outcome::Valid; }
    bool closesWindow() const { return outcome != Outcome::Incomplete; }
};

Verdict verdict(Checker checker, const QString &fieldText);

} // namespace CheckRules
