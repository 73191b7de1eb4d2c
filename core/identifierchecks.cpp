/*
 * Validates four kinds of identifier from plain text. Card numbers are checked by their Luhn
 * digit, the tax code by two per-position value tables and a check letter, the IBAN by a remainder
 * modulo 97, and the VAT number by a weighted digit sum. Each check reads only its argument:
 * cardType turns what Vc returns into a family name, and CheckIBAN drops blanks before
 * CalculateDigits, which relies on ChangeAlpha. officeName searches a fixed table of three-digit
 * office codes that is built once, on first use.
 */
#include "core/identifierchecks.h"

#include "core/textformats.h"
#include "core/textrules.h"

#include <QVarLengthArray>

namespace IdentifierChecks {

namespace {

// Only the ASCII digits pass, so digitValue's result lies in 0-9 for any character this accepts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int digitValue(QChar c)
{
    return c.unicode() - u'0';
}

// The tax code's two value tables run over the 43 character codes from '0' to 'Z'.
constexpr char16_t FirstCode = u'0';
constexpr char16_t LastCode = u'Z';

// The odd-position values of the letters A-Z.
constexpr int OddLetterValues[26] = {
    1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23,
};

// A digit counts as the letter in the same place of the alphabet (0 as A, 9 as J),
// in both tables; the seven characters between '9' and 'A' count 0. The
// even-position value of a letter is its place in the alphabet from 0.
int taxCodeValue(QChar c, bool oddPosition)
{
    const char16_t code = c.unicode();
    int letter = -1;
    if (code >= u'0' && code <= u'9')
        letter = code - u'0';
    else if (code >= u'A' && code <= u'Z')
        letter = code - u'A';
    if (letter < 0)
        return 0;
    // Both tables are indexed by the same letter place, so '0' and 'A' always score alike: an odd
    // 'A' reads OddLetterValues[0], which is 1, and an even 'A' gives 0.
    return oddPosition ? OddLetterValues[letter] : letter;
}

} // namespace

int Vc(const QString &number)
{
    QVarLengthArray<int, 20> digits;
    // The cap counts characters, not digits: blanks or dashes among the first 20 leave fewer
    // digits to read.
    for (QChar c : QStringView(number).left(20)) {
        if (isDigit(c))
            digits.append(digitValue(c));
    }
    const qsizetype length = digits.size();
    // With no digits there is nothing to check. A single digit leaves the sum at 0, so only "0"
    // passes, returning -2.
    if (length == 0)
        return 0;
    // Every second digit leftwards, starting with the one before the check digit,
    // is doubled (and 9 taken off when that makes it 10 or more).
    int sum = 0;
    // i is one past the digit read, so length - i is that digit's distance from the check digit,
    // and odd distances are doubled. For "79927398713" the digits before the final 3 add up to 67.
    for (qsizetype i = length - 1; i >= 1; --i) {
        int d = digits[i - 1];
        if ((length - i) % 2 == 1) {
            d *= 2;
            if (d >= 10)
                d -= 9;
        }
        sum += d;
    }
    // 10 - sum % 10 is 10 when the sum is a multiple of ten, and that is folded to 0, so expected
    // is always one digit; a sum of 67 gives 3.
    int expected = 10 - sum % 10;
    if (expected == 10)
        expected = 0;
    // For "34": 3 doubled is 6, the expected 4 matches, and the result is 3 - 2 = 1, which
    // cardType reads as American Express.
    return digits[length - 1] == expected ? digits[0] - 2 : 0;
}

QString cardType(int vc, const QString &trimmedText)
{
    // Only a result of 1 looks at the text. The results 2, 3 and 4 each name one family whatever
    // the text holds, and every other value, including 0 for a failed check, gives an empty name.
    switch (vc) {
    case 1: {
        const QString pair = TextRules::LeftStr(trimmedText, 2);
        const auto in = [&pair](std::initializer_list<const char *> pairs) {
            for (const char *p : pairs) {
                if (pair == QLatin1String(p))
                    return true;
            }
            return false;
        };
        if (in({"30", "36", "38"}))
            return QStringLiteral("Diner's Club / Carte Blanche");
        if (in({"34", "37"}))
            return QStringLiteral("American Express");
        if (in({"31", "33", "35"}))
            return QStringLiteral("JCB");
        return {};
    }
    case 2:
        return QStringLiteral("Visa");
    case 3:
        return QStringLiteral("MasterCard");
    case 4:
        return QStringLiteral("Discover");
    default:
        return {};
    }
}

bool CheckCF(const QString &code)
{
    if (code.size() != 16)
        return false;
    int total = 0;
    for (int i = 0; i < 15; ++i) {
        const QChar c = code.at(i);
        // Outside the tables: no value, so never read past them.
        if (c.unicode() < FirstCode || c.unicode() > LastCode)
            return false;
        // Places count from 1: the first character is in an odd place.
        total += taxCodeValue(c, i % 2 == 0);
    }
    // total % 26 picks a capital: a total of 53 leaves 1, so the code must end in 'B'. The
    // comparison is exact, so a lower-case check letter never matches.
    return code.at(15) == QChar(char16_t(u'A' + total % 26));
}

QString ChangeAlpha(const QString &text)
{
    QString result;
    result.reserve(text.size() * 2);
    for (QChar c : text) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            result += QString::number(c.unicode() - u'A' + 10);
        else
            result += c;
    }
    return result;
}

int CalculateDigits(const QString &iban)
{
    // Upper-casing first lets lower-case letters reach ChangeAlpha as capitals; only the first
    // "IBAN" found is removed.
    QString text = TextFormats::upperAscii(iban);
    const qsizetype word = text.indexOf(QLatin1String("IBAN"));
    if (word >= 0)
        text.remove(word, 4);
    // Moves the first four characters behind the rest before letters become digits; a text shorter
    // than four characters is taken whole.
    text = ChangeAlpha(text.mid(4) + text.left(4));

    const qsizetype length = text.size();
    qsizetype position = 0;
    qsizetype chunk = 9;
    QString carried;
    int remainder = 0;
    // Long division by 97: each pass reads the carried remainder followed by the next chunk as one
    // decimal number, and prefixes the new remainder to the following chunk.
    while (position < length) {
        if (chunk > length)
            chunk = length;
        carried += text.mid(position, chunk);
        // At most nine digits, so below 10^9: a 32-bit int holds it.
        int value = 0;
        for (QChar c : std::as_const(carried)) {
            // Any character outside 0-9, such as a tab or a character ChangeAlpha copied
            // unchanged, ends the check with 0.
            if (!isDigit(c))
                return 0;
            value = value * 10 + digitValue(c);
        }
        remainder = value % 97;
        position += chunk;
        carried = QString::number(remainder);
        // The next chunk shrinks by the width of the carried remainder: a remainder of 42 leaves
        // room for seven new digits, a remainder of 5 for eight.
        chunk = 9 - carried.size();
    }
    // An empty text never enters the loop and returns 0; a valid IBAN yields 1.
    return remainder;
}

bool CheckIBAN(const QString &iban)
{
    QString text = iban;
    // Only plain spaces are removed; tabs or other blanks reach CalculateDigits and make it return
    // 0.
    text.remove(QLatin1Char(' '));
    return CalculateDigits(text) == 1;
}

bool CheckPIVA(const QString &number)
{
    if (number.size() != 11)
        return false;
    for (QChar c : number) {
        if (!isDigit(c))
            return false;
    }
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        const int d = digitValue(number.at(i));
        // Even indexes are the odd places counting from 1 and count as they are. The others are
        // doubled, with 9 taken off two-digit results, so 7 becomes 14 and then 5.
        if (i % 2 == 0) {
            sum += d; // places 1, 3, 5, 7, 9
        } else {
            const int twice = 2 * d;
            sum += twice < 10 ? twice : twice - 9;
        }
    }
    // The check digit lifts the sum to a multiple of ten: a sum of 37 expects 3, a sum of 40
    // expects 0.
    const int expected = sum % 10 == 0 ? 0 : 10 - sum % 10;
    return digitValue(number.at(10)) == expected;
}

const QList<Office> &OfficeCodeTable()
{
    // A function-local static built on the first call only; every call returns the same list, so
    // the reference stays valid.
    static const QList<Office> table = {
    {QStringLiteral("001"), QStringLiteral("Torino")},
    {QStringLiteral("002"), QStringLiteral("Vercelli")},
    {QStringLiteral("003"), QStringLiteral("Novara")},
    {QStringLiteral("004"), QStringLiteral("Cuneo")},
    {QStringLiteral("005"), QStringLiteral("Asti")},
    {QStringLiteral("006"), QStringLiteral("Alessandria")},
    {QStringLiteral("007"), QStringLiteral("Aosta")},
    {QStringLiteral("008"), QStringLiteral("Imperia")},
    {QStringLiteral("009"), QStringLiteral("Savona")},
    {QStringLiteral("010"), QStringLiteral("Genova 1")},
    {QStringLiteral("011"), QStringLiteral("La Spezia")},
    {QStringLiteral("012"), QStringLiteral("Varese")},
    {QStringLiteral("013"), QStringLiteral("Como")},
    {QStringLiteral("014"), QStringLiteral("Sondrio")},
    {QStringLiteral("015"), QStringLiteral("Milano 1")},
    {QStringLiteral("016"), QStringLiteral("Bergamo")},
    {QStringLiteral("017"), QStringLiteral("Brescia 1")},
    {QStringLiteral("018"), QStringLiteral("Pavia")},
    {QStringLiteral("019"), QStringLiteral("Cremona")},
    {QStringLiteral("020"), QStringLiteral("Mantova")},
    {QStringLiteral("021"), QStringLiteral("Bolzano")},
    {QStringLiteral("022"), QStringLiteral("Trento")},
    {QStringLiteral("023"), QStringLiteral("Verona")},
    {QStringLiteral("024"), QStringLiteral("Vicenza")},
    {QStringLiteral("025"), QStringLiteral("Belluno")},
    {QStringLiteral("026"), QStringLiteral("Treviso")},
    {QStringLiteral("027"), QStringLiteral("Venezia")},
    {QStringLiteral("028"), QStringLiteral("Padova")},
    {QStringLiteral("029"), QStringLiteral("Rovigo")},
    {QStringLiteral("030"), QStringLiteral("Udine")},
    {QStringLiteral("031"), QStringLiteral("Gorizia")},
    {QStringLiteral("032"), QStringLiteral("Trieste")},
    {QStringLiteral("033"), QStringLiteral("Piacenza")},
    {QStringLiteral("034"), QStringLiteral("Parma")},
    {QStringLiteral("035"), QStringLiteral("Reggio Emilia")},
    {QStringLiteral("036"), QStringLiteral("Modena")},
    {QStringLiteral("037"), QStringLiteral("Bologna 1")},
    {QStringLiteral("038"), QStringLiteral("Ferrara")},
    {QStringLiteral("039"), QStringLiteral("Ravenna")},
    {QStringLiteral("040"), QStringLiteral("Forlì")},
    {QStringLiteral("041"), QStringLiteral("Pesaro")},
    {QStringLiteral("042"), QStringLiteral("Ancona")},
    {QStringLiteral("043"), QStringLiteral("Macerata")},
    {QStringLiteral("044"), QStringLiteral("Ascoli Piceno")},
    {QStringLiteral("045"), QStringLiteral("Massa Carrara")},
    {QStringLiteral("046"), QStringLiteral("Lucca")},
    {QStringLiteral("047"), QStringLiteral("Pistoia")},
    {QStringLiteral("048"), QStringLiteral("Firenze 1")},
    {QStringLiteral("049"), QStringLiteral("Livorno")},
    {QStringLiteral("050"), QStringLiteral("Pisa")},
    {QStringLiteral("051"), QStringLiteral("Arezzo")},
    {QStringLiteral("052"), QStringLiteral("Siena")},
    {QStringLiteral("053"), QStringLiteral("Grosseto")},
    {QStringLiteral("054"), QStringLiteral("Perugia")},
    {QStringLiteral("055"), QStringLiteral("Terni")},
    {QStringLiteral("056"), QStringLiteral("Viterbo")},
    {QStringLiteral("057"), QStringLiteral("Rieti")},
    {QStringLiteral("058"), QStringLiteral("Roma 1")},
    {QStringLiteral("059"), QStringLiteral("Latina")},
    {QStringLiteral("060"), QStringLiteral("Frosinone")},
    {QStringLiteral("061"), QStringLiteral("Caserta")},
    {QStringLiteral("062"), QStringLiteral("Benevento")},
    {QStringLiteral("063"), QStringLiteral("Napoli 1")},
    {QStringLiteral("064"), QStringLiteral("Avellino")},
    {QStringLiteral("065"), QStringLiteral("Salerno")},
    {QStringLiteral("066"), QStringLiteral("Aquila")},
    {QStringLiteral("067"), QStringLiteral("Teramo")},
    {QStringLiteral("068"), QStringLiteral("Pescara")},
    {QStringLiteral("069"), QStringLiteral("Chieti")},
    {QStringLiteral("070"), QStringLiteral("Campobasso")},
    {QStringLiteral("071"), QStringLiteral("Foggia")},
    {QStringLiteral("072"), QStringLiteral("Bari")},
    {QStringLiteral("073"), QStringLiteral("Taranto")},
    {QStringLiteral("074"), QStringLiteral("Brindisi")},
    {QStringLiteral("075"), QStringLiteral("Lecce")},
    {QStringLiteral("076"), QStringLiteral("Potenza")},
    {QStringLiteral("077"), QStringLiteral("Matera")},
    {QStringLiteral("078"), QStringLiteral("Cosenza")},
    {QStringLiteral("079"), QStringLiteral("Catanzaro")},
    {QStringLiteral("080"), QStringLiteral("Reggio Calabria")},
    {QStringLiteral("081"), QStringLiteral("Trapani")},
    {QStringLiteral("082"), QStringLiteral("Palermo")},
    {QStringLiteral("083"), QStringLiteral("Messina")},
    {QStringLiteral("084"), QStringLiteral("Agrigento")},
    {QStringLiteral("085"), QStringLiteral("Caltanissetta")},
    {QStringLiteral("086"), QStringLiteral("Enna")},
    {QStringLiteral("087"), QStringLiteral("Catania")},
    {QStringLiteral("088"), QStringLiteral("Ragusa")},
    {QStringLiteral("089"), QStringLiteral("Siracusa")},
    {QStringLiteral("090"), QStringLiteral("Sassari")},
    {QStringLiteral("091"), QStringLiteral("Nuoro")},
    {QStringLiteral("092"), QStringLiteral("Cagliari")},
    {QStringLiteral("093"), QStringLiteral("Pordenone")},
    {QStringLiteral("094"), QStringLiteral("Isernia")},
    {QStringLiteral("095"), QStringLiteral("Oristano")},
    {QStringLiteral("096"), QStringLiteral("Monza (Milano 2)")},
    {QStringLiteral("097"), QStringLiteral("Prato (Firenze 2)")},
    {QStringLiteral("098"), QStringLiteral("Brescia 2")},
    {QStringLiteral("099"), QStringLiteral("Chiavari (Genova 2)")},
    {QStringLiteral("100"), QStringLiteral("Roma 2")},
    {QStringLiteral("101"), QStringLiteral("Bologna 2")},
    {QStringLiteral("102"), QStringLiteral("Napoli 2")},
    {QStringLiteral("120"), QStringLiteral("Bologna 2")},
    {QStringLiteral("121"), QStringLiteral("Napoli 2")},
    };
    return table;
}

QString officeName(const QString &code)
{
    // Linear search in table order, and the first exact match wins, so "1" does not find "001"; a
    // code that is not listed gives an empty name.
    for (const Office &office : OfficeCodeTable()) {
        if (office.code == code)
            return office.name;
    }
    return {};
}

} // namespace IdentifierChecks
