#include "core/summary.h"

#include "core/textformats.h"
#include "core/textrules.h"
#include "core/windows1252.h"

#include <cmath>

namespace {

const QStringList MonthNames = {
    QStringLiteral("GENNAIO"), QStringLiteral("FEBBRAIO"), QStringLiteral("MARZO"),
    QStringLiteral("APRILE"), QStringLiteral("MAGGIO"), QStringLiteral("GIUGNO"),
    QStringLiteral("LUGLIO"), QStringLiteral("AGOSTO"), QStringLiteral("SETTEMBRE"),
    QStringLiteral("OTTOBRE"), QStringLiteral("NOVEMBRE"), QStringLiteral("DICEMBRE"),
};

QStringList quarterNames()
{
    QStringList quarters;
    for (int q = 0; q < 4; ++q)
        quarters << MonthNames.mid(q * 3, 3).join(QStringLiteral(", "));
    return quarters;
}

using ArchiveLines::trimmedBytes;

// 10^k for the exact decimal reading below.
constexpr double PowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15};

} // namespace

const SummaryPeriod &SummaryPeriod::monthly()
{
    static const SummaryPeriod period{Kind::Monthly, MonthNames,
                                      QStringLiteral("Schede Noleggio emesse nel mese."),
                                      QStringLiteral("Schede Noleggio emesse nel mese di ")};
    return period;
}

const SummaryPeriod &SummaryPeriod::quarterly()
{
    static const SummaryPeriod period{Kind::Quarterly, quarterNames(),
                                      QStringLiteral("Schede Noleggio emesse nel trimestre."),
                                      QStringLiteral("Schede Noleggio emesse nel trimestre di ")};
    return period;
}

const SummaryPeriod &SummaryPeriod::annual()
{
    static const SummaryPeriod period{Kind::Annual, {},
                                      QStringLiteral("Schede Noleggio emesse nell'anno solare."),
                                      QStringLiteral("Schede Noleggio emesse nell'anno ")};
    return period;
}

QStringList SummaryPeriod::monthsOf(int entry) const
{
    const auto month = [](int m) { return QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')); };
    switch (kind) {
    case Kind::Monthly:
        return {month(entry + 1)};
    case Kind::Quarterly:
        return {month(entry * 3 + 1), month(entry * 3 + 2), month(entry * 3 + 3)};
    case Kind::Annual:
        break;
    }
    return {};
}

QString SummaryPeriod::title(int entry, const QString &year) const
{
    if (kind == Kind::Annual)
        return titlePrefix + year;
    return titlePrefix + ArchiveLines::lowerAscii(TextFormats::trimmed(entries.value(entry))) + QLatin1Char(' ') + year;
}

QString SummaryResult::totalText() const
{
    return QStringLiteral("\u20AC ") + TextRules::FixMoneyText(TextRules::writeDecimal(total), 4);
}

namespace Summary {

bool readAmount(std::string_view amount, double &value)
{
    // The common case, digits with an optional comma and decimals, read at once:
    // a whole number below 2^53 divided by an exact power of ten is the correctly
    // rounded value, the same that the general reading gives.
    size_t begin = 0;
    size_t end = amount.size();
    while (begin < end && amount[begin] == ' ')
        ++begin;
    while (end > begin && amount[end - 1] == ' ')
        --end;
    quint64 mantissa = 0;
    int digits = 0;
    int decimals = 0;
    bool comma = false;
    bool plain = begin < end;
    for (size_t i = begin; i < end && plain; ++i) {
        const char c = amount[i];
        if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + quint64(c - '0');
            ++digits;
            decimals += comma ? 1 : 0;
        } else if (c == ',' && !comma) {
            comma = true;
        } else {
            plain = false;
        }
    }
    if (plain && digits > 0 && digits <= 15) {
        value = double(mantissa) / PowersOfTen[decimals];
        return true;
    }
    try {
        value = TextRules::readDecimal(Windows1252::decode(QByteArray(amount.data(), qsizetype(amount.size()))));
    } catch (const ConversionError &) {
        return false;
    }
    // "1E400" reads as infinity: no amount a desk could take.
    return std::isfinite(value);
}

SummaryResult build(const QString &path, const SummaryPeriod &period, int entry, const QString &year)
{
    // The months as two-byte codes, compared at once with a date's month text.
    std::vector<quint16> months;
    for (const QString &m : period.monthsOf(entry))
        months.push_back(quint16((m.at(0).unicode() << 8) | m.at(1).unicode()));
    QByteArray yearBytes;
    const bool yearPossible = ArchiveLines::toArchiveBytes(TextFormats::trimmed(year), yearBytes);
    const std::string_view wantedYear(yearBytes.constData(), size_t(yearBytes.size()));

    SummaryResult result;
    ArchiveScan::forEachRecord(path, [&](const char *record, int number) {
        const std::string_view date = trimmedBytes(ArchiveLines::rawField(record, RecordLayout::Data));
        if (date.empty())
            return;
        result.dated = true;
        // The date followed by ten blanks: the month text is characters 4-5, the
        // year text characters 7-10, whatever separates them.
        char padded[20];
        std::fill(std::begin(padded), std::end(padded), ' ');
        std::copy(date.begin(), date.end(), padded);
        if (period.kind != SummaryPeriod::Kind::Annual) {
            const quint16 month = quint16((quint16(static_cast<unsigned char>(padded[3])) << 8)
                                          | static_cast<unsigned char>(padded[4]));
            if (std::find(months.begin(), months.end(), month) == months.end())
                return;
        }
        if (!yearPossible || trimmedBytes(std::string_view(padded + 6, 4)) != wantedYear)
            return;
        double amount = 0;
        // An amount that would take the total where its text is no number (past
        // every double, as "1E308" twice, or so close to the largest one that its
        // 15 digits round beyond it) is left out as an unreadable one: the total
        // shown can always be read back.
        if (!readAmount(ArchiveLines::rawField(record, RecordLayout::Totale), amount)
            || !TextRules::writesBack(result.total + amount)) {
            result.leftOut.append(number);
            return;
        }
        result.total += amount;
        result.lines.appendRecord(record, number);
    });
    return result;
}

} // namespace Summary
