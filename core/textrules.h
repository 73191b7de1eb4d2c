#pragma once

#include <QString>

#include <cmath>
#include <stdexcept>

// The text forms of amounts, times and counts, and the small routines every
// window applies to them. Amounts are text with ',' before the decimals; no
// conversion reads or writes a thousands separator.

// A text is not the number the routine expects.
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const QString &text)
        : std::runtime_error(("'" + text + "' non è un numero valido").toStdString()) {}
};

namespace TextRules {

QString LeftStr(const QString &s, quint16 count);
// Positions count from 1.
QString MidStr(const QString &s, quint16 start, quint16 count);

// True when every character is a digit 0-9; the empty text is true as well.
bool IsStrANumber(const QString &s);

// Rounds half up to `decimals` places (none when 0 or negative): the integer part
// of x * 10^d + 0.5, divided by 10^d, with the product and sum in extended
// precision. A double just below a half rounds down: 1.115 gives 1.11.
double Rounder(double x, int decimals);

// Reads a decimal number text: optional blanks around, optional sign, digits with
// an optional ',' and decimals, optional exponent. Throws ConversionError.
double readDecimal(const QString &text);
// The shortest decimal text of a value (15 significant digits, ',' before the
// decimals, none when whole; exponent form from 10^15 and below 0.00001).
QString writeDecimal(double value);
// The largest magnitude whose written form reads back. Its 15 digits,
// 1,79769313486231E308, are a number; the next doubles up to the largest one are
// written 1,79769313486232E308, which is past every double and no number.
constexpr double LargestWritable = 1.797693134862315e308;
// True when writeDecimal(value) gives a text that readDecimal reads: a sum or a
// total that would not must be refused before it is written. One comparison, so
// that a scan can ask it of every record.
inline bool writesBack(double value)
{
    return std::fabs(value) <= LargestWritable; // false for NaN too
}
// Reads a whole number: optional leading blanks, optional sign, digits.
int readWhole(const QString &text);

// Makes a field's text a money text: rounded to `decimals` places and given at
// least two decimals ("10" -> "10,00", "13,3" -> "13,30"). Throws ConversionError.
QString FixMoneyText(const QString &fieldText, int decimals);

// Seconds since midnight of a "hh:mm:ss" text. Throws ConversionError.
int TimeStrToSec(const QString &s);
// The absolute difference of two time-of-day texts, in seconds.
int TimeDiff(const QString &a, const QString &b);

} // namespace TextRules
