#pragma once

#include "core/safefile.h"

#include <QByteArray>
#include <QString>

class ExportGrid;

// "Schede_Noleggio.xls": the export grid as an HTML table behind an Excel
// worksheet header, which spreadsheet programs open as a worksheet. Everything is
// written one text after the other, with no line break anywhere in the file.
//
// The file is Windows-1252, as its header declares. Cell texts are trimmed and
// written as HTML text: '&', '<', '>' and '"' become entities, so no customer or
// note can break the table, and a character Windows-1252 cannot hold becomes a
// numeric character reference.
namespace SpreadsheetExport {

inline constexpr char FileName[] = "Schede_Noleggio.xls";

// Writes the grid's rows (the record number left out) to `path`, streamed, into a
// temporary file that replaces `path` only once every byte is written: a failed
// export leaves the previous file as it was. Throws FileError with the cause.
// Returned: the file was written, and whether the disk confirmed it.
SafeFile::Saved write(const QString &path, const ExportGrid &grid);

// The bytes that stand before the rows and after them.
QByteArray header();
QByteArray footer();
// One grid row's bytes from its ten exported cells (grid columns 1 to 10).
void appendRow(QByteArray &out, const QStringList &cells);
// A cell text as it goes into the file.
void appendCellText(QByteArray &out, const QString &text);

} // namespace SpreadsheetExport
