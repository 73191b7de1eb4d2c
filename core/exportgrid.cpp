/*
 * Backs the export window's table by keeping the archive's records as raw bytes and decoding them
 * only when a cell is asked for. fill resets the model, scans the archive, appends each record's
 * bytes to one buffer and keeps the last record number as the count of numbered rows. cell and
 * rowCells decode a record and trim its fields. Notes typed into the grid, kept per row in
 * m_notes, take the place of the stored ones. The view reads through data and edits only the notes
 * column, through setData and setNote; until fill runs, the grid shows ten empty rows.
 */
#include "core/exportgrid.h"

#include "core/archivelines.h"
#include "core/textformats.h"

#include <QFileInfo>

namespace {
QString trimmed(const QString &text) { return TextFormats::trimmed(text); }
} // namespace

ExportGrid::ExportGrid(QObject *parent)
    : QAbstractTableModel(parent)
{
}

const QStringList &ExportGrid::headers()
{
    static const QStringList names = {
        QStringLiteral("N."), QStringLiteral("Data noleggio"), QStringLiteral("Bene noleggiato"),
        QStringLiteral("Cliente"), QStringLiteral("Ora inizio noleggio"), QStringLiteral("Ora fine noleggio"),
        QStringLiteral("Totale ore"), QStringLiteral("Tariffa oraria"), QStringLiteral("Costi accessori"),
        QStringLiteral("Totale dovuto"), QStringLiteral("Note"),
    };
    return names;
}

const QList<int> &ExportGrid::columnWidths()
{
    static const QList<int> widths = {60, 120, 250, 250, 200, 200, 150, 150, 150, 150, 350};
    return widths;
}

void ExportGrid::fill(const QString &path)
{
    // Everything is cleared between beginResetModel and endResetModel, so an attached view never
    // draws a half-cleared grid, and notes typed for the previous archive do not survive.
    beginResetModel();
    m_rows = EmptyRows;
    m_records.clear();
    m_numbered = 0;
    m_notes.clear();
    m_complete = false;
    try {
        // The archive's own scan: its open step (a missing file is created empty),
        // the size asked of the server, whole records in large blocks. The
        // records' bytes are kept as they are; each row makes its texts when it
        // is shown or exported.
        // The size on the disk is only a hint for the memory: what counts is what
        // the scan reads.
        const qint64 expected = QFileInfo(TextFormats::trimmed(path)).size();
        // The reservation rounds down to whole records: a file of ten records plus a cut tail
        // reserves only the ten, and a scan that reads more just grows the buffer.
        if (expected > 0)
            m_records.reserve(qsizetype(expected / TRecordScheda::Size) * TRecordScheda::Size);
        ArchiveScan::forEachRecord(path, [this](const char *record, int number) {
            m_records.append(record, TRecordScheda::Size);
            m_numbered = number;
        });
        m_complete = true;
    } catch (...) {
        // On a failed scan the rows already read stay shown, with at least EmptyRows: 3 records
        // read give 10 rows, 25 give 25. m_complete stays false, and endResetModel balances the
        // begin before the error goes on.
        m_rows = qMax(m_numbered, int(EmptyRows));
        endResetModel();
        throw;
    }
    // An archive with no record leaves m_numbered at 0, so the grid keeps its EmptyRows rows.
    if (m_numbered > 0)
        m_rows = m_numbered;
    endResetModel();
}

TRecordScheda ExportGrid::record(int row) const
{
    // Rows past the records decode to an empty record rather than reading outside the buffer.
    if (row < 0 || row >= m_numbered)
        return TRecordScheda();
    return TRecordScheda::decode(m_records.mid(qsizetype(row) * TRecordScheda::Size, TRecordScheda::Size));
}

QString ExportGrid::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows)
        return QString();
    // Edited notes are looked up before the m_numbered check, so notes typed into an empty row
    // below the records still show.
    if (column == colNote) {
        const auto edited = m_notes.constFind(row);
        if (edited != m_notes.constEnd())
            return edited.value();
    }
    if (row >= m_numbered)
        return QString();
    if (column == colNum)
        return QString::number(row + 1);
    const TRecordScheda r = record(row);
    switch (column) {
    case colData: return trimmed(r.Data);
    case colBene: return trimmed(r.Bene);
    case colCliente: return trimmed(r.Cliente);
    case colOraInizio: return trimmed(r.OreInizio) + QLatin1Char(':') + trimmed(r.MinInizio);
    case colOraFine: return trimmed(r.OreFine) + QLatin1Char(':') + trimmed(r.MinFine);
    case colTotOre: return trimmed(r.TotOre);
    case colTariffa: return trimmed(r.Tariffa);
    case colAccessori: return trimmed(r.Accessori);
    case colTotale: return trimmed(r.Totale);
    case colNote: return trimmed(r.Note);
    default: return QString();
    }
}

QStringList ExportGrid::rowCells(int row) const
{
    QStringList cells;
    cells.reserve(ColumnCount);
    // A row without a record goes cell by cell, which gives empty texts apart from any edited
    // note.
    if (row >= m_numbered) {
        for (int c = 0; c < ColumnCount; ++c)
            cells.append(cell(row, c));
        return cells;
    }
    // One decoding for the whole row.
    const TRecordScheda r = record(row);
    const auto edited = m_notes.constFind(row);
    cells << QString::number(row + 1) << trimmed(r.Data) << trimmed(r.Bene) << trimmed(r.Cliente)
          << trimmed(r.OreInizio) + QLatin1Char(':') + trimmed(r.MinInizio)
          << trimmed(r.OreFine) + QLatin1Char(':') + trimmed(r.MinFine)
          << trimmed(r.TotOre) << trimmed(r.Tariffa) << trimmed(r.Accessori) << trimmed(r.Totale)
          << (edited != m_notes.constEnd() ? edited.value() : trimmed(r.Note));
    return cells;
}

void ExportGrid::setNote(int row, const QString &text)
{
    // Rows outside the grid are ignored; edited notes live only until the next fill clears them.
    if (row < 0 || row >= m_rows)
        return;
    m_notes.insert(row, text);
    const QModelIndex changed = index(row, colNote);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}

int ExportGrid::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int ExportGrid::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ExportGrid::data(const QModelIndex &index, int role) const
{
    // Display and edit roles return the same text, so an editor opens on the note as shown.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return cell(index.row(), index.column());
}

bool ExportGrid::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != colNote || role != Qt::EditRole)
        return false;
    setNote(index.row(), value.toString());
    return true;
}

Qt::ItemFlags ExportGrid::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == colNote)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ExportGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal headers are named; vertical ones and other roles fall back to the view's
    // defaults.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return headers().at(section);
    return QVariant();
}
