#pragma once

#include <functional>

class QWidget;

// Small event hooks that the windows' handlers hang on their components. The
// edits' own hooks (glow, Return, keys, leaving) are EditBehaviour's.
namespace KeyHooks {

// Moves the focus to `next` as the keyboard does (Return along a window's chain of
// fields): like Tab, it makes the window show which component has the focus, so a
// button reached this way is drawn with its focus mark.
void focusByKeyboard(QWidget *next);
// Return (or Enter) pressed while a push button of `window` has the focus presses
// that button, so a Return chain of fields that ends in a button goes on through
// it. Buttons elsewhere keep their own handling of the key.
void returnPressesFocusedButton(QWidget *window);

} // namespace KeyHooks
