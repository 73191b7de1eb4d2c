/*
 * Fits labels to their text; each label is polished first, so the font from its style sheet is in
 * place before adjustSize measures.
 */
#include "platform/selfsizinglabels.h"

#include <QLabel>

namespace SelfSizingLabels {

void fit(QLabel *label)
{
    label->ensurePolished();
    label->adjustSize();
}

void fitMarked(QWidget *root)
{
    for (QLabel *label : root->findChildren<QLabel *>())
        if (label->property("autoSize").toBool())
            fit(label);
}

} // namespace SelfSizingLabels
