/*
 * Gives each test a private program folder. Construction points ProgramFolder at a fresh temporary
 * directory, and destruction restores the default path. makeReadOnly blocks writes with mode bits
 * for ordinary users; as root, which ignores those bits, it remounts the folder as a read-only
 * bind mount. The destructor undoes whichever of the two took place. The helpers read and write
 * files by name inside the folder, and list entries in a form that tests can compare.
 */
#include "tests/support/tempprogramfolder.h"

#include "core/programfolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

TempProgramFolder::TempProgramFolder()
{
    ProgramFolder::setPathForTesting(m_dir.path());
}

TempProgramFolder::~TempProgramFolder()
{
    const QByteArray folder = QFile::encodeName(m_dir.path());
    // This body runs before the directory member's own cleanup, so write access is restored in
    // time for that cleanup to delete the files.
    if (m_mounted)
        ::umount2(folder.constData(), MNT_DETACH);
    if (m_locked)
        ::chmod(folder.constData(), 0700);
    ProgramFolder::resetPath();
}

bool TempProgramFolder::makeReadOnly()
{
    const QByteArray folder = QFile::encodeName(m_dir.path());
    if (::geteuid() != 0) {
        m_locked = ::chmod(folder.constData(), 0555) == 0;
        return m_locked;
    }
    if (::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) != 0)
        return false;
    // The flag is set before the remount, so a failed remount still gets unmounted.
    m_mounted = true;
    return ::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

QStringList TempProgramFolder::entries() const
{
    QStringList list;
    const QDir dir(m_dir.path());
    for (const QFileInfo &info : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        // Each line reads "name size modified-ms inode". Because the inode is included, a replaced
        // file differs from one rewritten in place.
        struct stat st {};
        ::lstat(QFile::encodeName(info.filePath()).constData(), &st);
        list << QStringLiteral("%1 %2 %3 %4")
                    .arg(info.fileName())
                    .arg(info.size())
                    .arg(info.lastModified().toMSecsSinceEpoch())
                    .arg(quint64(st.st_ino));
    }
    return list;
}

QString TempProgramFolder::path() const { return ProgramFolder::path(); }

QString TempProgramFolder::file(const QString &name) const { return path() + name; }

void TempProgramFolder::write(const QString &name, const QByteArray &bytes) const
{
    QFile f(file(name));
    // A file that cannot be opened is silently left unwritten.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray TempProgramFolder::read(const QString &name) const
{
    QFile f(file(name));
    // Gives an empty array when the file is missing or cannot be read.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool TempProgramFolder::exists(const QString &name) const { return QFile::exists(file(name)); }
