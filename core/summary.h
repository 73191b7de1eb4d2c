#pragma once

#include "core/archivelines.h"

#include <QList>
#include <QString>
#include <QStringList>

// The summaries of a year's rentals by month, by quarter and for the whole year:
// one design, three rows of this table.
struct SummaryPeriod
{
    enum class Kind { Monthly, Quarterly, Annual };

    Kind kind;
    QStringList entries;     // the choices offered ("GENNAIO", ...); none for the year
    QString initialTitle;    // "Schede Noleggio emesse nel mese."
    QString titlePrefix;     // "Schede Noleggio emesse nel mese di "

    static const SummaryPeriod &monthly();
    static const SummaryPeriod &quarterly();
    static const SummaryPeriod &annual();

    // The month texts ("01" ... "12") that entry `entry` (from 0) takes; the
    // annual summary takes every month text.
    QStringList monthsOf(int entry) const;
    // The title once a dated record has been read: the prefix, the chosen entry
    // lower-cased and the year ("... nel mese di agosto 2026"), or for the year
    // "Schede Noleggio emesse nell'anno 2026".
    QString title(int entry, const QString &year) const;
};

struct SummaryResult
{
    RecordLines lines;        // the records taken, in file order
    double total = 0;         // the sum of their amounts due
    bool dated = false;       // some record had a date (the title then names the period)
    // Records of the period whose amount due is not a number, or would take the
    // total beyond what its text can hold: not listed, not summed, named here by
    // their numbers in the archive, so that the total is never shown as complete
    // when it is not.
    QList<int> leftOut;

    // "€ 19,75": the total rounded to four decimals, at least two.
    QString totalText() const;
};

namespace Summary {

// Reads the archive at `path` and builds the summary of entry `entry` of the
// period's choices in year `year` (trimmed). Throws FileError when the archive
// can be neither opened nor created, or cannot be read.
SummaryResult build(const QString &path, const SummaryPeriod &period, int entry, const QString &year);

// The amount due as read from a record, not trimmed: a decimal number text
// (blanks around it allowed). False when it is not a number.
bool readAmount(std::string_view amount, double &value);

} // namespace Summary
