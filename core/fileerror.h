#pragma once

#include <QString>
#include <stdexcept>

// A data file could not be read, written, locked or created. The text says which
// file and why, in the user's language, ready for the error dialog.
class FileError : public std::runtime_error
{
public:
    explicit FileError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
