#include "core/safefile.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Faults {
    qint64 allowedBytes = -1; // -1: writes never fail on purpose
    int writeError = 0;
    int createError = 0;
    int folderSyncError = 0;
};

Faults &faults()
{
    static Faults f;
    return f;
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

QString causeSentence(int error, const QString &path, SafeFile::Action action, FileError::Cause &cause)
{
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        cause = FileError::Cause::DiskFull;
        return QStringLiteral("Il disco è pieno: liberare spazio e riprovare.");
    case EACCES:
    case EPERM:
    case EROFS:
        if (action == SafeFile::Action::Read)
            return QStringLiteral("Mancano i privilegi per leggerlo.");
        cause = FileError::Cause::NotWritable;
        // The folder may well be written (a new Bagnolux.ini is made there) while
        // a file another user's desk created refuses this one: the file is named.
        if (action == SafeFile::Action::WriteInPlace && error != EROFS)
            return QStringLiteral("Il file %1 non permette la scrittura a questa postazione (appartiene a un "
                                  "altro utente o è di sola lettura): tutte le postazioni devono scrivere i file "
                                  "della cartella del programma come un unico utente.")
                .arg(path);
        return QStringLiteral("La cartella %1 non permette la scrittura: accertarsi di possedere i privilegi "
                              "di scrittura nella cartella del programma.")
            .arg(folderOf(path));
    case ENOENT:
    case ENOTDIR:
        cause = FileError::Cause::FolderMissing;
        return QStringLiteral("La cartella %1 non esiste o la cartella condivisa non è collegata.").arg(folderOf(path));
    case EFBIG:
        return QStringLiteral("Il file ha raggiunto la dimensione massima consentita.");
    case ENOTCONN:
    case ESTALE:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ECONNABORTED:
    case ECONNRESET:
        return QStringLiteral("La cartella condivisa in rete non risponde: controllare il collegamento e riprovare.");
    case ENAMETOOLONG:
        return QStringLiteral("Il percorso del file è troppo lungo.");
    case EISDIR:
        cause = FileError::Cause::NotAFile;
        return QStringLiteral("Al posto del file %1 c'è una cartella: spostarla o rinominarla.").arg(path);
    case ENXIO:
    case ENODEV:
    case ESPIPE:
        cause = FileError::Cause::NotAFile;
        return QStringLiteral("%1 non è un file ordinario ma un dispositivo o un canale del sistema: "
                              "spostarlo o rinominarlo.")
            .arg(path);
    case EIO:
        return QStringLiteral("Il disco o la cartella condivisa in rete non riesce a leggere o scrivere i dati.");
    case EBADF:
        return QStringLiteral("Il file non è aperto.");
    default:
        // A cause this program does not know by name: its number at least lets a
        // technician look it up.
        return QStringLiteral("Errore del disco o della rete (codice %1).").arg(error);
    }
}

QByteArray randomSuffix()
{
    return QByteArray::number(QRandomGenerator::system()->generate64(), 16);
}

const char TemporaryMark[] = ".tmp-";

// Makes a rename in the folder of `target` last: until the folder itself is on
// the disk, a power cut may bring the old file back. 0, or the errno of a failure.
int syncFolderOf(const QByteArray &target)
{
    if (faults().folderSyncError != 0)
        return faults().folderSyncError;
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    int fd;
    do {
        fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    // A folder that may be written but not read cannot be synced; the file is
    // written all the same.
    if (fd < 0)
        return 0;
    const int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}

// A file far larger than any the program writes is not read at all: it would
// fill the memory before it could be told apart.
FileError tooLarge(const QString &path, qint64 limit)
{
    const QString sentence = QStringLiteral("Il file %1 è troppo grande per essere un file del programma (più di %2 MB): "
                                            "spostarlo o rinominarlo e rimettere al suo posto una copia di sicurezza.")
                                 .arg(path, QString::number(limit / (1024 * 1024)));
    return FileError(QStringLiteral("Impossibile leggere il file %1. %2").arg(path, sentence), FileError::Cause::Other,
                     sentence);
}

} // namespace

namespace SafeFile {

FileError errorFor(int error, const QString &path, Action action)
{
    FileError::Cause cause = FileError::Cause::Other;
    const QString sentence = causeSentence(error, path, action, cause);
    const QString what = action == Action::Read ? QStringLiteral("Impossibile leggere il file %1. %2")
                                                : QStringLiteral("Impossibile scrivere il file %1. %2");
    return FileError(what.arg(path, sentence), cause, sentence);
}

Saved Saved::unconfirmed(const QString &path, int error)
{
    FileError::Cause cause = FileError::Cause::Other;
    Saved saved;
    saved.m_warning = QStringLiteral("Il file %1 è stato salvato, ma il disco non ha confermato che il salvataggio "
                                     "resisterà a un'interruzione di corrente. %2")
                          .arg(path, causeSentence(error, path, Action::Write, cause));
    return saved;
}

int notAFileError(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return errno;
    if (S_ISDIR(info.st_mode))
        return EISDIR;
    return S_ISREG(info.st_mode) ? 0 : ENXIO;
}

qint64 freshSize(int fd)
{
#ifdef AT_STATX_FORCE_SYNC
    // On a network mount the size in the kernel's attribute cache may be seconds
    // old; forcing the sync asks the server. On a local disk it costs nothing more
    // than a plain stat.
    struct statx info {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_SIZE, &info) == 0 && (info.stx_mask & STATX_SIZE))
        return qint64(info.stx_size);
#endif
    struct stat st {};
    if (::fstat(fd, &st) == 0)
        return qint64(st.st_size);
    return -1;
}

bool writeAll(int fd, const char *data, qint64 size)
{
    Faults &f = faults();
    while (size > 0) {
        qint64 chunk = size;
        if (f.allowedBytes >= 0) {
            if (f.allowedBytes == 0) {
                errno = f.writeError;
                return false;
            }
            chunk = qMin(chunk, f.allowedBytes);
        }
        const ssize_t written = ::write(fd, data, size_t(chunk));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        if (f.allowedBytes >= 0)
            f.allowedBytes -= written;
        data += written;
        size -= written;
    }
    return true;
}

bool readWhole(const QString &path, QByteArray &bytes, qint64 limit)
{
    bytes.clear();
    const QByteArray name = QFile::encodeName(path);
    int fd;
    // O_NONBLOCK: a pipe in the file's place must not hold the reader until some
    // writer comes; it is refused below. On an ordinary file it changes nothing.
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ENOENT)
            return false;
        throw errorFor(errno, path, Action::Read);
    }
    if (const int refused = notAFileError(fd); refused != 0) {
        ::close(fd);
        throw errorFor(refused, path, Action::Read);
    }
    const qint64 size = freshSize(fd);
    if (size > limit) {
        ::close(fd);
        throw tooLarge(path, limit);
    }
    // Read to the real end even if the file grew since: one byte more than the
    // size asked for shows whether there is more. Growing past the limit while
    // being read is refused as well, before the memory runs out.
    QByteArray buffer(qMax<qint64>(size, 0) + 1, Qt::Uninitialized);
    qint64 filled = 0;
    for (;;) {
        if (filled == buffer.size()) {
            if (filled > limit) {
                ::close(fd);
                throw tooLarge(path, limit);
            }
            buffer.resize(qMin(buffer.size() * 2, limit + 1));
        }
        const ssize_t got = ::read(fd, buffer.data() + filled, size_t(buffer.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            throw errorFor(error, path, Action::Read);
        }
        if (got == 0)
            break;
        filled += got;
    }
    ::close(fd);
    buffer.truncate(filled);
    bytes = std::move(buffer);
    return true;
}

Writer::Writer(const QString &path)
    : m_path(path), m_target(QFile::encodeName(path)),
      // A name of its own for every writer, so two workstations never write into
      // one new file.
      m_temporary(m_target + TemporaryMark + randomSuffix())
{
    if (faults().createError != 0) {
        const int error = faults().createError;
        faults().createError = 0;
        m_done = true;
        throw errorFor(error, m_path, Action::Write);
    }
    do {
        m_fd = ::open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0) {
        m_done = true;
        throw errorFor(errno, m_path, Action::Write);
    }
    // The new file keeps the old one's permissions, so every workstation that
    // could read it still can.
    struct stat old {};
    if (::stat(m_target.constData(), &old) == 0)
        (void)::fchmod(m_fd, old.st_mode & 07777);
}

Writer::~Writer()
{
    if (m_done)
        return;
    if (m_fd >= 0)
        ::close(m_fd);
    ::unlink(m_temporary.constData());
}

void Writer::fail(int error)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    ::unlink(m_temporary.constData());
    m_done = true;
    throw errorFor(error, m_path, Action::Write);
}

void Writer::write(const QByteArray &bytes)
{
    if (m_done)
        fail(EBADF);
    if (!writeAll(m_fd, bytes.constData(), bytes.size()))
        fail(errno);
}

Saved Writer::commit(const std::function<void()> &beforeReplacing)
{
    if (m_done)
        fail(EBADF);
    // A disk that fills up, or a network share, may report the failure only when
    // the data is flushed or the file closed: both are checked before the old file
    // is replaced.
    if (::fsync(m_fd) != 0)
        fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        fail(errno);
    if (beforeReplacing)
        beforeReplacing();
    if (::rename(m_temporary.constData(), m_target.constData()) != 0)
        fail(errno);
    m_done = true;
    // From here on the file holds the new content, and every reader sees it:
    // whatever the folder's flush says, the save must not be told as failed.
    // Some shares refuse to sync a folder (EINVAL, or "not supported"): they keep
    // it on their own.
    const int error = syncFolderOf(m_target);
    if (error != 0 && error != EINVAL && error != ENOTSUP)
        return Saved::unconfirmed(m_path, error);
    return {};
}

bool isTemporaryOf(const QString &fileName, const QString &name)
{
    const QString prefix = fileName + QLatin1String(TemporaryMark);
    if (!name.startsWith(prefix))
        return false;
    const QStringView suffix = QStringView(name).mid(prefix.size());
    return !suffix.isEmpty()
        && std::all_of(suffix.begin(), suffix.end(), [](QChar c) { return c.isDigit() || (c >= u'a' && c <= u'f'); });
}

Saved writeWhole(const QString &path, const QByteArray &bytes)
{
    Writer writer(path);
    writer.write(bytes);
    return writer.commit();
}

namespace Testing {

void failWritesAfter(qint64 allowedBytes, int error)
{
    faults().allowedBytes = allowedBytes;
    faults().writeError = error;
}

void failCreate(int error)
{
    faults().createError = error;
}

void failFolderSync(int error)
{
    faults().folderSyncError = error;
}

void reset()
{
    faults() = Faults{};
}

} // namespace Testing

} // namespace SafeFile
