#pragma once

#include <QList>
#include <QString>
#include <functional>

// The INI text files of the program (Bagnolux.ini and the password store).
//
// Reading: the whole file at once. A UTF-8 or UTF-16 byte-order mark selects that
// encoding, otherwise UTF-8. Lines are trimmed; empty lines and lines starting with
// ';' are skipped; "[name]" starts a section; inside a section "key=value" is an
// entry (blanks around key and value removed) and any other line is kept as it is;
// lines before the first section are dropped.
//
// Writing: every section as "[name]", its lines, then one empty line, each ended by
// a line feed, in the encoding it was read in (UTF-8 for a new file) with a
// byte-order mark. Values lose their control characters first, so no text can
// start a section of its own.
class IniFile
{
public:
    enum class Encoding { Utf8, Utf16LE, Utf16BE };

    IniFile() = default;

    // Reads the file; a missing file gives an empty INI. Throws FileError when the
    // file exists but cannot be read.
    static IniFile load(const QString &path);
    static IniFile fromBytes(const QByteArray &bytes);

    QString readString(const QString &section, const QString &key) const;
    void writeString(const QString &section, const QString &key, const QString &value);
    bool hasSection(const QString &section) const;
    QStringList sectionNames() const;

    QByteArray toBytes() const;

    // The one safe way to change an INI file on disk: holds a lock file beside it
    // (so two workstations never interleave), re-reads the file under the lock,
    // lets `change` edit it and replaces the file atomically (a crash mid-write
    // leaves the old file whole). Throws FileError on any failure; the file is
    // then unchanged.
    static void update(const QString &path, const std::function<void(IniFile &)> &change);

private:
    struct Line {
        bool isEntry = false;
        QString key;   // entries only
        QString text;  // the value of an entry, or the whole raw line
    };
    struct Section {
        QString name;
        QList<Line> lines;
    };

    Section *findSection(const QString &name);
    const Section *findSection(const QString &name) const;

    QList<Section> m_sections;
    Encoding m_encoding = Encoding::Utf8;
};
