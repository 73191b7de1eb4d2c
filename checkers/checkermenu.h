#pragma once

class QWidget;

// The ways to the four check windows from a window (the start menu): a right-click
// menu that names the checks by their captions, and the keys Ctrl+1 to Ctrl+4 in
// the same order. Each opens its check window modally, centred on the screen.
namespace CheckerMenu {

void attach(QWidget *window);

} // namespace CheckerMenu
