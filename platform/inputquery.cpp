#include "platform/inputquery.h"

#include <QInputDialog>

namespace {
InputQuery realQuery;
InputQuery *current = &realQuery;
} // namespace

bool InputQuery::ask(QWidget *parent, const QString &caption, const QString &prompt, QString &value)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        value = answer;
    return ok;
}

InputQuery &InputQuery::instance() { return *current; }

void InputQuery::setInstance(InputQuery *query) { current = query ? query : &realQuery; }
