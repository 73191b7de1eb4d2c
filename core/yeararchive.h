#pragma once

#include "core/recordscheda.h"

#include <QByteArray>
#include <QString>

// The archive of one calendar year: "<yyyy>.nol" in the program folder, a
// headerless sequence of 440-byte records. Record i starts at byte 440*i; the
// count is the number of whole records (a shorter tail is neither counted nor read).
// Records are appended or rewritten in place, never deleted.
//
// An archive is opened, used and closed within one operation. Opening creates a
// missing file, never empties an existing one. Every failure throws FileError.
class YearArchive
{
public:
    static QString pathForYear(int year);

    explicit YearArchive(const QString &path);
    ~YearArchive();

    void open();
    void close();

    int count() const;
    void seek(int index);
    int position() const { return m_position; }
    bool atEnd() const { return m_position >= count(); }
    TRecordScheda read();
    void write(const TRecordScheda &record);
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
    QString m_path;
    int m_fd = -1;
    int m_position = 0;
    qint64 m_size = 0; // bytes in the file: as the disk held it at open, plus what was written since
    // Records read ahead in one go, so a scan does not ask the disk for each one.
    QByteArray m_buffer;
    qint64 m_bufferStart = 0;
};
