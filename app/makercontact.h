#pragma once

#include <QString>

// Who makes the program and where to reach them. Every window that shows or opens
// the maker's e-mail or web address takes it from here.
namespace MakerContact {

inline const QString Name = QStringLiteral("Vizudoda Software");
inline const QString EmailAddress = QStringLiteral("info@vizudoda.example");
// The address the web links open, and the short form they show.
inline const QString WebAddress = QStringLiteral("https://www.vizudoda.example/");
inline const QString WebText = QStringLiteral("www.vizudoda.example");

// The new message that the about window's e-mail link starts.
inline const QString MailSubject = QStringLiteral("Software Vizudoda Bagnolux");
inline const QString MailBody =
    QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:");

} // namespace MakerContact
