#pragma once

#include "core/checkrules.h"

#include <functional>

class QWidget;

// The ways to the four check windows from a window (the start menu): a right-click
// menu that names the checks by their captions, and the keys Ctrl+1 to Ctrl+4 in
// the same order. Choosing one only says which check was asked for; the window set
// opens that check window.
namespace CheckerMenu {

void attach(QWidget *window, std::function<void(CheckRules::Checker)> chosen);

} // namespace CheckerMenu
