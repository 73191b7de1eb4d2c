#pragma once

#include "core/fileerror.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// Reading and writing whole files so that nothing is ever lost:
//
// - a write goes to a new file beside the old one, every byte is checked as
//   written and flushed to the disk (or the server of a network share), and only
//   then does the new file replace the old one in one step; the folder is then
//   flushed too, so the replacement outlives a power cut. On any failure the
//   old file stays exactly as it was and FileError says why. Once the new file
//   has replaced the old one the save is done, whatever the folder's flush says:
//   a flush that fails is told as a warning on a save that went through (Saved);
// - a read takes the file's size from the disk or the server as it is now, never
//   from a network mount's cache, and reads up to the real end of the file.
//
// Every file the program writes whole goes through writeWhole (the INI files, and
// any file a report writes).
namespace SafeFile {

// WriteInPlace: a file changed where it stands (the year archive), which its own
// permissions, not only the folder's, let a desk write.
enum class Action { Read, Write, WriteInPlace };

// The error to report for a failed system call on `path`: errno value `error`,
// while reading or writing. The message is Italian, with one sentence per cause
// (full disk, folder not writable, folder missing, ...), never the system's text.
FileError errorFor(int error, const QString &path, Action action);

// A write that went through: the file holds the new content. When the disk (or
// the server of a network share) did not confirm that the replacement is on it, a
// power cut may still bring the old file back; warning() then says so in Italian,
// with the cause, for the window to show after its own words of success.
class Saved
{
public:
    Saved() = default;
    // The save of `path` whose folder could not be flushed, errno `error`.
    static Saved unconfirmed(const QString &path, int error);

    bool confirmed() const { return m_warning.isEmpty(); }
    QString warning() const { return m_warning; }

private:
    QString m_warning;
};

// The whole content of `path` as it is now. Returns false (and empty bytes) when
// the file does not exist. Throws FileError when it exists but cannot be read:
// when it is no ordinary file (a pipe, a device, a folder), which is refused at
// once and never waited on or read, and when it holds more than `limit` bytes,
// which are never read.
bool readWhole(const QString &path, QByteArray &bytes, qint64 limit);

// Replaces the content of `path` with `bytes` (creating the file when missing),
// keeping the old file's permissions. Throws FileError; the old file is then
// untouched. Returned: the file was replaced, and whether the disk confirmed it.
Saved writeWhole(const QString &path, const QByteArray &bytes);

// The same for a file written a piece at a time (a large export): the pieces go
// to a new file beside `path`, and commit() replaces the old file with it. A
// writer destroyed without commit() (a failure, an exception on the way) removes
// its new file and leaves the old one as it was.
class Writer
{
public:
    explicit Writer(const QString &path); // throws FileError
    ~Writer();
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    void write(const QByteArray &bytes); // throws FileError
    // `beforeReplacing`, when given, runs once every byte is flushed, right
    // before the new file replaces the old one; what it throws stops the save.
    Saved commit(const std::function<void()> &beforeReplacing = {}); // throws FileError

private:
    [[noreturn]] void fail(int error);

    QString m_path;
    QByteArray m_target;
    QByteArray m_temporary;
    int m_fd = -1;
    bool m_done = false;
};

// Whether `name` is a new file that a write of the file named `fileName` makes
// beside it: left behind when killed before its rename, a whole copy of the data.
// Only a holder of the file's lock may remove one, and only once old: a write in
// progress has one too.
bool isTemporaryOf(const QString &fileName, const QString &name);

// The size of the open file `fd` as the disk or the server holds it now: on a
// network mount the kernel asks the server instead of trusting its cache. -1 when
// it cannot be had.
qint64 freshSize(int fd);

// 0 when the open `fd` is an ordinary file; otherwise the error to report for it
// (EISDIR for a folder, ENXIO for a device or a pipe, or why it cannot be told).
// A device gives bytes for ever or waits for them, a pipe waits for a writer and
// swallows what is written: neither is a file of the program.
int notAFileError(int fd);

// Writes all `size` bytes to `fd`, going on after short writes. Returns false
// with errno set when a byte could not be written.
bool writeAll(int fd, const char *data, qint64 size);

// Test seam: makes writeAll fail with `error` once `allowedBytes` more bytes have
// been written, as a disk that fills up would. failCreate makes the next creation
// of a new file by writeWhole fail with `error`; failFolderSync makes the sync of
// the folder after the rename fail with `error`. reset() puts things back.
namespace Testing {
void failWritesAfter(qint64 allowedBytes, int error);
void failCreate(int error);
void failFolderSync(int error);
void reset();
} // namespace Testing

} // namespace SafeFile
