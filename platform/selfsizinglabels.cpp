#include "platform/selfsizinglabels.h"

#include "platform/firstshow.h"

#include <QLabel>

namespace SelfSizingLabels {

void fit(QLabel *label)
{
    label->ensurePolished();
    label->adjustSize();
}

void fitWhenShown(QLabel *label)
{
    FirstShow::run(label, [label] { fit(label); });
}

void fitMarked(QWidget *root)
{
    for (QLabel *label : root->findChildren<QLabel *>())
        if (label->property("autoSize").toBool())
            fit(label);
}

} // namespace SelfSizingLabels
