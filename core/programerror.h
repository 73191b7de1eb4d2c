#pragma once

#include <QString>
#include <stdexcept>

// A failure that is not about a file: a value the rules refuse (an empty
// password, a year that is not four digits) or the system unable to do the work
// (memory, the cipher library). The text is Italian, ready for the error dialog,
// and no sentence about a disk or a folder belongs after it.
class ProgramError : public std::runtime_error
{
public:
    explicit ProgramError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};
