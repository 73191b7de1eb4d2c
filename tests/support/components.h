#pragma once

// Finding a window's components the way the tests talk about them: by the object
// names the windows give them.

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QWidget>

// The component `name` of `root`; a missing one stops the test program with its
// name, since every test that looks for a component goes on to use it.
template<typename T = QWidget>
T *part(const QObject *root, const QString &name)
{
    T *found = root ? root->findChild<T *>(name) : nullptr;
    if (!found)
        qFatal("no component %s", qPrintable(name));
    return found;
}

// The text of an edit or a label.
inline QString textOf(const QObject *root, const QString &name)
{
    if (auto *edit = root->findChild<QLineEdit *>(name))
        return edit->text();
    return part<QLabel>(root, name)->text();
}
