#include "core/yeararchive.h"

#include "core/fileerror.h"
#include "platform/programfolder.h"
#include "core/textformats.h"

#include <QFileInfo>
#include <QLockFile>

namespace {

constexpr int LockWaitMs = 5000;
constexpr int StaleLockMs = 30000;

[[noreturn]] void fail(const QString &path, const QString &why)
{
    throw FileError(QStringLiteral("Archivio %1: %2").arg(path, why));
}

// Holds the archive's lock file for one change, so two workstations appending at
// the same moment never write the same record slot.
class ArchiveLock
{
public:
    explicit ArchiveLock(const QString &path)
        : m_lock(path + QStringLiteral(".lock"))
    {
        m_lock.setStaleLockTime(StaleLockMs);
        if (!m_lock.tryLock(LockWaitMs)) {
            fail(path, m_lock.error() == QLockFile::LockFailedError
                           ? QStringLiteral("in uso su un'altra postazione")
                           : QStringLiteral("la cartella non è scrivibile"));
        }
    }

private:
    QLockFile m_lock;
};

} // namespace

QString YearArchive::pathForYear(int year)
{
    return ProgramFolder::file(QStringLiteral("%1.nol").arg(year, 4, 10, QLatin1Char('0')));
}

YearArchive::YearArchive(const QString &path)
    : m_path(TextFormats::trimmed(path)), m_file(m_path)
{
}

YearArchive::~YearArchive()
{
    m_file.close();
}

void YearArchive::open()
{
    m_position = 0;
    if (QFileInfo::exists(m_path)) {
        if (!m_file.open(QIODevice::ReadWrite))
            fail(m_path, m_file.errorString());
        return;
    }
    // NewOnly: if another workstation created the file a moment ago, this fails
    // instead of emptying it, and the plain open below takes the file as it is.
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
        if (!QFileInfo::exists(m_path) || !m_file.open(QIODevice::ReadWrite))
            fail(m_path, m_file.errorString());
    }
}

void YearArchive::close()
{
    m_file.close();
}

int YearArchive::count() const
{
    return static_cast<int>(m_file.size() / TRecordScheda::Size);
}

void YearArchive::seek(int index)
{
    if (index < 0 || !m_file.seek(qint64(index) * TRecordScheda::Size))
        fail(m_path, QStringLiteral("posizione non valida"));
    m_position = index;
}

TRecordScheda YearArchive::read()
{
    if (!m_file.seek(qint64(m_position) * TRecordScheda::Size))
        fail(m_path, m_file.errorString());
    const QByteArray bytes = m_file.read(TRecordScheda::Size);
    if (bytes.size() != TRecordScheda::Size)
        fail(m_path, QStringLiteral("lettura oltre la fine del file"));
    ++m_position;
    return TRecordScheda::decode(bytes);
}

int YearArchive::readBlock(QByteArray &buffer, int maxRecords)
{
    if (!m_file.seek(qint64(m_position) * TRecordScheda::Size))
        fail(m_path, m_file.errorString());
    buffer.resize(qsizetype(maxRecords) * TRecordScheda::Size);
    const qint64 got = m_file.read(buffer.data(), buffer.size());
    if (got < 0)
        fail(m_path, m_file.errorString());
    // A tail shorter than a record is not a record.
    const int whole = int(got / TRecordScheda::Size);
    buffer.resize(qsizetype(whole) * TRecordScheda::Size);
    m_position += whole;
    return whole;
}

void YearArchive::write(const TRecordScheda &record)
{
    if (!m_file.seek(qint64(m_position) * TRecordScheda::Size))
        fail(m_path, m_file.errorString());
    const QByteArray bytes = record.encode();
    if (m_file.write(bytes) != bytes.size() || !m_file.flush())
        fail(m_path, m_file.errorString());
    ++m_position;
}

int YearArchive::append(const QString &path, const TRecordScheda &record)
{
    ArchiveLock lock(path);
    YearArchive archive(path);
    archive.open();
    archive.seek(archive.count());
    archive.write(record);
    const int number = archive.position();
    archive.close();
    return number;
}

void YearArchive::rewrite(const QString &path, int index, const TRecordScheda &record)
{
    ArchiveLock lock(path);
    YearArchive archive(path);
    archive.open();
    archive.seek(index);
    archive.write(record);
    archive.close();
}

bool YearArchive::rewriteExisting(const QString &path, int index, const TRecordScheda &record)
{
    ArchiveLock lock(path);
    YearArchive archive(path);
    archive.open();
    if (index >= archive.count()) {
        archive.close();
        return false;
    }
    archive.seek(index);
    archive.write(record);
    archive.close();
    return true;
}
