/*
 * Implements the archive window's rules over one archive file per year: it checks year texts and
 * dates, plans each browse step from the position label and the record count, and browses or saves
 * through YearArchive. planBrowse only decides; browse opens the archive, counts, applies the plan
 * and closes it again for each command; save appends a new card or rewrites a record only while
 * the archive still holds it as the card showed it.
 */
#include "core/archivecard.h"

#include "core/textformats.h"
#include "core/textrules.h"
#include "core/yeararchive.h"
#include "core/programfolder.h"

#include <QDate>
#include <QRegularExpression>

#include <stdexcept>

using TextFormats::trimmed;

namespace ArchiveCard {

namespace {

// Day, month and year of a date text; an invalid date when the text is none.
QDate dateOf(const QString &text)
{
    // Up to two digits for the day and the month and exactly four for the year; QDate then rejects
    // days that do not exist, so "31/02/2024" gives an invalid date and IsDate is false.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})$"));
    const QRegularExpressionMatch match = pattern.match(trimmed(text));
    if (!match.hasMatch())
        return {};
    const int year = match.captured(3).toInt();
    // There is no year 0: a "0000" date names no day.
    if (year < 1)
        return {};
    return QDate(year, match.captured(2).toInt(), match.captured(1).toInt());
}

BrowseStep read(int index)
{
    // The label is 1-based: reading index 0 makes the label "1".
    return BrowseStep{BrowseStep::Action::Read, index, QString::number(index + 1)};
}

BrowseStep empty(const QString &label)
{
    return BrowseStep{BrowseStep::Action::EmptyArchive, -1, label};
}

} // namespace

bool isYearText(const QString &text)
{
    return text.size() == YearMaxLength && TextRules::IsStrANumber(text);
}

QString yearText(int year)
{
    // The year is zero-padded to the field's width: 987 gives "0987", 2026 stays "2026".
    return QStringLiteral("%1").arg(year, YearMaxLength, 10, QLatin1Char('0'));
}

QString archivePath(const QString &yearText)
{
    if (!isYearText(yearText))
        throw std::invalid_argument("year text is not four digits");
    return ProgramFolder::file(yearText + QStringLiteral(".nol"));
}

bool IsDate(const QString &text)
{
    return dateOf(text).isValid();
}

QString normalisedDate(const QString &text)
{
    const QDate date = dateOf(text);
    // "1/2/2026" comes back rewritten in the stored date form, while " abc " comes back as "abc".
    return date.isValid() ? TextFormats::formatDate(date) : trimmed(text);
}

const QList<FieldRules::Edit> &edits()
{
    static const QList<FieldRules::Edit> list = [] {
        QList<FieldRules::Edit> all = {
            {QStringLiteral("txtData"), FieldRules::Kind::Text, 10, QStringLiteral("txtBene")},
            {QStringLiteral("txtBene"), FieldRules::Kind::Text, 50, QStringLiteral("txtCliente")},
        };
        // Each shared edit is copied, so only this list's txtNote gets a new successor, which
        // sends Return back to the date.
        for (FieldRules::Edit edit : FieldRules::cardEdits()) {
            if (edit.name == QLatin1String("txtNote"))
                edit.successor = QStringLiteral("txtData");
            all.append(edit);
        }
        return all;
    }();
    return list;
}

BrowseStep planBrowse(Browse command, const QString &label, int count)
{
    const QString position = trimmed(label);
    switch (command) {
    case Browse::First:
        return count == 0 ? empty(position) : read(0);
    case Browse::Last:
        return count == 0 ? empty(position) : read(count - 1);
    case Browse::Next: {
        // A new card stands before record 1.
        const int k = position.isEmpty() ? 0 : TextRules::readWhole(position);
        if (count == 0)
            return empty(QString());
        if (k < count)
            return read(k);
        return BrowseStep{};
    }
    case Browse::Previous: {
        // On record 1 there is nothing before: not even the archive is looked at.
        if (position == QLatin1String("1"))
            return BrowseStep{};
        if (count == 0)
            return empty(position);
        if (position.isEmpty())
            return read(0);
        // Record k is index k-1, so the record before it is index k-2: label "4" reads index 2 and
        // the label becomes "3".
        return read(TextRules::readWhole(position) - 2);
    }
    }
    return BrowseStep{};
}

BrowseResult browse(const QString &path, Browse command, const QString &label)
{
    YearArchive archive(path);
    archive.open();
    // The count is taken after the archive is opened, so the plan sees the archive as it stands
    // now and not as it was when the card was filled.
    BrowseResult result{planBrowse(command, label, archive.count()), TRecordScheda{}};
    if (result.step.action == BrowseStep::Action::Read) {
        archive.seek(result.step.index);
        result.record = archive.read();
    }
    archive.close();
    return result;
}

SaveResult save(const QString &path, const QString &label, const TRecordScheda &shown, const TRecordScheda &record)
{
    const QString position = trimmed(label);
    // An empty label means the card is new; append gives back its record number for the label.
    if (position.isEmpty())
        return SaveResult{SaveOutcome::Appended, YearArchive::append(path, record)};
    const int number = TextRules::readWhole(position);
    // The label's 1-based number becomes the 0-based index; rewriteExisting compares the stored
    // record with `shown` and writes only when they agree.
    const YearArchive::Rewritten rewritten = YearArchive::rewriteExisting(path, number - 1, shown, record);
    switch (rewritten.result) {
    case YearArchive::Rewritten::Result::Missing:
        return SaveResult{SaveOutcome::Stale, number};
    case YearArchive::Rewritten::Result::Changed:
        return SaveResult{SaveOutcome::ChangedElsewhere, number, rewritten.standing};
    case YearArchive::Rewritten::Result::Done:
        break;
    }
    return SaveResult{SaveOutcome::Rewritten, number};
}

} // namespace ArchiveCard
