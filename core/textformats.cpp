/*
 * Fixed-format date and text helpers that ignore the machine's locale: dates go to and from
 * dd/mm/yyyy by character position, and the text helpers filter characters by their code alone.
 */
#include "core/textformats.h"

namespace TextFormats {

QString formatDate(const QDate &date)
{
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QDate parseDate(const QString &text)
{
    const QString t = trimmed(text);
    // The position checks come first: "1/2/2024" is refused for its length instead of being read
    // as a date.
    if (t.size() != 10 || t.at(2) != DateSeparator || t.at(5) != DateSeparator)
        return {};
    bool okDay = false, okMonth = false, okYear = false;
    const int day = t.mid(0, 2).toInt(&okDay);
    const int month = t.mid(3, 2).toInt(&okMonth);
    const int year = t.mid(6, 4).toInt(&okYear);
    if (!okDay || !okMonth || !okYear)
        return {};
    // QDate itself rejects impossible days, so "31/02/2024" gives an invalid date.
    return QDate(year, month, day);
}

QString trimmed(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Code 32 or below covers the blank and every C0 control, but not 127 and not the non-breaking
    // space.
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

QString upperAscii(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return result;
}

QString withoutControlCharacters(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 32 && c.unicode() != 127)
            result += c;
    }
    return result;
}

} // namespace TextFormats
