/*
 * Answers the four check windows: each checker's field limits, which keys reach the field, what a
 * released key or leaving the field makes of its text, and the verdict of "Controlla". Each
 * verdict function first decides whether the text can be checked at all, giving Incomplete when it
 * is empty or of the wrong length. Only then does it call the identifier check and build the
 * Italian message, with paragraphs separated by a blank line. field() and verdict() switch over
 * every Checker, so Q_UNREACHABLE follows each switch.
 */
#include "core/checkrules.h"

#include "core/fieldrules.h"
#include "core/identifierchecks.h"
#include "core/textformats.h"
#include "core/textrules.h"

#include <QtGlobal>

namespace CheckRules {

namespace {

// A blank line between the paragraphs of a message, with Windows line breaks.
const QString Paragraph = QStringLiteral("\r\n\r\n");

Verdict incomplete(const QString &text) { return {Verdict::Outcome::Incomplete, text}; }
Verdict valid(const QString &text) { return {Verdict::Outcome::Valid, text}; }
Verdict wrong(const QString &text) { return {Verdict::Outcome::Wrong, text}; }

Verdict carta(const QString &fieldText)
{
    const QString number = TextFormats::trimmed(fieldText);
    if (number.isEmpty()) {
        return incomplete(QStringLiteral(
            "Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo."));
    }
    // The check reads the field as it is; the message repeats it trimmed.
    const int vc = IdentifierChecks::Vc(fieldText);
    // Only results 1 to 4 from Vc count as a right number; any other result, e.g. 0, gives Wrong.
    if (vc >= 1 && vc <= 4) {
        const QString validText = QStringLiteral("Il numero di carta di credito ") + number
            + QStringLiteral(" risulta valido.") + Paragraph;
        const QString type = IdentifierChecks::cardType(vc, number);
        // A right number beginning with 32 or 39 belongs to no family the program
        // knows: it is still valid, and the user is told so.
        if (type.isEmpty())
            return valid(validText + QStringLiteral("Non è possibile identificare il tipo di carta di credito."));
        return valid(validText + QStringLiteral("La carta di credito è del tipo ") + type + QStringLiteral("."));
    }
    return wrong(QStringLiteral("Attenzione: il numero digitato risulta ERRATO!") + Paragraph
                 + QStringLiteral("Non è quindi possibile fornire informazioni relative al tipo di carta di credito."));
}

Verdict codFisc(const QString &fieldText)
{
    // Not trimmed, so a leading or trailing blank counts towards the 16 characters and makes the
    // code Incomplete.
    const QString code = TextFormats::upperAscii(fieldText);
    if (code.size() != 16) {
        return incomplete(QStringLiteral(
            "Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."));
    }
    if (IdentifierChecks::CheckCF(code))
        return valid(QStringLiteral("Il codice fiscale digitato è VALIDO."));
    return wrong(QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO."));
}

Verdict iban(const QString &fieldText)
{
    // Blanks inside count towards the length; the check drops them.
    const QString text = TextFormats::trimmed(fieldText);
    if (text.size() != 27)
        return incomplete(QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici."));
    if (IdentifierChecks::CheckIBAN(text))
        return valid(QStringLiteral("L'IBAN digitato è VALIDO."));
    return wrong(QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!"));
}

Verdict partitaIva(const QString &fieldText)
{
    // The length counts every character as it stands in the field, so 11 characters with a blank
    // among them pass the length test and are left to CheckPIVA.
    const QString number = TextFormats::upperAscii(fieldText);
    if (number.size() != 11) {
        return incomplete(QStringLiteral(
            "Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."));
    }
    if (!IdentifierChecks::CheckPIVA(number)) {
        return wrong(QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!") + Paragraph
                     + QStringLiteral("Non è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato."));
    }
    const QString validText = QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.") + Paragraph;
    // The office is looked up by the three-character piece MidStr takes from position 8; an empty
    // name means it is not in the table.
    const QString office = IdentifierChecks::officeName(TextRules::MidStr(number, 8, 3));
    // A right number from an office outside the table: still valid, and the user
    // is told that the office is not one the program knows.
    if (office.isEmpty()) {
        return valid(validText
                     + QStringLiteral("L'Ufficio IVA che lo ha rilasciato non è tra quelli conosciuti dal programma."));
    }
    return valid(validText + QStringLiteral("E' stato rilasciato dall'Ufficio IVA del Comune di ") + office
                 + QStringLiteral("."));
}

} // namespace

const Field &field(Checker checker)
{
    // Each Field reads as maxLength, digitsOnly, trimAndUpperOnKeyUp: the card takes up to 30
    // digits and is trimmed and upper-cased, while the partita IVA takes 11 digits and is only
    // cut.
    static const Field carta{30, true, true};
    static const Field codFisc{16, false, true};
    static const Field iban{27, false, true};
    static const Field partitaIva{11, true, false};
    switch (checker) {
    case Checker::Carta:
        return carta;
    case Checker::CodFisc:
        return codFisc;
    case Checker::Iban:
        return iban;
    case Checker::PartitaIva:
        return partitaIva;
    }
    // Reached only by a Checker value outside the four enumerators.
    Q_UNREACHABLE();
}

bool keyReachesField(Checker checker, int qtKey, const QString &typed)
{
    // Tab and Backtab pass for every checker, before the digit rule is applied.
    if (qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab)
        return true;
    // Checkers that are not digits-only take every key, and digits-only checkers still take the
    // keys FieldRules lets through.
    if (!field(checker).digitsOnly || FieldRules::isPassThroughKey(qtKey))
        return true;
    // Otherwise the key must type exactly one character 0-9; e.g. "a" is refused, and so is a key
    // with no text.
    return typed.size() == 1 && typed.at(0) >= QLatin1Char('0') && typed.at(0) <= QLatin1Char('9');
}

QString afterKeyUp(Checker checker, const QString &text)
{
    const Field &f = field(checker);
    // E.g. for CodFisc " rssmra " becomes "RSSMRA", while PartitaIva text is left as typed and
    // only cut to 11.
    const QString normalised = f.trimAndUpperOnKeyUp ? TextFormats::upperAscii(TextFormats::trimmed(text)) : text;
    return normalised.left(f.maxLength);
}

QString onExit(Checker checker, const QString &text)
{
    return text.left(field(checker).maxLength);
}

Verdict verdict(Checker checker, const QString &fieldText)
{
    switch (checker) {
    case Checker::Carta:
        return carta(fieldText);
    case Checker::CodFisc:
        return codFisc(fieldText);
    case Checker::Iban:
        return iban(fieldText);
    case Checker::PartitaIva:
        return partitaIva(fieldText);
    }
    Q_UNREACHABLE();
}

} // namespace CheckRules
