#include "platform/inputquery.h"

#include "platform/windowframe.h"

#include <QInputDialog>
#include <QLayout>

#include <algorithm>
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
    // ("Numero copie da stampare"); a small fixed box with the close button only.
    // (The size hint builds the dialog's layout, which would otherwise keep
    // resizing it to the layout's own hints.)
    const int width = std::max(dialog->sizeHint().width(), dialog->fontMetrics().horizontalAdvance(caption) + 140);
    dialog->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    WindowFrame::fixedWithCloseButton(dialog.get(), QSize(width, dialog->sizeHint().height()));
    if (dialog->exec() != QDialog::Accepted)
        return false;
    value = dialog->textValue();
    return true;
}

InputQuery &InputQuery::instance() { return *current; }

void InputQuery::setInstance(InputQuery *query) { current = query ? query : &realQuery; }
