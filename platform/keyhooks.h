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
// Calls `enter` when `widget` gains the focus and `exit` when it loses it.
void onFocus(QWidget *widget, std::function<void()> enter, std::function<void()> exit);

} // namespace KeyHooks
