#pragma once

#include <QString>

// The folder that holds the running executable. Every data file of the program
// lives there, so copying the folder moves the program with all its data.
// Tests point it at a temporary folder.
class ProgramFolder
{
public:
    // The folder with its trailing separator ("/opt/Bagnolux/").
    static QString path();
    // The full path of a file in the folder.
    static QString file(const QString &fileName);

    static void setPathForTesting(const QString &folder);
    static void resetPath();
};
