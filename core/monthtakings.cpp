#include "core/monthtakings.h"

#include "core/archivelines.h"
#include "core/programerror.h"
#include "core/textformats.h"
#include "core/textrules.h"

#include <cmath>

namespace {

constexpr int DateCapacity = RecordLayout::Data.capacity;

bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

namespace MonthTakingsDetail {

int monthOf(const char *date, int length, const char *year)
{
    int begin = 0;
    int end = length;
    while (begin < end && isBlank(date[begin]))
        ++begin;
    while (end > begin && isBlank(date[end - 1]))
        --end;
    // The trimmed date followed by ten blanks: the month sits at positions 4-5 and
    // the year at 7-10 (from 1). Both must be exactly their digits: a blank there
    // belongs to the padding and never matches.
    char padded[DateCapacity + 10];
    int n = 0;
    for (int i = begin; i < end && n < DateCapacity; ++i)
        padded[n++] = date[i];
    while (n < DateCapacity + 10)
        padded[n++] = ' ';
    for (int i = 0; i < 4; ++i) {
        if (padded[6 + i] != year[i])
            return 0;
    }
    if (!isDigit(padded[3]) || !isDigit(padded[4]))
        return 0;
    const int month = (padded[3] - '0') * 10 + (padded[4] - '0');
    return month >= 1 && month <= 12 ? month : 0;
}

bool readAmount(const char *text, int length, double &value)
{
    // The common shape ("12,50", blanks around) is read here; a whole number over
    // 15 digits, an exponent or anything odd goes to the general rule. With at most
    // 15 digits both the digits and the power of ten are exact doubles, so one
    // division gives the correctly rounded value, as the general rule does.
    int i = 0;
    int end = length;
    while (i < end && text[i] == ' ')
        ++i;
    while (end > i && text[end - 1] == ' ')
        --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    quint64 digits = 0;
    int count = 0;
    int decimals = 0;
    bool comma = false;
    for (; i < end; ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            digits = digits * 10 + quint64(c - '0');
            ++count;
            if (comma)
                ++decimals;
        } else if (c == ',' && !comma) {
            comma = true;
        } else {
            break;
        }
    }
    if (i == end && count > 0 && count <= 15) {
        static constexpr double Powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double magnitude = double(digits) / Powers[decimals];
        value = negative ? -magnitude : magnitude;
        return true;
    }
    try {
        value = TextRules::readDecimal(QString::fromLatin1(text, length));
    } catch (const ConversionError &) {
        return false;
    }
    // "1E400" reads as infinity: no amount a desk could take.
    return std::isfinite(value);
}

} // namespace MonthTakingsDetail

const QStringList &MonthTakings::monthNames()
{
    static const QStringList names = {
        QStringLiteral("Gennaio"), QStringLiteral("Febbraio"), QStringLiteral("Marzo"),
        QStringLiteral("Aprile"), QStringLiteral("Maggio"), QStringLiteral("Giugno"),
        QStringLiteral("Luglio"), QStringLiteral("Agosto"), QStringLiteral("Settembre"),
        QStringLiteral("Ottobre"), QStringLiteral("Novembre"), QStringLiteral("Dicembre"),
    };
    return names;
}

MonthTakings MonthTakings::fromArchive(const QString &path, const QString &year)
{
    const QByteArray yearBytes = year.toLatin1();
    if (yearBytes.size() != 4)
        throw ProgramError(QStringLiteral("Anno non valido: %1").arg(year));

    MonthTakings result;
    std::array<double, 12> sums{};
    // The archive's own scan: the open step of every archive operation (a missing
    // file is created empty), then the records in large blocks.
    ArchiveScan::forEachRecord(path, [&](const char *record, int) {
        const std::string_view date = ArchiveLines::rawField(record, RecordLayout::Data);
        const int month = MonthTakingsDetail::monthOf(date.data(), int(date.size()), yearBytes.constData());
        if (month == 0)
            return;
        const std::string_view amountText = ArchiveLines::rawField(record, RecordLayout::Totale);
        double amount = 0;
        // An amount that would take the month's sum where its text is no number
        // (past every double, as "1E308" twice, or so close to the largest one that
        // its 15 digits round beyond it) counts as an unreadable one: the sum is
        // carried as text below and read back.
        if (!MonthTakingsDetail::readAmount(amountText.data(), int(amountText.size()), amount)
            || !TextRules::writesBack(sums[month - 1] + amount)) {
            ++result.unreadable;
            return;
        }
        sums[month - 1] += amount;
    });

    // Each month's running sum as its label held it, then rounded to whole euros
    // from that text.
    for (int m = 0; m < 12; ++m) {
        const QString carried = TextRules::writeDecimal(sums[m]);
        result.values[m] = TextRules::Rounder(TextRules::readDecimal(carried), 0);
        result.texts[m] = TextRules::writeDecimal(result.values[m]);
    }
    return result;
}
