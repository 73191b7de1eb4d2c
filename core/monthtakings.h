#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The takings of one year month by month, as the takings chart shows them: the
// amounts due of the year's archived rentals summed per month and rounded to
// whole euros.
//
// A record counts for month m when its trimmed date, padded with ten blanks, holds
// the month's two digits at positions 4-5 and the year at positions 7-10, so a
// date written with a one-digit day or month, another year or no date counts for
// no month. Each month's running sum ends up as text in the window's hidden
// label, its shortest decimal text (15 significant digits); that text is what is
// rounded half up to whole euros, so a binary sum just under a half euro (93,4999...)
// still rounds as the amounts add up on paper (93,50 gives 94).
struct MonthTakings
{
    // The texts that the monthly hidden labels hold after the sums: the running
    // sum as text while summing, the rounded value at the end ("0" for a month
    // with nothing).
    std::array<QString, 12> texts;
    // The rounded values that the chart draws.
    std::array<double, 12> values{};
    // Records of the year whose amount due is not a number, or would take their
    // month's sum beyond what its text can hold: left out of every month, and
    // counted so that the chart can say so.
    int unreadable = 0;


    // Sums the archive at `path` for `year` (four digits). A missing archive is
    // created empty (and gives twelve zeros); an archive that cannot be opened or
    // read throws FileError, a year that is not four characters ProgramError.
    static MonthTakings fromArchive(const QString &path, const QString &year);

    // The month names the chart labels its points with, "Gennaio" to "Dicembre".
    static const QStringList &monthNames();
};

namespace MonthTakingsDetail {
// The month (1-12) a record's date counts for in `year`, or 0 for none. `date` is
// the record's raw 8-bit date text.
int monthOf(const char *date, int length, const char *year);
// Reads an amount due as the money rules read it; false when it is not a number.
bool readAmount(const char *text, int length, double &value);
} // namespace MonthTakingsDetail
