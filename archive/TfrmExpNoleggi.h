#pragma once

#include <QDialog>

// Not built yet: an empty window that holds its place in the window set.
class TfrmExpNoleggi : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmExpNoleggi(QWidget *parent = nullptr);

    // The year archive the window reads (the archive window's open file).
    void setArchiveFile(const QString &path);

private:
    QString m_archiveFile;
};

extern TfrmExpNoleggi *frmExpNoleggi;
