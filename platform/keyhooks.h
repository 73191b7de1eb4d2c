#pragma once

#include <functional>

class QWidget;

// Small event hooks that the windows' handlers hang on their components.
namespace KeyHooks {

// Calls `handler` when Return (or Enter on the keypad) is pressed in `widget`; the
// key does nothing else there.
void onReturn(QWidget *widget, std::function<void()> handler);
// Calls `handler` after every key released in `widget`.
void onKeyUp(QWidget *widget, std::function<void()> handler);
// Moves the focus to `next` as the keyboard does (Return along a window's chain of
// fields): like Tab, it makes the window show which component has the focus, so a
// button reached this way is drawn with its focus mark.
void focusByKeyboard(QWidget *next);
// Return (or Enter) pressed while a push button of `window` has the focus presses
// that button, so a Return chain of fields that ends in a button goes on through
// it. Buttons elsewhere keep their own handling of the key.
void returnPressesFocusedButton(QWidget *window);
// Calls `enter` when `widget` gains the focus and `exit` when it loses it.
void onFocus(QWidget *widget, std::function<void()> enter, std::function<void()> exit);

} // namespace KeyHooks
