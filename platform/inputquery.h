#pragma once

#include <QString>

class QWidget;

// A one-line question with OK and Cancel (how many copies to print, for instance).
class InputQuery
{
public:
    virtual ~InputQuery() = default;
    // Shows the query with `value` preset; false when cancelled, else `value` holds
    // what the user typed.
    virtual bool ask(QWidget *parent, const QString &caption, const QString &prompt, QString &value);

    static InputQuery &instance();
    static void setInstance(InputQuery *query); // nullptr: the real dialog
};
