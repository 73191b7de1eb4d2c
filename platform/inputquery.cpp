#include "platform/inputquery.h"

#include <QInputDialog>

#include <memory>

namespace {
InputQuery realQuery;
InputQuery *current = &realQuery;
} // namespace

bool InputQuery::ask(QWidget *parent, const QString &caption, const QString &prompt, QString &value)
{
    const auto dialog = std::make_unique<QInputDialog>(parent);
    dialog->setWindowTitle(caption);
    dialog->setLabelText(prompt);
    dialog->setTextValue(value);
    // Wide enough for its caption, which the title bar would otherwise cut
    // ("Numero copie da stampare").
    dialog->setMinimumWidth(dialog->fontMetrics().horizontalAdvance(caption) + 140);
    if (dialog->exec() != QDialog::Accepted)
        return false;
    value = dialog->textValue();
    return true;
}

InputQuery &InputQuery::instance() { return *current; }

void InputQuery::setInstance(InputQuery *query) { current = query ? query : &realQuery; }
