#pragma once

#include "core/archivelines.h"

#include <QAbstractListModel>

// The list of a search or a summary for a list view: one row per line, its text
// made only when the view asks for it, so that a list of a whole season comes up
// at once. The view sets the font and colour that every line shares.
class RecordLinesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit RecordLinesModel(QObject *parent = nullptr);

    void setLines(RecordLines lines);
    void clear() { setLines(RecordLines()); }
    const RecordLines &lines() const { return m_lines; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    RecordLines m_lines;
};
