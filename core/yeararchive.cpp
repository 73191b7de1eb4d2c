#include "core/yeararchive.h"

#include "core/fileerror.h"
#include "core/filelock.h"
#include "core/safefile.h"
#include "core/textformats.h"
#include "core/programfolder.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const QString &path, int error, SafeFile::Action action = SafeFile::Action::Write)
{
    throw SafeFile::errorFor(error, path, action);
}

[[noreturn]] void failReading(const QString &path, const QString &why)
{
    const QString sentence = why;
    throw FileError(QStringLiteral("Impossibile leggere l'archivio %1. %2").arg(path, sentence),
                    FileError::Cause::Other, sentence);
}

} // namespace

QString YearArchive::pathForYear(int year)
{
    return ProgramFolder::file(QStringLiteral("%1.nol").arg(year, 4, 10, QLatin1Char('0')));
}

YearArchive::YearArchive(const QString &path)
    : m_path(TextFormats::trimmed(path))
{
}

YearArchive::~YearArchive()
{
    close();
}

void YearArchive::open()
{
    openFor(Access::Read);
}

void YearArchive::openFor(Access access)
{
    close();
    m_position = 0;
    m_size = 0;
    const QByteArray name = QFile::encodeName(m_path);
    // O_NONBLOCK: a pipe in the file's place must not hold a reader until some
    // writer comes; it is refused below. On an ordinary file it changes nothing.
    const int mode = (access == Access::Read ? O_RDONLY : O_RDWR) | O_NONBLOCK;
    // An existing archive is opened as it is; only a missing one is created, and
    // O_EXCL makes sure a file another workstation created a moment ago is never
    // emptied: the plain open is tried again instead.
    int fd = -1;
    bool refusedByTheFile = false; // the existing file refused, not the folder a new one
    for (int attempt = 0; fd < 0 && attempt < 3; ++attempt) {
        fd = ::open(name.constData(), mode | O_CLOEXEC);
        if (fd >= 0 || errno != ENOENT) {
            refusedByTheFile = fd < 0;
            break;
        }
        fd = ::open(name.constData(), mode | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        // A year that has no file and cannot have one in this folder holds no
        // record: a reader sees it empty. A missing folder (a share that is not
        // connected) is no empty year.
        const int error = errno;
        const bool folderNotWritable = error == EACCES || error == EPERM || error == EROFS
            || error == ENOSPC || error == EDQUOT;
        if (access == Access::Read && folderNotWritable && !QFile::exists(m_path)) {
            m_open = true;
            return;
        }
        // An archive is written in place: an existing one that refuses this desk
        // is its own refusal, whatever the folder allows.
        if (refusedByTheFile)
            fail(m_path, error, access == Access::Read ? SafeFile::Action::Read : SafeFile::Action::WriteInPlace);
        fail(m_path, error);
    }
    // A device or a pipe in the file's place would swallow every record written
    // to it without a word.
    if (const int refused = SafeFile::notAFileError(fd); refused != 0) {
        ::close(fd);
        fail(m_path, refused);
    }
    // The size as the disk or the server holds it now: on a network share the
    // kernel's cached size may leave out records another workstation just added.
    m_size = SafeFile::freshSize(fd);
    if (m_size < 0) {
        const int error = errno;
        ::close(fd);
        fail(m_path, error);
    }
    m_fd = fd;
    m_open = true;
}

void YearArchive::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_open = false;
    m_buffer.clear();
}

int YearArchive::count() const
{
    return static_cast<int>(m_size / TRecordScheda::Size);
}

void YearArchive::seek(int index)
{
    if (index < 0 || !m_open)
        failReading(m_path, QStringLiteral("Posizione non valida."));
    m_position = index;
}

TRecordScheda YearArchive::read()
{
    if (!m_open)
        failReading(m_path, QStringLiteral("Il file non è aperto."));
    const qint64 offset = qint64(m_position) * TRecordScheda::Size;
    if (offset + TRecordScheda::Size > m_size)
        failReading(m_path, QStringLiteral("Lettura oltre la fine del file."));
    if (offset < m_bufferStart || offset + TRecordScheda::Size > m_bufferStart + m_buffer.size()) {
        // The next records up to the end of the file, at most 150 at a time.
        const qint64 wanted = qMin<qint64>(150 * TRecordScheda::Size, m_size - offset);
        m_buffer.resize(wanted);
        m_bufferStart = offset;
        qint64 filled = 0;
        while (filled < wanted) {
            const ssize_t got = ::pread(m_fd, m_buffer.data() + filled, size_t(wanted - filled), offset + filled);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                const int error = got < 0 ? errno : 0;
                m_buffer.clear();
                if (error != 0)
                    throw SafeFile::errorFor(error, m_path, SafeFile::Action::Read);
                failReading(m_path, QStringLiteral("Lettura oltre la fine del file."));
            }
            filled += got;
        }
    }
    ++m_position;
    return TRecordScheda::decode(m_buffer.sliced(offset - m_bufferStart, TRecordScheda::Size));
}

int YearArchive::readBlock(QByteArray &buffer, int maxRecords)
{
    if (!m_open)
        failReading(m_path, QStringLiteral("Il file non è aperto."));
    // Whole records only, up to the size the file had when it was opened: a tail
    // shorter than a record is not a record.
    const int whole = qBound(0, qMin(maxRecords, count() - m_position), maxRecords);
    buffer.resize(qsizetype(whole) * TRecordScheda::Size);
    const qint64 offset = qint64(m_position) * TRecordScheda::Size;
    qint64 filled = 0;
    while (filled < buffer.size()) {
        const ssize_t got = ::pread(m_fd, buffer.data() + filled, size_t(buffer.size() - filled), offset + filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw SafeFile::errorFor(errno, m_path, SafeFile::Action::Read);
        if (got == 0)
            break; // the file was cut meanwhile
        filled += got;
    }
    const int records = int(filled / TRecordScheda::Size);
    buffer.resize(qsizetype(records) * TRecordScheda::Size);
    m_position += records;
    return records;
}

void YearArchive::write(const TRecordScheda &record, const FileLock &lock, const FileLock *outer)
{
    if (m_fd < 0)
        fail(m_path, EBADF);
    const qint64 offset = qint64(m_position) * TRecordScheda::Size;
    const QByteArray bytes = record.encode();
    m_buffer.clear(); // what was read ahead may hold the old record
    // The bytes this write covers, to put back if it fails part-way: a record
    // rewritten in place, or the short tail an append writes over.
    QByteArray previous;
    if (offset < m_size) {
        previous.resize(qMin<qint64>(m_size - offset, bytes.size()));
        if (::pread(m_fd, previous.data(), size_t(previous.size()), offset) != previous.size())
            fail(m_path, errno != 0 ? errno : EIO);
    }
    // The record goes only when the file changed with it can still be written
    // after it: a record archived whose companion write is sure to come too late
    // would stand alone. What follows the record takes about as many requests as
    // what came before it under the outer lock, so on a slow share the outer must
    // keep as much of its margin as it has used.
    if (outer && outer->marginLeftMs() < qMax<qint64>(OuterWriteRoomMs, FileLock::HoldMarginMs - outer->marginLeftMs())) {
        const QString sentence =
            QStringLiteral("La cartella condivisa in rete risponde troppo lentamente: non resterebbe il tempo per "
                           "completare il salvataggio. Non è stato scritto nulla: riprovare tra qualche istante.");
        throw FileError(QStringLiteral("Impossibile scrivere il file %1. %2").arg(m_path, sentence),
                        FileError::Cause::TooSlow, sentence);
    }
    // The last check, right before the one request that changes the archive.
    lock.ensureHeld();
    qint64 done = 0;
    int error = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::pwrite(m_fd, bytes.constData() + done, size_t(bytes.size() - done), offset + done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            error = written < 0 ? errno : EIO;
            break;
        }
        done += written;
    }
    // Flushed to the disk (or the server of a share, which may report a full disk
    // only now) before the record counts as written.
    if (error == 0 && ::fdatasync(m_fd) != 0)
        error = errno;
    if (error != 0) {
        // What did not go down whole is taken back, so the file is as it was, but
        // for a write the share carries out later all the same (its lock is left
        // to age meanwhile, so nothing of another desk's is under it). Each
        // request only while the lock is within its margin: the one before may
        // have taken its time.
        if (offset + bytes.size() > m_size && lock.mayStillWrite())
            (void)!::ftruncate(m_fd, qMax(m_size, offset));
        if (!previous.isEmpty() && lock.mayStillWrite())
            (void)!::pwrite(m_fd, previous.constData(), size_t(previous.size()), offset);
    }
    // Past the lock's margin what went down stays: the save is still told failed,
    // and the record may stand in the archive all the same, as it may after a
    // write the share carries out late.
    if (error != 0)
        fail(m_path, error);
    m_size = qMax(m_size, offset + bytes.size());
    ++m_position;
}

// Writes `record` at the archive's position under `lock`. A write that fails
// after the lock's last check may still be carried out by the share later: the
// lock is then left to age, and the failure says so.
void YearArchive::writeUnder(const FileLock &lock, const TRecordScheda &record, const FileLock *outer)
{
    try {
        write(record, lock, outer);
    } catch (const FileError &failure) {
        throw lock.explained(failure);
    }
    lock.confirmWritten();
}

int YearArchive::appendUnder(const QString &path, const TRecordScheda &record, const FileLock &lock,
                             const FileLock *outer)
{
    YearArchive archive(path);
    archive.openFor(Access::Write);
    archive.seek(archive.count());
    archive.writeUnder(lock, record, outer);
    const int number = archive.position();
    archive.close();
    return number;
}

int YearArchive::append(const QString &path, const TRecordScheda &record)
{
    const FileLock lock(path);
    return appendUnder(path, record, lock, nullptr);
}

int YearArchive::append(const QString &path, const TRecordScheda &record, const FileLock &outer)
{
    const FileLock lock(path, outer);
    return appendUnder(path, record, lock, &outer);
}

void YearArchive::rewrite(const QString &path, int index, const TRecordScheda &record)
{
    const FileLock lock(path);
    YearArchive archive(path);
    archive.openFor(Access::Write);
    archive.seek(index);
    archive.writeUnder(lock, record);
    archive.close();
}

bool YearArchive::sameAsStored(const TRecordScheda &a, const TRecordScheda &b)
{
    return a.encode() == b.encode();
}

YearArchive::Rewritten YearArchive::rewriteExisting(const QString &path, int index, const TRecordScheda &shown,
                                                    const TRecordScheda &record)
{
    const FileLock lock(path);
    YearArchive archive(path);
    archive.openFor(Access::Write);
    if (index >= archive.count())
        return Rewritten{Rewritten::Result::Missing, {}};
    // Read under the lock, as the disk holds it now: a record another desk
    // rewrote after this one was shown is told, never written over.
    archive.seek(index);
    const TRecordScheda standing = archive.read();
    if (!sameAsStored(standing, shown))
        return Rewritten{Rewritten::Result::Changed, standing};
    archive.seek(index);
    archive.writeUnder(lock, record);
    archive.close();
    return Rewritten{};
}
