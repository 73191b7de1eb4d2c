/*
 * Builds the export file as bytes: header() gives the document head and the bold title row,
 * appendRow() wraps each cell in a left-aligned table cell through appendCellText(), and footer()
 * closes the table. write() calls them in that order. It gathers rows in one buffer and hands the
 * buffer to a SafeFile::Writer each time it passes Chunk bytes, then commits the writer, so the
 * target path changes only at the end. Escaping and Windows-1252 encoding happen one character at
 * a time in appendCellText(), where every cell's text enters the output.
 */
#include "core/spreadsheetexport.h"

#include "core/exportgrid.h"
#include "core/fileerror.h"
#include "core/safefile.h"
#include "core/textformats.h"
#include "core/windows1252.h"

#include <QStringList>

namespace {

// Bytes gathered before each write to the file.
constexpr qsizetype Chunk = 256 * 1024;

// Opens a bold title cell. header() appends the width number and '>' after it, so the attribute
// value stays unquoted, as in width=200>.
const char *const HeadCell = "<td style=\"text-align: left; font-weight: bold;\" width=";

// Writes a decimal numeric character reference: code point 233 gives "&#233;".
void appendReference(QByteArray &out, uint codePoint)
{
    out += "&#";
    out += QByteArray::number(codePoint);
    out += ';';
}

} // namespace

namespace SpreadsheetExport {

QByteArray header()
{
    QByteArray out;
    out += "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
           "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
           "xmlns=\"http://www.w3.org/TR/REC-html40\">";
    out += "<head>";
    out += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">";
    out += "<!--[if gte mso 9]><xml>";
    out += "<x:ExcelWorkbook>";
    out += "<x:ExcelWorksheets>";
    out += "<x:ExcelWorksheet>";
    out += "<x:Name>Riepilogo Schede Noleggio</x:Name>";
    out += "<x:WorksheetOptions>";
    out += "<x:Selected/>";
    out += "<x:Panes>";
    out += "<x:Pane>";
    out += "<x:Number>1</x:Number>";
    out += "<x:ActiveRow>3</x:ActiveRow>";
    out += "</x:Pane>";
    out += "</x:Panes>";
    out += "<x:ProtectContents>False</x:ProtectContents>";
    out += "<x:ProtectObjects>False</x:ProtectObjects>";
    out += "<x:ProtectScenarios>False</x:ProtectScenarios>";
    out += "</x:WorksheetOptions>";
    out += "</x:ExcelWorksheet>";
    out += "</x:ExcelWorksheets>";
    out += "</x:ExcelWorkbook>";
    out += "</xml><![endif]-->";
    out += "</head>";
    out += "<body>";
    out += "<table x:str>";
    out += "<tr>";
    // One entry per title cell, in the order the row cells are written; each width goes into its
    // cell's width attribute.
    const struct { int width; const char *text; } heads[] = {
        {200, "Data noleggio"}, {250, "Bene noleggiato"}, {250, "Cliente"},
        {200, "Ora inizio noleggio"}, {200, "Ora fine noleggio"}, {200, "Totale ore"},
        {200, "Tariffa oraria"}, {200, "Costi accessori"}, {200, "Totale dovuto"}, {350, "Note"},
    };
    for (const auto &head : heads) {
        out += HeadCell;
        out += QByteArray::number(head.width);
        out += '>';
        out += head.text;
        out += "</td>";
    }
    out += "</tr>";
    return out;
}

QByteArray footer()
{
    return QByteArrayLiteral("</table></body></html>");
}

void appendCellText(QByteArray &out, const QString &text)
{
    // Leading and trailing characters coded 32 or below go before escaping, so a cell of only
    // blanks becomes an empty cell.
    const QString cell = TextFormats::trimmed(text);
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const char16_t c = cell.at(i).unicode();
        switch (c) {
        case u'&': out += "&amp;"; continue;
        case u'<': out += "&lt;"; continue;
        case u'>': out += "&gt;"; continue;
        case u'"': out += "&quot;"; continue;
        default: break;
        }
        // ASCII goes out as it is, since Windows-1252 holds it as the same byte.
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        // A valid surrogate pair is one character beyond 16 bits, which Windows-1252 never holds.
        // It goes out as one reference to its full code point (U+1F600 gives "&#128512;"), and the
        // low half is skipped. A lone surrogate falls through to the encoding below.
        if (QChar::isHighSurrogate(c) && i + 1 < cell.size() && cell.at(i + 1).isLowSurrogate()) {
            appendReference(out, QChar::surrogateToUcs4(c, cell.at(i + 1).unicode()));
            ++i;
            continue;
        }
        // Windows-1252 writes what it cannot hold as '?': such a character goes
        // as a reference instead, so the spreadsheet shows it as it was typed.
        const QByteArray byte = Windows1252::encode(QString(QChar(c)));
        // Every character below 0x80 has already gone out above, so a '?' here can only mean the
        // encoder refused the character, never a literal question mark.
        if (byte.size() == 1 && byte.at(0) != '?')
            out += byte;
        else
            appendReference(out, c);
    }
}

void appendRow(QByteArray &out, const QStringList &cells)
{
    out += "<tr>";
    for (const QString &cell : cells) {
        out += "<td style=\"text-align: left;\">";
        appendCellText(out, cell);
        out += "</td>";
    }
    out += "</tr>";
}

SafeFile::Saved write(const QString &path, const ExportGrid &grid)
{
    // Streamed to a new file beside the old one, which it replaces only once every
    // byte is down: a failed export leaves the previous file as it was.
    SafeFile::Writer file(path);
    QByteArray buffer = header();
    // Room for one chunk plus some headroom, so a row that crosses the Chunk mark usually fits
    // without the buffer growing.
    buffer.reserve(Chunk + 64 * 1024);
    for (int row = 0; row < grid.rowCount(); ++row) {
        QStringList cells = grid.rowCells(row);
        cells.removeFirst(); // the record number stays in the grid
        appendRow(buffer, cells);
        // Flushing at Chunk keeps memory near one chunk however many rows the grid has; an empty
        // grid writes the header and footer in a single write.
        if (buffer.size() >= Chunk) {
            file.write(buffer);
            buffer.clear();
        }
    }
    buffer += footer();
    file.write(buffer);
    // The Saved value from commit() is returned as it is; nothing is caught here, so anything the
    // writer throws reaches the caller.
    return file.commit();
}

} // namespace SpreadsheetExport
