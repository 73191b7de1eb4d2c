#pragma once

#include <QString>

// What every window that reads or writes a year archive says when the archive
// cannot be reached: the card's finish, the archive window's browsing, saving and
// export, the search. The cause follows it (withCause).
inline const QString ArchiveErrorText =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                   "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
