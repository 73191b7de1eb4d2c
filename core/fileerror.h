#pragma once

#include <QString>
#include <stdexcept>

// A data file could not be read, written, locked or created. The text says which
// file and why, in the user's language, ready for the error dialog.
//
// `cause()` tells the common reasons apart and `causeText()` is the one Italian
// sentence for it, so a window whose own message is fixed can add the reason
// after it.
class FileError : public std::runtime_error
{
public:
    enum class Cause {
        Other,          // any other failure of the disk or the system
        DiskFull,       // no space left (or the user's quota is used up)
        NotWritable,    // the folder or the file may not be written
        FolderMissing,  // the folder is not there (a share not connected)
        InUse,          // another workstation holds the file's lock
        NotAFile,       // a folder, a device or a pipe stands where the file should be
        TooSlow,        // the share answers too slowly to save within the lock's margin
        Cancelled,      // the attendant gave up waiting for the lock: nothing was saved
    };

    explicit FileError(const QString &message, Cause cause = Cause::Other, const QString &causeText = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_cause(cause),
          m_causeText(causeText.isEmpty() ? message : causeText)
    {
    }
    QString message() const { return m_message; }
    Cause cause() const { return m_cause; }
    QString causeText() const { return m_causeText; }

private:
    QString m_message;
    Cause m_cause;
    QString m_causeText;
};
