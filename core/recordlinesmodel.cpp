/*
 * Shows a RecordLines list as a flat list model that asks the list for a row's text only when a
 * view reads that row; setLines() swaps the whole list inside a model reset, so views drop their
 * old rows.
 */
#include "core/recordlinesmodel.h"

RecordLinesModel::RecordLinesModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void RecordLinesModel::setLines(RecordLines lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

int RecordLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_lines.size();
}

QVariant RecordLinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_lines.text(index.row());
    return {};
}
