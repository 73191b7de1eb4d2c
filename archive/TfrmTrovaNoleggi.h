#pragma once

#include "core/recordscheda.h"

#include <QDialog>

// Not built yet: an empty window that holds its place in the window set.
class TfrmTrovaNoleggi : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTrovaNoleggi(QWidget *parent = nullptr);

    // What the caller hands over before showing the window: the year archive
    // to search, and the marker of the hidden label lblMemory ("noleggi": the
    // archive window opened the search and takes back the picked record).
    void setArchiveFile(const QString &path);
    void setMemory(const QString &marker);

signals:
    // A line of the list was picked with the marker "noleggi": its record and
    // its number in the archive, counted from 1.
    void recordPicked(int recordNumber, const TRecordScheda &record);

private:
    QString m_archiveFile;
    QString m_memory;
};

extern TfrmTrovaNoleggi *frmTrovaNoleggi;
