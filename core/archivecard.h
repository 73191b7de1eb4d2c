#pragma once

#include "core/fieldrules.h"
#include "core/recordscheda.h"

#include <QList>

#include <QString>

// The rules of the archive window, without a window: which year texts name an
// archive, which dates a card may be saved with and how they are stored, the walk
// of the position label when browsing, and the save of one card.
//
// The position label holds the 1-based number of the record on screen, or nothing
// for a new card that is not in the archive yet.
namespace ArchiveCard {

// The year of an archive: exactly four digits 0-9 ("0000" included). Only such a
// text ever becomes part of a file name, so no year can name a file anywhere but
// "<yyyy>.nol" in the program folder.
bool isYearText(const QString &text);
// The year field's limit.
inline constexpr int YearMaxLength = 4;
// A year as the year field shows it at first: four digits, "2026".
QString yearText(int year);
// "<program folder>/<yyyy>.nol". Throws std::invalid_argument when the text is not
// four digits.
QString archivePath(const QString &yearText);

// True when the text names an existing day as day/month/year: one or two digits
// for the day and the month, four for the year (0001-9999), '/' between them,
// blanks around allowed.
bool IsDate(const QString &text);
// The date as the archive stores it, "dd/mm/yyyy" (the summaries read the month
// and the year at fixed places). A text that is no date comes back trimmed.
QString normalisedDate(const QString &text);

// The card page's edits in tab order, with their kinds, limits and where Return
// sends the focus: the rental card's own rules for the fields the two share, the
// date (no filter, 10) and the item (no filter, 50) added, and Return from the
// notes going round to the date.
const QList<FieldRules::Edit> &edits();

enum class Browse { First, Previous, Next, Last };

// What one browse command does, given the trimmed position label and the number of
// records in the archive when it was opened.
struct BrowseStep
{
    enum class Action {
        Nothing,      // the file is opened and closed, nothing changes, no message
        EmptyArchive, // "L'archivio non contiene nessuna scheda."
        Read,         // read record `index` (0-based) and fill the card
    };
    Action action = Action::Nothing;
    int index = -1;
    // The position label after the step (when it is not Nothing).
    QString label;
};

// First: record 1. Last: record `count`. Next: the record after the label's (a new
// card stands before record 1); on the last record nothing. Previous: on record 1
// nothing, checked before the archive is looked at; a new card goes to record 1
// (not to the last record), record k to record k-1. An empty archive answers
// EmptyArchive; Next then also empties the label, the others keep it.
// A label that is no number throws ConversionError.
BrowseStep planBrowse(Browse command, const QString &label, int count);

struct BrowseResult
{
    BrowseStep step;
    TRecordScheda record; // the record read when step.action is Read
};

// One browse command on the archive at `path`: open (a missing file is created
// empty), count, read at most one record, close. Throws FileError when the file
// cannot be opened or the record cannot be read.
BrowseResult browse(const QString &path, Browse command, const QString &label);

enum class SaveOutcome {
    Appended,         // the card was new; `number` is its record number
    Rewritten,        // record `number` was rewritten in place
    Stale,            // the archive holds fewer records than the label's number: nothing written
    ChangedElsewhere, // another desk changed record `number` since it was shown: nothing written
};

struct SaveResult
{
    SaveOutcome outcome;
    int number;
    TRecordScheda standing = {}; // record `number` as the archive holds it now, when ChangedElsewhere
};

// Saves one card under the archive's lock: an empty label appends the record, a
// number n rewrites record n in place when the archive still holds it as `shown`
// (the record as read when the card showed it). Throws FileError (and
// ConversionError for a label that is no number).
SaveResult save(const QString &path, const QString &label, const TRecordScheda &shown, const TRecordScheda &record);

} // namespace ArchiveCard
