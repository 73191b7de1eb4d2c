// The four identifier checks and what the check windows answer. Every expected
// check digit and remainder below was worked out apart from this code (by hand and
// with a few lines of python3 using the textbook rules), never by calling it.

#include "core/checkrules.h"
#include "core/identifierchecks.h"

#include <QTest>

using namespace IdentifierChecks;
using CheckRules::Checker;
using Outcome = CheckRules::Verdict::Outcome;

// QTest data columns and QFETCH can carry only types registered with Qt's metatype system, so both
// enum types used as columns are declared here.
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Checker)

namespace {
// Every message that has two sentences joins them with this blank line, and the verdict texts are
// compared character by character, so a different line ending would fail every such row.
const QString Paragraph = QStringLiteral("\r\n\r\n");

QString cardValid(const QString &number, const QString &type)
{
    // The expected text repeats the field as trimmed, then Paragraph, then the card type.
    return QStringLiteral("Il numero di carta di credito ") + number + QStringLiteral(" risulta valido.") + Paragraph
        + QStringLiteral("La carta di credito è del tipo ") + type + QStringLiteral(".");
}

// Follows the valid sentence and Paragraph when a number passes but its first digits match no
// type, as in the rows for 32 and 39.
const QString CardUnknownType = QStringLiteral("Non è possibile identificare il tipo di carta di credito.");
// Expected for a number that fails the check, and also for one that passes but begins with 0, 1,
// 2, 7, 8 or 9.
const QString CardWrong = QStringLiteral("Attenzione: il numero digitato risulta ERRATO!") + Paragraph
    + QStringLiteral("Non è quindi possibile fornire informazioni relative al tipo di carta di credito.");
// Expected for an empty field and for one holding only blanks or tabs.
const QString CardEmpty = QStringLiteral(
    "Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo.");

// Shared start of both valid VAT texts, so each valid row differs only in what comes after
// Paragraph.
const QString VatValid = QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.") + Paragraph;
QString vatOffice(const QString &office)
{
    return VatValid + QStringLiteral("E' stato rilasciato dall'Ufficio IVA del Comune di ") + office + QStringLiteral(".");
}
// A number that passes but whose office code is not in the table is still Valid; only the second
// sentence changes.
const QString VatUnknownOffice = VatValid
    + QStringLiteral("L'Ufficio IVA che lo ha rilasciato non è tra quelli conosciuti dal programma.");
const QString VatWrong = QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!") + Paragraph
    + QStringLiteral("Non è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato.");
// Expected for every length other than 11, the empty field included, whatever the characters.
const QString VatLength = QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
} // namespace

// QTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name without that suffix.
class TestIdentifierChecks : public QObject
{
    Q_OBJECT
private slots:
    void vc_data();
    void vc();
    void cardVerdict_data();
    void cardVerdict();
    void checkCF_data();
    void checkCF();
    void taxCodeVerdict_data();
    void taxCodeVerdict();
    void changeAlpha_lettersBecomeTwoDigits();
    void calculateDigits_data();
    void calculateDigits();
    void ibanVerdict_data();
    void ibanVerdict();
    void checkPIVA_data();
    void checkPIVA();
    void vatVerdict_data();
    void vatVerdict();
    void officeTable_holdsEveryRowOfTheList();
    void fieldRules_data();
    void fieldRules();
    void keyFilter_data();
    void keyFilter();
};

// --- Credit card ---------------------------------------------------------------

void TestIdentifierChecks::vc_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("result");

    // Worked on "42": the 2 counts as it is and the 4 is doubled to 8, giving 10, a multiple of
    // 10, so even two digits pass; every passing row beginning with 4 expects 2.
    QTest::newRow("visa 16") << "4111111111111111" << 2;
    QTest::newRow("visa 13") << "4222222222222" << 2;
    QTest::newRow("visa two digits") << "42" << 2;
    QTest::newRow("mastercard") << "5555555555554444" << 3;
    QTest::newRow("mastercard 2") << "5105105105105100" << 3;
    QTest::newRow("discover") << "6011111111111117" << 4;
    // Every passing row beginning with 3 expects 1, whatever its second digit, 32 included.
    QTest::newRow("amex 37") << "378282246310005" << 1;
    QTest::newRow("diners 30") << "30569309025904" << 1;
    QTest::newRow("jcb 35") << "3530111333300000" << 1;
    QTest::newRow("begins with 32") << "32000000000000003" << 1;
    // The same 0 that the failing rows below expect.
    QTest::newRow("luhn-valid beginning with 2") << "2221000000000009" << 0;
    QTest::newRow("luhn-valid beginning with 7") << "7000000000000005" << 5;
    // A passing number beginning with 1 expects -1, and one beginning with 0 expects -2.
    QTest::newRow("luhn-valid beginning with 1") << "10000000000008" << -1;
    QTest::newRow("luhn-valid beginning with 0") << "0000000000000000" << -2;
    // The correct number sums to 30 (eight 1s as they are, seven 1s doubled to 2, the 4 doubled to
    // 8); a last digit of 2 makes 31, which fails.
    QTest::newRow("wrong check digit") << "4111111111111112" << 0;
    // The 6, second from the right, is doubled to 12 and counted as 3, one more than the doubled 1
    // it replaces, so the sum becomes 31.
    QTest::newRow("neighbouring digits swapped") << "4111111111111161" << 0;
    // With no digits there is nothing to sum, and both rows expect 0, the failing value.
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("no digit at all") << "abc-" << 0;
    // "0" sums to 0, a multiple of 10, so it passes and gets the value for a leading 0; "5" sums
    // to 5 and fails.
    QTest::newRow("lone 0") << "0" << -2;
    QTest::newRow("lone 5") << "5" << 0;
    // Blanks and dashes are skipped, so this is judged as the 16-digit number above.
    QTest::newRow("blanks and dashes skipped") << "4111 1111-1111 1111" << 2;
    // The 2 counts as it is and the 4, in the 20th place from the right, is doubled to 8: total
    // 10.
    QTest::newRow("20 digits") << "40000000000000000002" << 2;
    // Only the first 20 digits count: the 20th is the check digit.
    QTest::newRow("21st digit ignored") << "400000000000000000027" << 2;
    // Over all 21 digits it passes (4 + 1 doubled to 2 + 4 = 10); over the first 20 the 1 stays 1
    // and the 4 is doubled to 8, total 9, so the 0 expected shows where the cut falls.
    QTest::newRow("right over 21, wrong over 20") << "400000000000000000014" << 0;
    // Characters past the 20th are never looked at: the blanks push the last digit
    // out, and the 16 digits before it are right on their own.
    QTest::newRow("blanks push a digit past 20") << "4111 1111 1111 1111 2" << 2;
}

void TestIdentifierChecks::vc()
{
    QFETCH(QString, number);
    QFETCH(int, result);
    // The exact value is compared, so a passing number's type code is checked here as well as the
    // pass or fail.
    QCOMPARE(Vc(number), result);
}

void TestIdentifierChecks::cardVerdict_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("text");

    QTest::newRow("visa") << "4111111111111111" << Outcome::Valid << cardValid("4111111111111111", "Visa");
    QTest::newRow("visa 42") << "42" << Outcome::Valid << cardValid("42", "Visa");
    QTest::newRow("mastercard") << "5555555555554444" << Outcome::Valid << cardValid("5555555555554444", "MasterCard");
    QTest::newRow("discover") << "6011111111111117" << Outcome::Valid << cardValid("6011111111111117", "Discover");
    // The 3 as it is, the 5 doubled to 10 and counted as 1, the 6 as it is: total 10.
    QTest::newRow("discover 65") << "65000000000000003" << Outcome::Valid << cardValid("65000000000000003", "Discover");
    QTest::newRow("amex 34") << "34000000000000" << Outcome::Valid << cardValid("34000000000000", "American Express");
    QTest::newRow("amex 37") << "378282246310005" << Outcome::Valid << cardValid("378282246310005", "American Express");
    QTest::newRow("amex 37 second") << "371449635398431" << Outcome::Valid << cardValid("371449635398431", "American Express");
    const QString diners = QStringLiteral("Diner's Club / Carte Blanche");
    QTest::newRow("diners 30") << "30569309025904" << Outcome::Valid << cardValid("30569309025904", diners);
    QTest::newRow("diners 36") << "360000000000004" << Outcome::Valid << cardValid("360000000000004", diners);
    QTest::newRow("diners 38") << "38520000023237" << Outcome::Valid << cardValid("38520000023237", diners);
    QTest::newRow("jcb 31") << "310000000000005" << Outcome::Valid << cardValid("310000000000005", "JCB");
    QTest::newRow("jcb 33") << "33000000000000001" << Outcome::Valid << cardValid("33000000000000001", "JCB");
    QTest::newRow("jcb 35") << "3530111333300000" << Outcome::Valid << cardValid("3530111333300000", "JCB");
    const QString validPrefix = QStringLiteral(" risulta valido.") + Paragraph;
    // Numbers beginning with 32 and 39 pass and stay Valid, but the second sentence is
    // CardUnknownType instead of a type name.
    QTest::newRow("32: valid, type unknown") << "32000000000000003" << Outcome::Valid
        << QStringLiteral("Il numero di carta di credito 32000000000000003") + validPrefix + CardUnknownType;
    QTest::newRow("39: valid, type unknown") << "39000000000000008" << Outcome::Valid
        << QStringLiteral("Il numero di carta di credito 39000000000000008") + validPrefix + CardUnknownType;
    // A number that passes the check but begins with 2, 7, 8, 9, 1 or 0 is judged Wrong, not Valid
    // with an unknown type.
    QTest::newRow("luhn-valid 2 is wrong") << "2221000000000009" << Outcome::Wrong << CardWrong;
    QTest::newRow("luhn-valid 7 is wrong") << "7000000000000005" << Outcome::Wrong << CardWrong;
    QTest::newRow("luhn-valid 8 is wrong") << "8000000000000003" << Outcome::Wrong << CardWrong;
    QTest::newRow("luhn-valid 9 is wrong") << "900000000000001" << Outcome::Wrong << CardWrong;
    QTest::newRow("luhn-valid 1 is wrong") << "10000000000008" << Outcome::Wrong << CardWrong;
    QTest::newRow("lone 0 is wrong") << "0" << Outcome::Wrong << CardWrong;
    QTest::newRow("wrong check digit") << "5555555555554445" << Outcome::Wrong << CardWrong;
    // All 21 digits are repeated in the message even though only the first 20 were judged.
    QTest::newRow("over 20 digits judged on 20") << "400000000000000000027" << Outcome::Valid
        << cardValid("400000000000000000027", "Visa");
    // Blanks around the field are dropped both for the check and in the repeated number.
    QTest::newRow("message repeats the trimmed text") << "  4111111111111111 " << Outcome::Valid
        << cardValid("4111111111111111", "Visa");
    QTest::newRow("empty") << "" << Outcome::Incomplete << CardEmpty;
    // Blanks and a tab count as empty, so the field is Incomplete rather than Wrong.
    QTest::newRow("blank") << "   \t" << Outcome::Incomplete << CardEmpty;
}

void TestIdentifierChecks::cardVerdict()
{
    QFETCH(QString, field);
    QFETCH(Outcome, outcome);
    QFETCH(QString, text);
    const CheckRules::Verdict verdict = CheckRules::verdict(Checker::Carta, field);
    QCOMPARE(verdict.outcome, outcome);
    QCOMPARE(verdict.text, text);
    // isWarning is expected to be true exactly when the outcome is Wrong or Incomplete.
    QCOMPARE(verdict.isWarning(), outcome != Outcome::Valid);
}

// --- Tax code ------------------------------------------------------------------

void TestIdentifierChecks::checkCF_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");

    // Worked: odd places R,S,R,8,T,0,5,2 are worth 8,12,8,19,14,1,13,5 = 80; even places
    // S,M,A,5,1,A,6 are worth 18,12,0,5,1,0,6 = 42; 122 mod 26 = 18, which is S.
    QTest::newRow("plain") << "RSSMRA85T10A562S" << true;
    QTest::newRow("wrong check character") << "RSSMRA85T10A562T" << false;
    QTest::newRow("woman") << "BNCGNN90A41F205C" << true;
    QTest::newRow("another") << "VRDLGU70C15H501G" << true;
    // The 2 in place 15 (odd, worth 5) becomes N (odd, worth 20): 122 + 15 = 137, and 137 mod 26 =
    // 7, which is H.
    QTest::newRow("omocodia, last digit") << "RSSMRA85T10A56NH" << true;
    QTest::newRow("omocodia, even place") << "RSSMRA85T10A5S2E" << true;
    QTest::newRow("omocodia, every digit") << "RSSMRAURTMLARSNL" << true;
    // The same substitution with the old S: the sum moved to 137, so S no longer matches.
    QTest::newRow("omocode with the plain check character") << "RSSMRA85T10A56NS" << false;
    // A digit counts as the letter A-J in its place, odd and even alike.
    QTest::newRow("digit in odd place") << "1SSMRA85T10A562K" << true;
    QTest::newRow("letter in its stead") << "BSSMRA85T10A562K" << true;
    QTest::newRow("digit in even place") << "R1SMRA85T10A562B" << true;
    // The seven characters between '9' and 'A' count 0.
    QTest::newRow("at sign in even place") << "RSSMRA85T10@562S" << true;
    QTest::newRow("colon in even place") << "RSSMRA85T10:562S" << true;
    // The 0 in place 11 was worth 1 at an odd place; '@' is worth 0, so 121 mod 26 = 17, which is
    // R.
    QTest::newRow("at sign in odd place") << "RSSMRA85T1@A562R" << true;
    QTest::newRow("question mark in odd place") << "RSSMRA85T1?A562R" << true;
    QTest::newRow("all seven") << "RSS:;<=>?@A562XI" << true;
    // Outside '0'-'Z' there is no value: never valid.
    QTest::newRow("blank inside") << "RSSMRA85T10A56 S" << false;
    QTest::newRow("hyphen inside") << "RSSMRA-5T10A562S" << false;
    // CheckCF alone rejects lower case; only the verdict, which upper-cases the field first,
    // accepts it.
    QTest::newRow("lower case") << "rssmra85t10a562s" << false;
    QTest::newRow("accented letter") << QStringLiteral("RSSMRÀ85T10A562S") << false;
    QTest::newRow("bracket just after Z") << "RSSMRA85T10[562S" << false;
    QTest::newRow("slash just before 0") << "RSSMRA85T10/562S" << false;
    QTest::newRow("character above 0xFF") << QStringLiteral("RSSMR€85T10A562S") << false;
    QTest::newRow("odd 16th character") << QStringLiteral("RSSMRA85T10A562é") << false;
    // Only exactly 16 characters can pass.
    QTest::newRow("15 characters") << "RSSMRA85T10A562" << false;
    QTest::newRow("17 characters") << "RSSMRA85T10A562SS" << false;
    QTest::newRow("empty") << "" << false;
}

void TestIdentifierChecks::checkCF()
{
    QFETCH(QString, code);
    QFETCH(bool, valid);
    QCOMPARE(CheckCF(code), valid);
}

void TestIdentifierChecks::taxCodeVerdict_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("text");

    const QString valid = QStringLiteral("Il codice fiscale digitato è VALIDO.");
    const QString wrong = QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO.");
    const QString length = QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
    QTest::newRow("valid") << "RSSMRA85T10A562S" << Outcome::Valid << valid;
    // The field is upper-cased before the check, so the lower-case row that CheckCF rejects is
    // Valid here.
    QTest::newRow("lower case judged as capitals") << "rssmra85t10a562s" << Outcome::Valid << valid;
    QTest::newRow("omocodia") << "RSSMRAURTMLARSNL" << Outcome::Valid << valid;
    QTest::newRow("wrong") << "RSSMRA85T10A562T" << Outcome::Wrong << wrong;
    QTest::newRow("out-of-range character") << "RSSMRA85T10A56 S" << Outcome::Wrong << wrong;
    // Upper-casing à gives À, still outside '0'-'Z', and the length is 16, so the answer is Wrong
    // rather than the length message.
    QTest::newRow("accented letter") << QStringLiteral("RSSMRà85T10A562S") << Outcome::Wrong << wrong;
    // Length is judged first: 15, 17 or no characters give the length message, not Wrong.
    QTest::newRow("15") << "RSSMRA85T10A562" << Outcome::Incomplete << length;
    QTest::newRow("17") << "RSSMRA85T10A562SX" << Outcome::Incomplete << length;
    QTest::newRow("empty") << "" << Outcome::Incomplete << length;
}

void TestIdentifierChecks::taxCodeVerdict()
{
    QFETCH(QString, field);
    QFETCH(Outcome, outcome);
    QFETCH(QString, text);
    const CheckRules::Verdict verdict = CheckRules::verdict(Checker::CodFisc, field);
    QCOMPARE(verdict.outcome, outcome);
    QCOMPARE(verdict.text, text);
}

// --- IBAN ----------------------------------------------------------------------

void TestIdentifierChecks::changeAlpha_lettersBecomeTwoDigits()
{
    // Only capitals change: A is 10, Z is 35, M is 22; digits, the lower-case b and the '-' are
    // copied as they are.
    QCOMPARE(ChangeAlpha(QStringLiteral("AZ09bM-")), QStringLiteral("103509b22-"));
    QCOMPARE(ChangeAlpha(QString()), QString());
}

void TestIdentifierChecks::calculateDigits_data()
{
    QTest::addColumn<QString>("iban");
    QTest::addColumn<int>("remainder");

    // Each valid IBAN leaves remainder 1 modulo 97; that value is what makes it valid.
    QTest::newRow("italy") << "IT60X0542811101000000123456" << 1;
    QTest::newRow("france") << "FR1420041010050500013M02606" << 1;
    QTest::newRow("germany") << "DE89370400440532013000" << 1;
    QTest::newRow("united kingdom") << "GB82WEST12345698765432" << 1;
    QTest::newRow("netherlands") << "NL91ABNA0417164300" << 1;
    QTest::newRow("spain") << "ES9121000418450200051332" << 1;
    // Lower case and a leading "IBAN", in either case, still give 1.
    QTest::newRow("lower case") << "it60x0542811101000000123456" << 1;
    QTest::newRow("IBAN in front") << "IBANIT60X0542811101000000123456" << 1;
    QTest::newRow("iban in lower case") << "ibanGB82WEST12345698765432" << 1;
    // The last account digit ends up six digits from the right of the rearranged number (after
    // "182960" from IT60), so +1 there adds 10^6, and 10^6 mod 97 = 27: 1 + 27 = 28.
    QTest::newRow("last digit changed") << "IT60X0542811101000000123457" << 28;
    // The check digits become the last two digits of the rearranged number, so raising them by one
    // moves the remainder from 1 to 2.
    QTest::newRow("check digits changed") << "IT61X0542811101000000123456" << 2;
    QTest::newRow("one digit missing") << "IT60X054281110100000012345" << 68;
    // Fewer than nine digits are taken whole.
    QTest::newRow("short") << "1234512345" << 86; // rearranged "5123451234"
    // An empty string gives 0, which is not 1, so it can never pass.
    QTest::newRow("empty") << "" << 0;
    // Anything but the digits 0-9 in a chunk: 0.
    QTest::newRow("dot") << "IT60X0542811101000000123.56" << 0;
    QTest::newRow("slash") << "IT60X05428/1101000000123456" << 0;
    QTest::newRow("plus sign") << "IT60X0542811101000000+23456" << 0;
    QTest::newRow("minus sign") << "IT60X-542811101000000123456" << 0;
    QTest::newRow("blank") << "IT60X0542811101000 00123456" << 0;
    QTest::newRow("accented letter") << QStringLiteral("IT60È0542811101000000123456") << 0;
    // U+0666 is a digit to Unicode but not one of 0-9, so it too gives 0.
    QTest::newRow("arabic-indic digit") << QStringLiteral("IT60X054281110100000012345\u0666") << 0;
}

void TestIdentifierChecks::calculateDigits()
{
    QFETCH(QString, iban);
    QFETCH(int, remainder);
    QCOMPARE(CalculateDigits(iban), remainder);
}

void TestIdentifierChecks::ibanVerdict_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("text");

    const QString valid = QStringLiteral("L'IBAN digitato è VALIDO.");
    const QString wrong = QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!");
    const QString length = QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");
    QTest::newRow("italy") << "IT60X0542811101000000123456" << Outcome::Valid << valid;
    QTest::newRow("france") << "FR1420041010050500013M02606" << Outcome::Valid << valid;
    QTest::newRow("lower case") << "it60x0542811101000000123456" << Outcome::Valid << valid;
    // Blanks count toward the 27: 22 characters plus 5 blanks; they are then dropped before the
    // remainder is worked out.
    QTest::newRow("united kingdom in groups") << "GB82 WEST 1234 5698 7654 32" << Outcome::Valid << valid;
    QTest::newRow("germany in groups") << "DE89 3704 0044 0532 0130 00" << Outcome::Valid << valid;
    // "IBAN " adds 5 characters to the 22 of the number, making 27.
    QTest::newRow("IBAN inside") << "IBAN GB82WEST12345698765432" << Outcome::Valid << valid;
    // The field is trimmed before its length is counted, so the surrounding blanks do not push it
    // past 27.
    QTest::newRow("trimmed first") << "  IT60X0542811101000000123456 " << Outcome::Valid << valid;
    QTest::newRow("wrong digit") << "IT60X0542811101000000123457" << Outcome::Wrong << wrong;
    QTest::newRow("wrong in groups") << "GB82 WEST 1234 5698 7654 33" << Outcome::Wrong << wrong;
    QTest::newRow("dot") << "IT60X0542811101000000123.56" << Outcome::Wrong << wrong;
    QTest::newRow("sign") << "IT60X0542811101000000+23456" << Outcome::Wrong << wrong;
    // A tab is not dropped like a blank, so it stays in a chunk, the remainder is 0 and the answer
    // is Wrong.
    QTest::newRow("tab inside") << "GB82\tWEST 1234 5698 7654 32" << Outcome::Wrong << wrong;
    // 27 characters plus 6 blanks is 33, so grouping an Italian IBAN gives the length message.
    QTest::newRow("italy in groups is too long") << "IT60 X054 2811 1010 0000 0123 456" << Outcome::Incomplete << length;
    // A correct 22-character IBAN still gets the length message: only 27 characters are accepted.
    QTest::newRow("united kingdom without blanks") << "GB82WEST12345698765432" << Outcome::Incomplete << length;
    QTest::newRow("26") << "IT60X054281110100000012345" << Outcome::Incomplete << length;
    QTest::newRow("empty") << "" << Outcome::Incomplete << length;
}

void TestIdentifierChecks::ibanVerdict()
{
    QFETCH(QString, field);
    QFETCH(Outcome, outcome);
    QFETCH(QString, text);
    const CheckRules::Verdict verdict = CheckRules::verdict(Checker::Iban, field);
    QCOMPARE(verdict.outcome, outcome);
    QCOMPARE(verdict.text, text);
}

// --- VAT number ----------------------------------------------------------------

void TestIdentifierChecks::checkPIVA_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("valid");

    // Odd places 0,7,3,1,1 sum to 12; even places 0,4,1,0,5 doubled give 0,8,2,0,10→1, sum 11; 23
    // leaves 3 to the next ten, but (10 − 3) gives the check digit 7.
    QTest::newRow("known") << "00743110157" << true;
    QTest::newRow("office 001") << "12345670017" << true;
    QTest::newRow("check digit 0") << "12345070150" << true;
    // Odd places 9,7,5,8,4 give 33; even places 8,6,0,0,8 doubled give 7,3,0,0,7 = 17; 50 is a
    // multiple of ten, so the check digit is 0.
    QTest::newRow("check digit 0, sum 50") << "98765080480" << true;
    // Odd places give 45; four even 9s doubled give 9 each and the 0 gives 0, 36 in all; 81 needs
    // 9.
    QTest::newRow("all nines") << "99999990999" << true;
    QTest::newRow("wrong check digit") << "00743110158" << false;
    // Odd places now give 5 and even places 16 (7 doubled to 5, 8, 2, 0, 1); 21 calls for a 9, not
    // a 7.
    QTest::newRow("neighbours swapped") << "07043110157" << false;
    QTest::newRow("10 digits") << "0074311015" << false;
    QTest::newRow("12 digits") << "007431101570" << false;
    QTest::newRow("letter") << "0074311015A" << false;
    // CheckPIVA does not trim: a leading blank fails even though the length is 11.
    QTest::newRow("blank") << " 0743110157" << false;
    QTest::newRow("empty") << "" << false;
}

void TestIdentifierChecks::checkPIVA()
{
    QFETCH(QString, number);
    QFETCH(bool, valid);
    QCOMPARE(CheckPIVA(number), valid);
}

void TestIdentifierChecks::vatVerdict_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("text");

    // The office code is the 8th to 10th digit: 1234567 001 7 gives 001.
    QTest::newRow("001 Torino") << "12345670017" << Outcome::Valid << vatOffice("Torino");
    QTest::newRow("015 Milano 1") << "00743110157" << Outcome::Valid << vatOffice("Milano 1");
    QTest::newRow("040 accented") << "12345670405" << Outcome::Valid << vatOffice(QStringLiteral("Forlì"));
    QTest::newRow("096 with brackets") << "12345670967" << Outcome::Valid << vatOffice("Monza (Milano 2)");
    QTest::newRow("101") << "12345671015" << Outcome::Valid << vatOffice("Bologna 2");
    QTest::newRow("102") << "12345671023" << Outcome::Valid << vatOffice("Napoli 2");
    // Codes 120 and 121 name the same offices as 101 and 102.
    QTest::newRow("120 as 101") << "12345671205" << Outcome::Valid << vatOffice("Bologna 2");
    QTest::newRow("121 as 102") << "12345671213" << Outcome::Valid << vatOffice("Napoli 2");
    QTest::newRow("check digit 0") << "98765080480" << Outcome::Valid << vatOffice("Firenze 1");
    // Codes outside the table, such as 000, 103, 119, 122 and 999, still give Valid, with
    // VatUnknownOffice as the second part.
    QTest::newRow("000 unknown") << "12345670009" << Outcome::Valid << VatUnknownOffice;
    QTest::newRow("103 unknown") << "12345671031" << Outcome::Valid << VatUnknownOffice;
    QTest::newRow("119 unknown") << "12345671197" << Outcome::Valid << VatUnknownOffice;
    QTest::newRow("122 unknown") << "12345671221" << Outcome::Valid << VatUnknownOffice;
    QTest::newRow("999 unknown") << "12345679992" << Outcome::Valid << VatUnknownOffice;
    QTest::newRow("wrong check digit") << "12345670018" << Outcome::Wrong << VatWrong;
    // Eleven characters with a letter are judged Wrong; only a length other than 11 gives the
    // length message.
    QTest::newRow("pasted letter") << "1234567001A" << Outcome::Wrong << VatWrong;
    QTest::newRow("10") << "1234567001" << Outcome::Incomplete << VatLength;
    QTest::newRow("12 pasted") << "123456700170" << Outcome::Incomplete << VatLength;
    QTest::newRow("empty") << "" << Outcome::Incomplete << VatLength;
}

void TestIdentifierChecks::vatVerdict()
{
    QFETCH(QString, field);
    QFETCH(Outcome, outcome);
    QFETCH(QString, text);
    const CheckRules::Verdict verdict = CheckRules::verdict(Checker::PartitaIva, field);
    QCOMPARE(verdict.outcome, outcome);
    QCOMPARE(verdict.text, text);
}

void TestIdentifierChecks::officeTable_holdsEveryRowOfTheList()
{
    const QList<Office> &table = OfficeCodeTable();
    // 102 numbered rows plus 120 and 121.
    QCOMPARE(table.size(), 104);
    QStringList codes;
    for (const Office &office : table)
        codes << office.code;
    QStringList expected;
    for (int n = 1; n <= 102; ++n)
        expected << QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    expected << QStringLiteral("120") << QStringLiteral("121");
    // The whole list is compared, so the order of the rows, not only their number, is checked.
    QCOMPARE(codes, expected);

    // A sample from every column of the list, with its exact spelling.
    const QList<QPair<QString, QString>> samples = {
        {"001", "Torino"}, {"007", "Aosta"}, {"010", "Genova 1"}, {"026", "Treviso"},
        {"027", "Venezia"}, {"035", "Reggio Emilia"}, {"044", "Ascoli Piceno"}, {"045", "Massa Carrara"},
        {"052", "Siena"}, {"053", "Grosseto"}, {"058", "Roma 1"}, {"066", "Aquila"}, {"078", "Cosenza"},
        {"079", "Catanzaro"}, {"080", "Reggio Calabria"}, {"097", "Prato (Firenze 2)"},
        {"099", "Chiavari (Genova 2)"}, {"100", "Roma 2"},
    };
    // The names must match exactly, spaces and brackets included.
    for (const auto &[code, name] : samples)
        QCOMPARE(officeName(code), name);
    QCOMPARE(officeName(QStringLiteral("040")), QStringLiteral("Forlì"));
    // An unknown code gives an empty name, and so does "1", which is not zero-padded to three
    // digits.
    QVERIFY(officeName(QStringLiteral("103")).isEmpty());
    QVERIFY(officeName(QStringLiteral("1")).isEmpty());
}

// --- The fields ----------------------------------------------------------------

void TestIdentifierChecks::fieldRules_data()
{
    QTest::addColumn<Checker>("checker");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("afterKeyUp");
    QTest::addColumn<QString>("onExit");

    const QString digits31 = QStringLiteral("4111111111111111111111111111112");
    // After a key the card field is trimmed; on leaving it, the text is left as typed.
    QTest::newRow("card trimmed") << Checker::Carta << " 4111\t" << "4111" << " 4111\t";
    // Thirty digits are kept both after a key and on leaving; the 31st is cut.
    QTest::newRow("card 31 digits") << Checker::Carta << digits31 << digits31.left(30) << digits31.left(30);
    // After a key the tax code is trimmed and upper-cased; on leaving it is only trimmed, so lower
    // case stays.
    QTest::newRow("tax code upper-cased") << Checker::CodFisc << "rssmra85t10a562s " << "RSSMRA85T10A562S"
                                          << "rssmra85t10a562s";
    // Only the ASCII letter b becomes a capital; the à keeps its case.
    QTest::newRow("tax code accents keep case") << Checker::CodFisc << QStringLiteral("àb") << QStringLiteral("àB")
                                                << QStringLiteral("àb");
    QTest::newRow("tax code 17") << Checker::CodFisc << "RSSMRA85T10A562SX" << "RSSMRA85T10A562S" << "RSSMRA85T10A562S";
    // The IBAN is cut at 27 characters, blanks included; only the key step upper-cases it.
    QTest::newRow("iban in groups cut at 27") << Checker::Iban << "it60 x054 2811 1010 0000 0123 456"
                                              << "IT60 X054 2811 1010 0000 01" << "it60 x054 2811 1010 0000 01";
    // The VAT field is never trimmed, by either step.
    QTest::newRow("vat not trimmed") << Checker::PartitaIva << " 123 " << " 123 " << " 123 ";
    // The VAT field is cut to 11 characters at both steps.
    QTest::newRow("vat 12") << Checker::PartitaIva << "123456789012" << "12345678901" << "12345678901";
}

void TestIdentifierChecks::fieldRules()
{
    QFETCH(Checker, checker);
    QFETCH(QString, text);
    QFETCH(QString, afterKeyUp);
    QFETCH(QString, onExit);
    QCOMPARE(CheckRules::afterKeyUp(checker, text), afterKeyUp);
    QCOMPARE(CheckRules::onExit(checker, text), onExit);
}

void TestIdentifierChecks::keyFilter_data()
{
    QTest::addColumn<Checker>("checker");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("reaches");

    // The card and VAT fields let through digits and the keys that edit or move, and stop
    // everything else.
    for (Checker digitsOnly : {Checker::Carta, Checker::PartitaIva}) {
        const QByteArray name = digitsOnly == Checker::Carta ? "card " : "vat ";
        QTest::newRow(name + "digit") << digitsOnly << int(Qt::Key_7) << "7" << true;
        QTest::newRow(name + "keypad digit") << digitsOnly << int(Qt::Key_0) << "0" << true;
        QTest::newRow(name + "letter") << digitsOnly << int(Qt::Key_A) << "a" << false;
        QTest::newRow(name + "blank") << digitsOnly << int(Qt::Key_Space) << " " << false;
        QTest::newRow(name + "minus") << digitsOnly << int(Qt::Key_Minus) << "-" << false;
        // Backspace, Delete, Left, Right and Tab reach the field; Home does not.
        QTest::newRow(name + "backspace") << digitsOnly << int(Qt::Key_Backspace) << "\b" << true;
        QTest::newRow(name + "delete") << digitsOnly << int(Qt::Key_Delete) << "" << true;
        QTest::newRow(name + "left") << digitsOnly << int(Qt::Key_Left) << "" << true;
        QTest::newRow(name + "right") << digitsOnly << int(Qt::Key_Right) << "" << true;
        QTest::newRow(name + "home") << digitsOnly << int(Qt::Key_Home) << "" << false;
        QTest::newRow(name + "tab") << digitsOnly << int(Qt::Key_Tab) << "\t" << true;
    }
    // In the tax code and IBAN fields every key tried here reaches the field, Home included.
    for (Checker any : {Checker::CodFisc, Checker::Iban}) {
        const QByteArray name = any == Checker::CodFisc ? "tax code " : "iban ";
        QTest::newRow(name + "letter") << any << int(Qt::Key_A) << "a" << true;
        QTest::newRow(name + "blank") << any << int(Qt::Key_Space) << " " << true;
        QTest::newRow(name + "minus") << any << int(Qt::Key_Minus) << "-" << true;
        QTest::newRow(name + "home") << any << int(Qt::Key_Home) << "" << true;
    }
}

void TestIdentifierChecks::keyFilter()
{
    QFETCH(Checker, checker);
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(bool, reaches);
    QCOMPARE(CheckRules::keyReachesField(checker, key, typed), reaches);
}

// Builds a main that runs the tests with a QCoreApplication and no GUI; the .moc include below is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestIdentifierChecks)
#include "tst_identifierchecks.moc"
