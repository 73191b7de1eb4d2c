#pragma once

#include "core/filelock.h"
#include "core/recordscheda.h"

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
    // How much of its margin the lock of another file, held around an append,
    // must keep at least when the record is sent: room for what follows the
    // record (the archive lock's release, that file's last check and its
    // replacement), so that a record is not archived alone on a share too slow
    // for the rest. On a slow share it must keep as much as it has used, too.
    static constexpr int OuterWriteRoomMs = FileLock::NestedReserveMs / 2;
    // The same while this desk holds `outer`, the lock of another file that is
    // changed together with the archive (Bagnolux.ini's, always taken first): the
    // archive's lock is taken inside it, and the record is sent only while
    // `outer` keeps OuterWriteRoomMs of its margin, and no less than it has used.
    // Throws FileError, with nothing
    // written: Cause::InUse when the archive's lock could not be had while `outer`
    // kept room for it, Cause::TooSlow when `outer` kept no room for its write.
    static int append(const QString &path, const TRecordScheda &record, const FileLock &outer);
    // Rewrites record `index` (0-based) in place while holding the lock file.
    static void rewrite(const QString &path, int index, const TRecordScheda &record);

    // What a rewrite of a record shown in a window found under the lock.
    struct Rewritten {
        enum class Result {
            Done,    // the record was rewritten
            Missing, // the archive holds fewer records (it was changed elsewhere)
            Changed, // another desk changed the record since it was shown
        };
        Result result = Result::Done;
        TRecordScheda standing; // the record in the archive now, when Changed
    };
    // Rewrites record `index` (0-based) in place while holding the lock file, but
    // only when the archive still holds that record as `shown`, the record as it
    // was read when the window showed it (both compared as the archive stores
    // them). Otherwise nothing is written, and the answer says why.
    static Rewritten rewriteExisting(const QString &path, int index, const TRecordScheda &shown,
                                     const TRecordScheda &record);
    // Whether two records are one as the archive stores them (each field without
    // control characters, trimmed, converted and cut to its capacity).
    static bool sameAsStored(const TRecordScheda &a, const TRecordScheda &b);

private:
    enum class Access { Read, Write };
    void openFor(Access access);
    // Writes `record` at the current position under `lock`, whose last check
    // (ensureHeld) comes right before the write; `outer`, when given, is the lock
    // held around it, which must keep room for its own write. A write that fails
    // is taken back only while the lock may still be written under: later another
    // desk may have written since, and taking back would undo its record.
    void write(const TRecordScheda &record, const FileLock &lock, const FileLock *outer);
    // write(), and what then becomes of the lock; see yeararchive.cpp.
    void writeUnder(const FileLock &lock, const TRecordScheda &record, const FileLock *outer = nullptr);
    static int appendUnder(const QString &path, const TRecordScheda &record, const FileLock &lock,
                           const FileLock *outer);

    QString m_path;
    int m_fd = -1; // -1 while open too, for a year that could not be created
    bool m_open = false;
    int m_position = 0;
    qint64 m_size = 0; // bytes in the file: as the disk held it at open, plus what was written since
    // Records read ahead in one go, so a scan does not ask the disk for each one.
    QByteArray m_buffer;
    qint64 m_bufferStart = 0;
};
