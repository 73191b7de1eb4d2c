#include "core/computation.h"

#include "core/textformats.h"
#include "core/textrules.h"

#include <cmath>
#include <optional>

using namespace TextRules;
using TextFormats::trimmed;

namespace {

// Beyond this the exact cent arithmetic below could overflow; such sums only come
// from hand-edited files, and the plain double formula serves them.
constexpr double ExactLimit = 1e12;

// A money text of exactly two decimals ("12,35") as a count of cents.
std::optional<qint64> centsOf(const QString &moneyText)
{
    const double value = readDecimal(moneyText);
    if (std::fabs(value) >= ExactLimit)
        return std::nullopt;
    return std::llround(value * 100);
}

// Hours with at most two decimals as hundredths; nullopt for anything finer.
std::optional<qint64> hundredthsOf(double hours)
{
    if (std::fabs(hours) >= ExactLimit)
        return std::nullopt;
    const double scaled = hours * 100;
    const double whole = std::round(scaled);
    if (std::fabs(scaled - whole) > 1e-6)
        return std::nullopt;
    return static_cast<qint64>(whole);
}

QString centsText(qint64 cents)
{
    const bool negative = cents < 0;
    const qint64 magnitude = negative ? -cents : cents;
    return QStringLiteral("%1%2,%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

namespace Computation {

QString normaliseTimeField(const QString &text, int limit)
{
    QString t = text;
    if (trimmed(t).isEmpty())
        t = QStringLiteral("00");
    if (t.size() > 2)
        t = LeftStr(t, 2);
    if (t.size() == 1)
        t = QLatin1Char('0') + trimmed(t);
    if (readDecimal(trimmed(t)) > limit)
        t = QStringLiteral("00");
    return t;
}

Outcome computeHours(CardFigures &f)
{
    Outcome outcome;
    try {
        f.oreInizio = normaliseTimeField(f.oreInizio, 23);
        f.minInizio = normaliseTimeField(f.minInizio, 59);
        f.oreFine = normaliseTimeField(f.oreFine, 23);
        f.minFine = normaliseTimeField(f.minFine, 59);
        const QString start = trimmed(f.oreInizio) + QLatin1Char(':') + trimmed(f.minInizio) + QStringLiteral(":00");
        const QString end = trimmed(f.oreFine) + QLatin1Char(':') + trimmed(f.minFine) + QStringLiteral(":00");
        const int seconds = TimeDiff(start, end);
        if (QString::compare(start, end, Qt::CaseSensitive) > 0) {
            f.totOre = QStringLiteral("0");
            outcome.focusStartHour = true;
        } else {
            f.totOre = writeDecimal(Rounder(seconds / 3600.0, 2));
        }
    } catch (const ConversionError &) {
        f.oreInizio = f.minInizio = f.oreFine = f.minFine = QStringLiteral("00");
    }
    return outcome;
}

Outcome computeAmount(CardFigures &f)
{
    const Outcome outcome = computeHours(f);
    try {
        if (trimmed(f.tariffa).isEmpty())
            f.tariffa = QStringLiteral("0,00");
        if (trimmed(f.totOre).isEmpty())
            f.totOre = QStringLiteral("0");
        if (trimmed(f.accessori).isEmpty())
            f.accessori = QStringLiteral("0,00");

        // The rate and extra costs as they will be stored.
        const QString rate = FixMoneyText(f.tariffa, 2);
        const QString extras = FixMoneyText(f.accessori, 2);
        const double hours = readDecimal(f.totOre);

        const auto rateCents = centsOf(rate);
        const auto extraCents = centsOf(extras);
        const auto hoursHundredths = hundredthsOf(hours);
        QString total;
        qint64 product = 0;
        if (rateCents && extraCents && hoursHundredths
            && !__builtin_mul_overflow(*rateCents, *hoursHundredths, &product)) {
            // rate x hours + extra costs in hundredths of a cent, rounded to the
            // cent the way Rounder does: the integer part of x + 0.5 (integer
            // division drops the fraction toward zero, as the integer part does).
            total = centsText((product + *extraCents * 100 + 50) / 100);
        } else {
            total = FixMoneyText(writeDecimal(readDecimal(rate) * hours + readDecimal(extras)), 2);
        }
        f.totale = total;
        f.tariffa = rate;
        f.accessori = extras;
    } catch (const ConversionError &) {
        f.tariffa = QStringLiteral("0,00");
        f.totOre = QStringLiteral("0");
        f.accessori = QStringLiteral("0,00");
        f.totale = QStringLiteral("0,00");
    }
    return outcome;
}

} // namespace Computation
