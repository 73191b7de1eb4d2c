#pragma once

class QLabel;
class QWidget;

// Labels that take the size of their text, as the window designs mark them
// (property autoSize), once their style has set their font.
namespace SelfSizingLabels {

void fit(QLabel *label);
// Every label below `root` marked autoSize.
void fitMarked(QWidget *root);

} // namespace SelfSizingLabels
