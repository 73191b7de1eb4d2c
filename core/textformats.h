#pragma once

#include <QDate>
#include <QString>

// The program's fixed text formats. They never depend on the machine's locale:
// dates are day/month/four-digit year with '/', amounts use ',' (see textrules.h).
namespace TextFormats {

inline constexpr QChar DecimalSeparator = QLatin1Char(',');
inline constexpr QChar DateSeparator = QLatin1Char('/');

// "dd/mm/yyyy"
QString formatDate(const QDate &date);
// Reads "dd/mm/yyyy"; an invalid QDate when the text is not such a date.
QDate parseDate(const QString &text);

// Trimming as the program means it: every leading and trailing character whose
// code is 32 or below goes (blanks and control characters).
QString trimmed(const QString &text);
// Upper-cases only a-z; accented letters keep their case.
QString upperAscii(const QString &text);
// Removes every control character (code below 32, and 127), so that a value can
// never start a new line in a text file.
QString withoutControlCharacters(const QString &text);

} // namespace TextFormats
