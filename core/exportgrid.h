#pragma once

#include "core/recordscheda.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QHash>
#include <QStringList>

// The export window's grid: one row per archived record in file order, eleven
// columns (the record's number, then the date before the item, as the sheet shows
// them). Only the notes can be edited; an edit stays in the grid and goes into the
// exported file, never into the archive.
//
// The rows keep the records' 440 bytes and make their texts when asked, so a
// year of 10^5 records opens at once and costs no more memory than its file.
class ExportGrid : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        colNum, colData, colBene, colCliente, colOraInizio, colOraFine,
        colTotOre, colTariffa, colAccessori, colTotale, colNote, ColumnCount
    };
    // The grid's rows before anything is read, and after an empty archive.
    static constexpr int EmptyRows = 10;

    explicit ExportGrid(QObject *parent = nullptr);

    // Reads the whole archive at `path` (a missing file is created empty). When it
    // holds no record the grid keeps its ten empty rows. Throws FileError when the
    // archive cannot be opened or read; the rows read until then stay filled (at
    // least ten rows are shown), and complete() tells the grid is not whole.
    void fill(const QString &path);
    bool complete() const { return m_complete; }

    // The text of a cell as the grid shows it (every field trimmed; the times as
    // hour ":" minute, each trimmed by itself).
    QString cell(int row, int column) const;
    // The eleven cells of a row.
    QStringList rowCells(int row) const;
    // Changes a row's notes, as typing into the notes column does.
    void setNote(int row, const QString &text);

    static const QStringList &headers();
    static const QList<int> &columnWidths();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TRecordScheda record(int row) const;

    int m_rows = EmptyRows;
    // The records read, back to back; rows past its end are empty.
    QByteArray m_records;
    // Row numbers shown in the first column: only rows that hold a record have one.
    int m_numbered = 0;
    QHash<int, QString> m_notes;
    bool m_complete = true;
};
