#pragma once

#include <QList>
#include <QString>

// The four identifier checks of the desk: a credit card number, an Italian tax
// code, an IBAN and an Italian VAT number. Plain text in, plain answer out; they
// never fail and never keep or write what they are given (a card number in
// particular goes nowhere but the answer on screen).
//
// They follow the program's own rules, which differ here and there from the
// public standards; the differences are kept on purpose and noted at each one.
namespace IdentifierChecks {

// --- Credit card -----------------------------------------------------------------

// The card check. Only the first 20 characters of the text are looked at, and of
// those only the digits 0-9 (anything else is skipped). The last digit must be the
// Luhn check digit of the digits before it. Returns 0 when it is not (or when there
// is no digit at all); otherwise the first digit minus 2, so 1 for a first digit 3,
// 2 for 4, 3 for 5, 4 for 6, and 0, -2, -1, 5, 6, 7 for 2, 0, 1, 7, 8, 9.
int Vc(const QString &number);

// The card family named for a check result `vc` and the trimmed field text: for a
// result of 1 its first two characters choose among Diner's Club / Carte Blanche
// (30, 36, 38), American Express (34, 37) and JCB (31, 33, 35). Empty when the
// result names no family.
QString cardType(int vc, const QString &trimmedText);

// --- Tax code --------------------------------------------------------------------

// True when the text is 16 characters long and its 16th character is the check
// character of the first 15. Each of the first 15 takes its value from the odd- or
// even-position table; a digit counts as the letter A-J in its place, and the seven
// characters between '9' and 'A' (":;<=>?@") count 0. A character outside '0'-'Z'
// among the first 15 (a blank, a lower-case or accented letter, ...) has no value:
// the code is then not valid. Any other length is not valid either.
bool CheckCF(const QString &code);

// --- IBAN ------------------------------------------------------------------------

// Every capital letter A-Z replaced by its two-digit number (A "10" ... Z "35").
QString ChangeAlpha(const QString &text);

// The remainder modulo 97 of the IBAN's digit form: upper-cased (a-z only), its
// first "IBAN" dropped, the first four characters moved to the end, letters made
// numbers. The remainder is taken in chunks of at most nine digits, so no number
// wider than 32 bits is ever needed. A chunk is read as plain decimal digits only:
// a sign, a blank, a dot or any other character makes the result 0, as does an
// empty text.
int CalculateDigits(const QString &iban);

// True when the text, without any of its blanks, leaves the remainder 1.
bool CheckIBAN(const QString &iban);

// --- VAT number ------------------------------------------------------------------

// True when the text is exactly 11 digits 0-9 and the 11th is the check digit of
// the first ten (odd places count as they are, even places as the digit sum of
// twice the digit).
bool CheckPIVA(const QString &number);

struct Office
{
    QString code; // three digits, compared exactly
    QString name;
};

// The VAT offices the program knows: 001 to 102 one after the other, then 120 and
// 121, which name the same offices as 101 and 102.
const QList<Office> &OfficeCodeTable();

// The name of office `code` (digits 8 to 10 of a VAT number); empty when the
// table does not hold it.
QString officeName(const QString &code);

} // namespace IdentifierChecks
