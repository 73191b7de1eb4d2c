#pragma once

class QLabel;
class QWidget;

// Labels that take the size of their text, as the window designs mark them
// (property autoSize), once their style has set their font.
namespace SelfSizingLabels {

void fit(QLabel *label);
// The same, when the label is first shown: a window that is created and never
// shown lays out no text.
void fitWhenShown(QLabel *label);
// Every label below `root` marked autoSize.
void fitMarked(QWidget *root);

} // namespace SelfSizingLabels
