/*
 * Turns fixed-layout archive records into one-line summaries and finds and orders them.
 * writeRigaScheda builds each line from the record's bytes with one constant layout, so the places
 * of the date, customer and item are known when compiling. RecordLines packs the lines into large
 * blocks and keeps pointers into them; sortByText orders them by code point with case folded for
 * A-Z, and findInList steps through them for a typed key. RecordMatcher checks a record against
 * per-field filters, and ArchiveScan::search turns the matching records into lines and sorts them.
 */
#include "core/archivelines.h"

#include "core/textformats.h"
#include "core/windows1252.h"

#include <algorithm>
#include <cstring>

namespace {

// The line's one layout: the labels and the pieces' widths in their order. Both
// the line and the sort's keys are derived from it.
constexpr std::string_view LineStart = "Scheda del ";
constexpr int DateWidth = 10;
constexpr std::string_view CustomerLabel = "  Cliente: ";
constexpr int CustomerWidth = 35;
constexpr std::string_view ItemLabel = "  Bene: ";
constexpr int ItemWidth = 22;
constexpr std::string_view FromLabel = "  Dalle ";
constexpr int TimeWidth = 5;
constexpr std::string_view ToLabel = "  alle ";
constexpr std::string_view HoursLabel = "  Tot. ore: ";
constexpr int HoursWidth = 12;
// The euro sign is byte 0x80 in the archive's characters.
constexpr std::string_view TotalLabel = "  TOTALE: \x80 ";

// Where the first pieces start, and where the amount does.
constexpr int DateAt = int(LineStart.size());
// With "Scheda del " 11 bytes long, DateAt is 11, CustomerAt is 11 + 10 + 11 = 32 and ItemAt is 32
// + 35 + 8 = 75.
constexpr int CustomerAt = DateAt + DateWidth + int(CustomerLabel.size());
constexpr int ItemAt = CustomerAt + CustomerWidth + int(ItemLabel.size());
// Adding the item's width, the two times with their labels, the hours and the total's label gives
// 158: the fixed part ends at byte 158, and the assert leaves 15 bytes for the amount within
// MaxLineBytes.
constexpr int AmountAt = ItemAt + ItemWidth + int(FromLabel.size()) + TimeWidth + int(ToLabel.size()) + TimeWidth
    + int(HoursLabel.size()) + HoursWidth + int(TotalLabel.size());
static_assert(AmountAt + 15 == ArchiveLines::MaxLineBytes, "the line's fixed part and its amount");

unsigned char lowerByte(unsigned char b)
{
    // Only ASCII A-Z are folded; bytes above 127 stay as they are, so accented letters must match
    // in case.
    return (b >= 'A' && b <= 'Z') ? static_cast<unsigned char>(b + ('a' - 'A')) : b;
}

using ArchiveLines::trimmedBytes;

// Writes into a line being built.
struct LineWriter
{
    char *at;

    void put(std::string_view text)
    {
        std::memcpy(at, text.data(), text.size());
        at += text.size();
    }
    // The piece always takes exactly `width` bytes: a 40-byte customer keeps its first 35 bytes, a
    // 3-byte one is followed by 32 blanks.
    void piece(std::string_view text, int width)
    {
        const size_t used = std::min<size_t>(text.size(), size_t(width));
        std::memcpy(at, text.data(), used);
        std::memset(at + used, ' ', size_t(width) - used);
        at += width;
    }
    void time(std::string_view hour, std::string_view minute)
    {
        // For example, hour " 9" and minute "30" are trimmed to "9:30" and padded to five bytes
        // with one blank.
        char text[8];
        const std::string_view h = trimmedBytes(hour);
        const std::string_view m = trimmedBytes(minute);
        std::memcpy(text, h.data(), h.size());
        text[h.size()] = ':';
        std::memcpy(text + h.size() + 1, m.data(), m.size());
        piece(std::string_view(text, h.size() + 1 + m.size()), TimeWidth);
    }
};

// The position of each byte in the order of the lines' texts lower-cased (A-Z):
// the order of their characters' code points. 0 is kept for "the line has ended".
struct ByteRanks
{
    // Rank 0 is left free, so a position past the end of a line sorts before any character.
    std::array<unsigned char, 256> rank{};

    ByteRanks()
    {
        std::array<std::pair<char16_t, int>, 256> points;
        for (int b = 0; b < 256; ++b) {
            // Each byte is decoded on its own to its code point, and A-Z are folded so that upper
            // and lower case share a rank.
            char16_t u = Windows1252::decode(QByteArray(1, char(b))).at(0).unicode();
            if (u >= u'A' && u <= u'Z')
                u = char16_t(u + (u'a' - u'A'));
            points[size_t(b)] = {u, b};
        }
        // Sorting the pairs by code point, then by byte, puts equal characters next to each other;
        // `next` grows only when the code point changes, so bytes decoding to the same character
        // get the same rank, and ranks start at 1.
        std::sort(points.begin(), points.end());
        int next = 0;
        char16_t previous = 0xFFFF;
        for (const auto &[u, b] : points) {
            if (u != previous)
                ++next;
            previous = u;
            rank[size_t(b)] = static_cast<unsigned char>(std::min(next, 255));
        }
    }
};

const ByteRanks &ranks()
{
    // The table is built once, on the first call.
    static const ByteRanks table;
    return table;
}

} // namespace

namespace ArchiveLines {

QString RigaScheda(const TRecordScheda &r)
{
    // The line of the record as the archive holds it, so the text shown and the
    // text sorted and found are one.
    const QByteArray record = r.encode();
    char line[MaxLineBytes];
    const int length = writeRigaScheda(line, record.constData());
    return Windows1252::decode(QByteArray(line, length));
}

// Returns the number of bytes written; `out` needs MaxLineBytes of room, and `record` must hold an
// encoded record in RecordLayout's layout.
int writeRigaScheda(char *out, const char *record)
{
    LineWriter line{out};
    line.put(LineStart);
    line.piece(trimmedBytes(rawField(record, RecordLayout::Data)), DateWidth);
    line.put(CustomerLabel);
    line.piece(trimmedBytes(rawField(record, RecordLayout::Cliente)), CustomerWidth);
    line.put(ItemLabel);
    line.piece(trimmedBytes(rawField(record, RecordLayout::Bene)), ItemWidth);
    line.put(FromLabel);
    line.time(rawField(record, RecordLayout::OreInizio), rawField(record, RecordLayout::MinInizio));
    line.put(ToLabel);
    line.time(rawField(record, RecordLayout::OreFine), rawField(record, RecordLayout::MinFine));
    line.put(HoursLabel);
    line.piece(trimmedBytes(rawField(record, RecordLayout::TotOre)), HoursWidth);
    line.put(TotalLabel);
    line.put(trimmedBytes(rawField(record, RecordLayout::Totale)));
    return int(line.at - out);
}

std::string_view trimmedBytes(std::string_view text)
{
    // The archive's bytes up to 32 are those same characters.
    size_t begin = 0;
    size_t end = text.size();
    // Control bytes count as blanks too; an all-blank field gives an empty view.
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32)
        --end;
    return text.substr(begin, end - begin);
}

std::string_view rawField(const char *record, RecordLayout::Field field)
{
    // The field's first byte is its length, capped at the field's capacity: a stored 200 in a
    // 50-byte field reads 50 bytes, and a stored 0 reads nothing.
    const int length = std::min<int>(static_cast<unsigned char>(record[field.offset]), field.capacity);
    return std::string_view(record + field.offset + 1, size_t(length));
}

// Folds only A-Z, the same folding as lowerByte, so a key lowered here compares byte for byte with
// a lowered line.
QString lowerAscii(const QString &text)
{
    QString lowered = text;
    for (QChar &c : lowered) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return lowered;
}

bool toArchiveBytes(const QString &text, QByteArray &bytes)
{
    // Encoding and decoding back gives the text only when each character survived; otherwise the
    // key cannot occur in any archive line.
    bytes = Windows1252::encode(text);
    return Windows1252::decode(bytes) == text;
}

} // namespace ArchiveLines

// ---------------------------------------------------------------------------

void RecordLines::clear()
{
    m_blocks.clear();
    // Setting the used count to a full block makes the next append start a new block.
    m_blockUsed = BlockBytes;
    m_entries.clear();
}

void RecordLines::appendRecord(const char *record, int recordNumber)
{
    // A new block is taken whenever less than a whole line's room is left, so no line ever spans
    // two blocks; existing blocks never move, so the entries' pointers into them remain valid.
    if (BlockBytes - m_blockUsed < size_t(ArchiveLines::MaxLineBytes)) {
        // The block's bytes are not initialised; only the bytes written by writeRigaScheda are
        // ever read through an entry.
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(BlockBytes));
        m_blockUsed = 0;
    }
    char *at = m_blocks.back().get() + m_blockUsed;
    const int length = ArchiveLines::writeRigaScheda(at, record);
    m_blockUsed += size_t(length);
    m_entries.push_back({at, length, recordNumber});
}

QString RecordLines::text(int line) const
{
    const std::string_view b = bytes(line);
    return Windows1252::decode(QByteArray::fromRawData(b.data(), qsizetype(b.size())));
}

void RecordLines::sortByText()
{
    // Every line starts with "Scheda del " and its pieces before the amount have
    // fixed places, with the same words between them. So two lines first differ
    // in the date, the customer, the item, ... in that order: the date and
    // customer (and the item's first characters), as ranks, are packed into six
    // integers that compare in one step each; only lines that agree that far
    // compare the rest of their text.
    constexpr int Words = 6;
    // 48 key bytes minus the date's 10 and the customer's 35 leave 3: the keys cover the date, the
    // customer and the item's first 3 bytes.
    constexpr int ItemKeyWidth = Words * 8 - DateWidth - CustomerWidth;
    static_assert(ItemKeyWidth > 0 && ItemKeyWidth <= ItemWidth, "the keys end inside the item's piece");
    constexpr std::array<std::pair<int, int>, 3> KeyPieces = {
        {{DateAt, DateWidth}, {CustomerAt, CustomerWidth}, {ItemAt, ItemKeyWidth}}};
    // The rest of a line is compared from byte 78 (75 + 3), where the keys stop.
    constexpr size_t RestFrom = size_t(ItemAt + ItemKeyWidth);
    struct Key {
        std::array<quint64, Words> words;
        const char *text;
        quint32 length;
        quint32 index;
    };
    const auto &rank = ranks().rank;
    std::vector<Key> keys(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry &e = m_entries[i];
        Key &key = keys[i];
        key.text = e.text;
        key.length = quint32(e.length);
        key.index = quint32(i);
        unsigned char packed[Words * 8] = {};
        int n = 0;
        for (const auto &[from, count] : KeyPieces) {
            for (int k = from; k < from + count; ++k)
                packed[n++] = k < e.length ? rank[static_cast<unsigned char>(e.text[k])] : 0;
        }
        for (int w = 0; w < Words; ++w) {
            quint64 word = 0;
            for (int k = 0; k < 8; ++k)
                word = (word << 8) | packed[w * 8 + k];
            key.words[size_t(w)] = word;
        }
    }
    const auto less = [&rank](const Key &a, const Key &b) {
        for (int w = 0; w < Words; ++w) {
            if (a.words[size_t(w)] != b.words[size_t(w)])
                return a.words[size_t(w)] < b.words[size_t(w)];
        }
        const size_t common = std::min(a.length, b.length);
        for (size_t k = RestFrom; k < common; ++k) {
            const unsigned char ra = rank[static_cast<unsigned char>(a.text[k])];
            const unsigned char rb = rank[static_cast<unsigned char>(b.text[k])];
            if (ra != rb)
                return ra < rb;
        }
        // When one line is a prefix of the other, the shorter comes first.
        if (a.length != b.length)
            return a.length < b.length;
        // std::sort is not stable, so the file index is the last tie-breaker; this keeps the order
        // the same on every run.
        return a.index < b.index; // equal lines keep their file order
    };
    std::sort(keys.begin(), keys.end(), less);
    std::vector<Entry> sorted;
    sorted.reserve(m_entries.size());
    // Entries are copied in their new order, so the block bytes stay where they are and only the
    // pointers are reordered.
    for (const Key &key : keys)
        sorted.push_back(m_entries[key.index]);
    m_entries.swap(sorted);
}

bool RecordLines::lineContains(int line, std::string_view loweredKey) const
{
    // An empty key matches no line.
    if (loweredKey.empty())
        return false;
    const std::string_view b = bytes(line);
    // The line is lowered on each call and not stored, so the lines keep their original case for
    // display and sorting.
    std::string lowered(b);
    for (char &c : lowered)
        c = char(lowerByte(static_cast<unsigned char>(c)));
    return lowered.find(loweredKey) != std::string::npos;
}

int findInList(const RecordLines &lines, int selected, const QString &typedKey, QString &lastKey)
{
    const int n = lines.size();
    if (selected < 0 || selected >= n)
        selected = 0;
    const QString key = ArchiveLines::lowerAscii(typedKey);
    const bool newKey = key != lastKey;
    // The key is remembered even when it cannot match, so typing it again counts as a repeat.
    lastKey = key;
    QByteArray keyBytes;
    if (key.isEmpty() || !ArchiveLines::toArchiveBytes(key, keyBytes))
        return selected; // occurs in no line
    const std::string_view archiveKey(keyBytes.constData(), size_t(keyBytes.size()));
    const int start = newKey ? 0 : selected;
    // A new key tests the first line first; a repeated key tests the selected
    // line last, after going once round the list.
    for (int step = newKey ? 0 : 1; step <= (newKey ? n - 1 : n); ++step) {
        const int line = (start + step) % n;
        if (lines.lineContains(line, archiveKey))
            return line;
    }
    return selected;
}

// ---------------------------------------------------------------------------

RecordMatcher::RecordMatcher(const SearchFilters &filters)
{
    // Blank filters are skipped; any other filter keeps its untrimmed, lowered text as its key.
    for (int f = 0; f < SearchFieldCount; ++f) {
        const QString &typed = filters.text[size_t(f)];
        if (TextFormats::trimmed(typed).isEmpty())
            continue;
        QByteArray bytes;
        // A filter whose text the archive's characters cannot hold is kept and marked impossible,
        // so it rejects every record.
        const bool possible = ArchiveLines::toArchiveBytes(ArchiveLines::lowerAscii(typed), bytes);
        m_filters.push_back({SearchField(f), std::string(bytes.constData(), size_t(bytes.size())), possible});
    }
}

bool RecordMatcher::matches(const char *record) const
{
    using namespace ArchiveLines;
    char lowered[RecordLayout::Note.capacity + 8];
    for (const Filter &filter : m_filters) {
        if (!filter.possible)
            return false;
        size_t n = 0;
        // The field's raw bytes are lowered into the buffer, untrimmed; the times are joined with
        // ':' so that a filter like "9:30" can match.
        const auto put = [&](std::string_view text) {
            for (char c : text)
                lowered[n++] = char(lowerByte(static_cast<unsigned char>(c)));
        };
        switch (filter.field) {
        case SearchField::Bene: put(rawField(record, RecordLayout::Bene)); break;
        case SearchField::Data: put(rawField(record, RecordLayout::Data)); break;
        case SearchField::OraInizio:
            put(rawField(record, RecordLayout::OreInizio));
            put(":");
            put(rawField(record, RecordLayout::MinInizio));
            break;
        case SearchField::OraFine:
            put(rawField(record, RecordLayout::OreFine));
            put(":");
            put(rawField(record, RecordLayout::MinFine));
            break;
        case SearchField::TotOre: put(rawField(record, RecordLayout::TotOre)); break;
        case SearchField::Tariffa: put(rawField(record, RecordLayout::Tariffa)); break;
        case SearchField::Accessori: put(rawField(record, RecordLayout::Accessori)); break;
        case SearchField::Totale: put(rawField(record, RecordLayout::Totale)); break;
        case SearchField::Cliente: put(rawField(record, RecordLayout::Cliente)); break;
        case SearchField::Note: put(rawField(record, RecordLayout::Note)); break;
        }
        // Each filter is a substring test and all of them must hold: "ros" matches the customer
        // "Rossi".
        if (std::string_view(lowered, n).find(filter.key) == std::string_view::npos)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------

RecordLines ArchiveScan::search(const QString &path, const SearchFilters &filters)
{
    const RecordMatcher matcher(filters);
    RecordLines lines;
    // The matcher is built once and tests each record with its record number; only matches become
    // lines, and sorting waits until all of them are in.
    forEachRecord(path, [&](const char *record, int number) {
        if (matcher.matches(record))
            lines.appendRecord(record, number);
    });
    lines.sortByText();
    return lines;
}
