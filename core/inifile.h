#pragma once

#include "core/safefile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

class FileLock;

// The INI text files of the program (Bagnolux.ini and the password store).
//
// Reading: the whole file at once. A UTF-8 or UTF-16 byte-order mark selects that
// encoding, otherwise UTF-8. Lines end at LF, CR LF or a lone CR and are trimmed;
// empty lines are skipped; "[name]" starts a section; inside a section
// "key=value" is an entry (blanks around key and value removed). Every other line
// (a comment, a line without "=", a damaged header, a line before the first
// section) cannot be read as an entry but is kept as it was.
//
// Writing: the lines kept before the first section, then every section as
// "[name]", its lines, then one empty line, each ended by a line feed, in the
// encoding it was read in (UTF-8 for a new file) with a byte-order mark. Values
// lose their control characters first, so no text can start a section of its own.
//
// The file is read in one pass over its bytes without copying any line: entries
// point into the file's text and a hash finds a section by its name, so reading
// and looking up grow linearly with the file.
class IniFile
{
public:
    enum class Encoding { Utf8, Utf16LE, Utf16BE };

    IniFile() = default;

    // The most bytes an INI file of the program may hold. Bagnolux.ini has 350
    // sections of eleven keys, a few hundred bytes each and about a kilobyte with
    // the longest customer name and notes (under 400 KB in all, twice that in
    // UTF-16); the password store is one line. A file larger than 16 MB is none of
    // the program's (something copied in its place, a file grown without end), and
    // reading it would fill the memory of every desk that shows a board.
    static constexpr qint64 MaxFileSize = qint64(16) * 1024 * 1024;

    // Reads the file as it is now on the disk (or the server of a network share);
    // a missing file gives an empty INI. Throws FileError when the file exists but
    // cannot be read, is no ordinary file or is larger than MaxFileSize.
    static IniFile load(const QString &path);
    // The same, telling a missing file apart: nothing then.
    static std::optional<IniFile> loadExisting(const QString &path);
    static IniFile fromBytes(const QByteArray &bytes);

    QString readString(const QString &section, const QString &key) const;
    void writeString(const QString &section, const QString &key, const QString &value);
    bool hasSection(const QString &section) const;
    QStringList sectionNames() const;

    QByteArray toBytes() const;

    // The one safe way to change an INI file on disk: holds a lock file beside it
    // (so two workstations never interleave), re-reads the file under the lock,
    // lets `change` edit it and replaces the file atomically (a crash or a full
    // disk mid-write leaves the old file whole). Throws FileError on any failure;
    // the file is then unchanged. Returned: the file was replaced, and whether the
    // disk confirmed it.
    static SafeFile::Saved update(const QString &path, const std::function<void(IniFile &)> &change);
    // The same, with `change` given the lock it runs under: it may compare what
    // the file holds now with what a window showed. Answering false writes
    // nothing (the lock is given back as it was taken): nothing is returned then.
    // `beforeReplacing`, when given, runs once the new file is written and
    // flushed, right before the lock's last check and the replacement: another
    // file changed together with this one (an archive record, under its own lock
    // taken inside this one) is written there, so that little remains to do after
    // it. What it throws leaves this file unchanged.
    static std::optional<SafeFile::Saved> update(const QString &path,
                                                 const std::function<bool(IniFile &, const FileLock &)> &change,
                                                 const std::function<void(const FileLock &)> &beforeReplacing = {});

private:
    // Texts are UTF-8 views into m_source (the file as read) or into m_owned (what
    // was written since); both keep their bytes where they are for the object's
    // life, copies included.
    using Text = std::string_view;
    struct Line {
        bool isEntry = false;
        Text key;  // entries only
        Text text; // the value of an entry, or the whole line as it was
    };
    // A section's lines as read stand together in m_lines; lines added later (and
    // those of a second header of the same name) follow in `more`.
    struct Section {
        Text name;
        std::size_t first = 0;
        std::size_t count = 0;
        std::vector<Line> more;
    };

    Section *findSection(Text name);
    const Section *findSection(Text name) const;
    Section &addSection(Text name);
    Line *findEntry(Section &section, Text key);
    Text own(const QByteArray &utf8);

    QByteArray m_source;
    std::deque<QByteArray> m_owned;
    std::vector<Line> m_leading; // lines before the first section
    std::vector<Line> m_lines;
    std::vector<Section> m_sections;
    std::unordered_map<Text, std::size_t> m_index; // section name -> m_sections index
    Encoding m_encoding = Encoding::Utf8;
};
