#pragma once

#include "core/recordscheda.h"
#include "core/yeararchive.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>
#include <string_view>
#include <vector>

// Archived rentals as the one-line texts the search and the summaries list, find
// and print. A season holds about 100 000 records, so the lines are built straight
// from the records' bytes and kept in the archive's 8-bit characters, one block of
// text for the whole list; a line becomes a QString only when it is shown, found
// or printed.
namespace ArchiveLines {

// The line of one record: fixed-width pieces (158 characters) followed by the
// trimmed amount due, e.g.
// "Scheda del 01/08/2026  Cliente: Rossi Mario ...  TOTALE: € 20,00".
// A piece of width w is the trimmed field, filled with blanks or cut to w.
QString RigaScheda(const TRecordScheda &record);

// The longest line in bytes: 158 and an amount of at most 15 characters.
inline constexpr int MaxLineBytes = 158 + 15;
// The same line from a record's 440 bytes, in Windows-1252, written at `out`
// (room for MaxLineBytes); returns its length.
int writeRigaScheda(char *out, const char *record);

// A field's text as it lies in the record (its length byte clipped to the
// field's capacity), not trimmed.
std::string_view rawField(const char *record, RecordLayout::Field field);

// Trimming as the program means it, on the archive's bytes: characters 32 and
// below go at both ends.
std::string_view trimmedBytes(std::string_view text);

// Lower-cases the letters A-Z and nothing else (accented letters keep their case).
QString lowerAscii(const QString &text);

// The text in the archive's characters; false when it holds a character those
// cannot hold, so that it can never occur in an archived text.
bool toArchiveBytes(const QString &text, QByteArray &bytes);

} // namespace ArchiveLines

// A list of record lines, each with the number (from 1) of its record in the
// archive, so that whatever is picked from the list is that record, even when
// two records give the same line.
class RecordLines
{
public:
    RecordLines() = default;
    RecordLines(RecordLines &&) = default;
    RecordLines &operator=(RecordLines &&) = default;

    int size() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    void clear();

    // Adds the line of a record given by its 440 bytes.
    void appendRecord(const char *record, int recordNumber);

    QString text(int line) const;
    std::string_view bytes(int line) const
    {
        const Entry &e = m_entries[size_t(line)];
        return std::string_view(e.text, size_t(e.length));
    }
    int recordNumber(int line) const { return m_entries[size_t(line)].number; }

    // Orders the lines by their text, ignoring the case of A-Z only; lines that
    // compare equal keep the order they had (file order). Done once per list.
    void sortByText();

    // True when `loweredKey` (already lower-cased, A-Z, in the archive's
    // characters) occurs in the line lower-cased the same way. An empty key
    // occurs nowhere.
    bool lineContains(int line, std::string_view loweredKey) const;

private:
    struct Entry {
        const char *text;
        int length;
        int number;
    };
    // The lines' text, in blocks that never move once written, so that a list of
    // a whole season grows without copying what it holds.
    static constexpr size_t BlockBytes = 4 << 20;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    size_t m_blockUsed = BlockBytes;
    std::vector<Entry> m_entries;
};

// The find in list: from the selected line (`selected`, -1 when none), the line
// to select for the typed key. A key other than `lastKey` searches from the top;
// the same key again moves on to the next matching line after the selection,
// wrapping round, the selected line itself tested last. With no match the
// selection stays (on the first line, when there was none). `lastKey` becomes the
// key. The list must not be empty.
int findInList(const RecordLines &lines, int selected, const QString &typedKey, QString &lastKey);

// The ten filters of the search window, in the window's order.
enum class SearchField { Bene, Data, OraInizio, OraFine, TotOre, Tariffa, Accessori, Totale, Cliente, Note };
inline constexpr int SearchFieldCount = 10;

struct SearchFilters
{
    std::array<QString, SearchFieldCount> text; // as typed, indexed by SearchField

    QString &operator[](SearchField field) { return text[size_t(field)]; }
    const QString &operator[](SearchField field) const { return text[size_t(field)]; }
};

// Decides which records a search lists. A filter is in use when its text is not
// blank; a record is listed when every filter in use occurs in its field (the
// times as hh:mm), as typed and ignoring the case of A-Z only, in the field as
// stored (not trimmed). Filters that are not in use play no part, so a filter of
// blanks can never let through a record that another filter turns away.
class RecordMatcher
{
public:
    explicit RecordMatcher(const SearchFilters &filters);

    int filtersInUse() const { return int(m_filters.size()); }
    bool matches(const char *record) const;

private:
    struct Filter {
        SearchField field;
        std::string key;   // lower-cased archive bytes
        bool possible;     // false: the key holds a character no record can hold
    };
    std::vector<Filter> m_filters;
};

namespace ArchiveScan {

// Records read per block: a few megabytes at a time.
inline constexpr int BlockRecords = 8192;

// Opens the archive as every archive operation does (a missing file is created
// empty, an existing one is never changed) and hands `visit` each whole record's
// bytes with its number from 1, in file order. Throws FileError.
template<typename Visit>
void forEachRecord(const QString &path, Visit &&visit);

// The search: the lines of every record the filters let through, sorted by text.
RecordLines search(const QString &path, const SearchFilters &filters);

} // namespace ArchiveScan

template<typename Visit>
void ArchiveScan::forEachRecord(const QString &path, Visit &&visit)
{
    YearArchive archive(path);
    archive.open();
    QByteArray block;
    int number = 0;
    for (;;) {
        const int count = archive.readBlock(block, BlockRecords);
        if (count == 0)
            break;
        const char *data = block.constData();
        for (int i = 0; i < count; ++i)
            visit(data + qsizetype(i) * TRecordScheda::Size, ++number);
    }
    archive.close();
}
