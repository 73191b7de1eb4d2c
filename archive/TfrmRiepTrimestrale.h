#pragma once

#include <QDialog>

// Not built yet: an empty window that holds its place in the window set.
class TfrmRiepTrimestrale : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmRiepTrimestrale(QWidget *parent = nullptr);

    // The year archive the window reads (the archive window's open file).
    void setArchiveFile(const QString &path);
    // The year the archive window has open, as its year field shows it.
    void setYear(const QString &year);

private:
    QString m_archiveFile;
    QString m_year;
};

extern TfrmRiepTrimestrale *frmRiepTrimestrale;
