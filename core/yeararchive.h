#pragma once

#include "core/recordscheda.h"

class FileLock;

#include <QByteArray>
#include <QString>

// The archive of one calendar year: "<yyyy>.nol" in the program folder, a
// headerless sequence of 440-byte records. Record i starts at byte 440*i; the
// count is the number of whole records (a shorter tail is neither counted nor read).
// Records are appended or rewritten in place, never deleted.
//
// An archive is opened, used and closed within one operation. Readers open it
// read-only, so a folder that cannot be written (a share mounted read-only, no
// write permission) can still be browsed, searched and summarised; only append
// and rewrite open it for writing. Opening creates a missing file, never empties
// an existing one. Every failure throws FileError.
class YearArchive
{
public:
    static QString pathForYear(int year);

    explicit YearArchive(const QString &path);
    ~YearArchive();

    // Opens the archive for reading. A missing year is created empty where the
    // folder allows it; where the folder cannot be written it reads as empty. A
    // missing folder, or a file that exists but cannot be read, throws.
    void open();
    void close();

    int count() const;
    void seek(int index);
    int position() const { return m_position; }
    bool atEnd() const { return m_position >= count(); }
    TRecordScheda read();
    // Reads up to `maxRecords` whole records from the current position into
    // `buffer` in one go (the scans read a year this way, in large blocks);
    // returns how many whole records it holds. 0 at the end of the archive.
    int readBlock(QByteArray &buffer, int maxRecords);

    // Adds one record at the end of the archive at `path` while holding the
    // archive's lock file; returns the new record's 1-based number.
    static int append(const QString &path, const TRecordScheda &record);
    // Rewrites record `index` (0-based) in place while holding the lock file.
    static void rewrite(const QString &path, int index, const TRecordScheda &record);
    // Rewrites record `index` (0-based) in place while holding the lock file, but
    // only when the archive still holds that record: when it holds fewer (it was
    // changed elsewhere) nothing is written and the answer is false.
    static bool rewriteExisting(const QString &path, int index, const TRecordScheda &record);

private:
    enum class Access { Read, Write };
    void openFor(Access access);
    // Writes `record` at the current position under `lock`, whose last check
    // (ensureHeld) comes right before the write. A write that fails is taken back
    // only while the lock may still be written under: later another desk may
    // have written since, and taking back would undo its record.
    void write(const TRecordScheda &record, const FileLock &lock);
    // write(), and what then becomes of the lock; see yeararchive.cpp.
    void writeUnder(const FileLock &lock, const TRecordScheda &record);

    QString m_path;
    int m_fd = -1; // -1 while open too, for a year that could not be created
    bool m_open = false;
    int m_position = 0;
    qint64 m_size = 0; // bytes in the file: as the disk held it at open, plus what was written since
    // Records read ahead in one go, so a scan does not ask the disk for each one.
    QByteArray m_buffer;
    qint64 m_bufferStart = 0;
};
