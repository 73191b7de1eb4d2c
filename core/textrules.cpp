/*
 * Converts amount, count and time texts to and from numbers, with ',' before the decimals whatever
 * the locale. readDecimal validates a text by hand and passes a C-notation copy to strtod.
 * writeDecimal prints 15 significant digits with snprintf and rebuilds them in the program's form.
 * FixMoneyText chains readDecimal, Rounder and writeDecimal, then pads to two decimals.
 * TimeStrToSec and TimeDiff rest on readWhole, and each reader reports a bad text by throwing
 * ConversionError.
 */
#include "core/textrules.h"

#include "core/textformats.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace TextRules {

QString LeftStr(const QString &s, quint16 count)
{
    return s.left(count);
}

QString MidStr(const QString &s, quint16 start, quint16 count)
{
    // A start of 0 counts as 1, and a start past the end gives an empty text: MidStr("abc", 0, 2)
    // is "ab", and MidStr("abc", 4, 1) is empty.
    if (start < 1)
        start = 1;
    if (start > s.size())
        return {};
    return s.mid(start - 1, count);
}

bool IsStrANumber(const QString &s)
{
    for (const QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

double Rounder(double x, int decimals)
{
    long double factor = 1;
    for (int i = 0; i < decimals; ++i)
        factor *= 10;
    // trunc moves toward zero, so for a negative x the half goes up as well: Rounder(-2.5, 0) is
    // trunc(-2.0), which is -2.
    const long double shifted = static_cast<long double>(x) * factor + 0.5L;
    return static_cast<double>(std::trunc(shifted) / factor);
}

double readDecimal(const QString &text)
{
    // Only the space counts as a blank here.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;

    std::string plain; // the number in C notation, for strtod
    qsizetype i = begin;
    // at() returns a null QChar past the trimmed end, and a null QChar matches none of the tests
    // below, so the scanner never reads out of range.
    auto at = [&](qsizetype k) { return k < end ? text.at(k) : QChar(); };
    auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };

    if (at(i) == QLatin1Char('+') || at(i) == QLatin1Char('-'))
        plain += char(text.at(i++).unicode());
    bool digits = false;
    bool comma = false;
    while (isDigit(at(i))) {
        plain += char(text.at(i++).unicode());
        digits = true;
    }
    // Only ',' is a decimal point. It becomes '.' for strtod, while a '.' in the text stops the
    // scan and is refused by the end check.
    if (at(i) == QLatin1Char(',')) {
        comma = true;
        plain += '.';
        ++i;
        while (isDigit(at(i))) {
            plain += char(text.at(i++).unicode());
            digits = true;
        }
    }
    if (!digits && !comma)
        throw ConversionError(text);
    // An exponent needs at least one digit: "1E" and "1E+" throw.
    if (at(i) == QLatin1Char('E') || at(i) == QLatin1Char('e')) {
        plain += 'e';
        ++i;
        if (at(i) == QLatin1Char('+') || at(i) == QLatin1Char('-'))
            plain += char(text.at(i++).unicode());
        if (!isDigit(at(i)))
            throw ConversionError(text);
        while (isDigit(at(i)))
            plain += char(text.at(i++).unicode());
    }
    // Any character left over refuses the whole text, such as the '.' in "1.000" or a blank
    // between sign and digits.
    if (i != end)
        throw ConversionError(text);
    // "," alone (signed or with an exponent) is zero; strtod would not read it.
    if (!digits)
        return 0.0;
    // strtod reads "5." and ".5" as wanted; the C locale's '.' is used internally only.
    const double value = std::strtod(plain.c_str(), nullptr);
    // Beyond the range of a double there is no number to hold: "1E400" is refused
    // like any other text that is not a number.
    if (!std::isfinite(value))
        throw ConversionError(text);
    return value;
}

QString writeDecimal(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    char buffer[40];
    // %.14e gives one digit before the point and fourteen after: 1234.5 gives
    // "1.23450000000000e+03", and the digits and exponent are then taken apart.
    std::snprintf(buffer, sizeof buffer, "%.14e", value); // 15 significant digits
    const std::string s(buffer);
    const bool negative = s[0] == '-';
    const std::size_t ePos = s.find('e');
    std::string digits;
    for (std::size_t k = negative ? 1 : 0; k < ePos; ++k) {
        if (s[k] != '.')
            digits += s[k];
    }
    const int exponent = std::stoi(s.substr(ePos + 1));
    // Trailing zeros go, so 1234.5 keeps the digits "12345" with exponent 3, and the last branch
    // below writes "1234,5".
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    // The form follows the value as rounded to 15 digits: 999999999999999.9 is
    // 1E15, and a value that rounds up to 0.00001 is written plainly.
    std::string out = negative ? "-" : "";
    // Traced: 1e15 has digits "1" and exponent 15 and is written "1E15"; 0.05 has exponent -2 and
    // is written "0,05"; 0.00001 has exponent -5 and is still written plainly as "0,00001".
    if (exponent >= 15 || exponent < -5) {
        out += digits[0];
        if (digits.size() > 1) {
            // Appended piece by piece: g++ 12 warns falsely on "," + string at -O2.
            out += ',';
            out += digits.substr(1);
        }
        out += 'E';
        out += std::to_string(exponent);
    } else if (exponent < 0) {
        out += "0,";
        out += std::string(-exponent - 1, '0');
        out += digits;
    } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
        out += digits + std::string(exponent + 1 - digits.size(), '0');
    } else {
        out += digits.substr(0, exponent + 1);
        out += ',';
        out += digits.substr(exponent + 1);
    }
    return QString::fromLatin1(out);
}

int readWhole(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        negative = text.at(i++) == QLatin1Char('-');
    if (i == text.size())
        throw ConversionError(text);
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Blanks are skipped only at the start: a blank after the digits fails this test and
        // throws.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw ConversionError(text);
        magnitude = magnitude * 10 + (c.unicode() - '0');
        // Magnitudes up to INT_MAX + 1 pass this check because only the negative side can hold
        // that value: "-2147483648" is read, while "2147483648" is refused by the check below.
        if (magnitude > qint64(std::numeric_limits<int>::max()) + 1)
            throw ConversionError(text);
    }
    const qint64 value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max())
        throw ConversionError(text);
    return static_cast<int>(value);
}

QString FixMoneyText(const QString &fieldText, int decimals)
{
    QString text = fieldText;
    // A blank field skips conversion and is only padded: "" gives ",00".
    if (!TextFormats::trimmed(text).isEmpty())
        text = writeDecimal(Rounder(readDecimal(text), decimals));
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    // "10" has no ',' and gets ",00"; "13,3" has one digit after the comma and gets "0". An
    // exponent text such as "1,5E20" meets neither test and stays as written.
    if (!text.contains(QLatin1Char(',')))
        text += QStringLiteral(",00");
    else if (text.size() >= 2 && text.at(text.size() - 2) == QLatin1Char(',') && isDigit(text.back()))
        text += QLatin1Char('0');
    return text;
}

int TimeStrToSec(const QString &s)
{
    const qsizetype first = s.indexOf(QLatin1Char(':'));
    const qsizetype second = first < 0 ? -1 : s.indexOf(QLatin1Char(':'), first + 1);
    if (second < 0)
        throw ConversionError(s);
    // The pieces are read as whole numbers and need not have two digits: "1:2:3" gives 3723.
    const qint64 hours = readWhole(s.left(first));
    const qint64 minutes = readWhole(s.mid(first + 1, second - first - 1));
    const qint64 seconds = readWhole(s.mid(second + 1));
    // Only two-digit times come here; absurd pieces wrap to 32 bits instead of
    // overflowing.
    return static_cast<int>(static_cast<quint32>(hours * 3600 + minutes * 60 + seconds));
}

int TimeDiff(const QString &a, const QString &b)
{
    // The difference is taken in 64 bits before its sign is dropped: "10:00:00" and "09:30:00"
    // give 1800 in either order.
    const qint64 difference = qint64(TimeStrToSec(a)) - TimeStrToSec(b);
    return static_cast<int>(static_cast<quint32>(difference < 0 ? -difference : difference));
}

} // namespace TextRules
