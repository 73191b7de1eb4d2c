#pragma once

#include <functional>

class QString;
class QWidget;

// Work that only a window on screen needs, done when it is first shown rather
// than when it is created: the program creates all its windows at start, and
// most of them are never shown.
namespace FirstShow {

// Runs `prepare` once, when `widget` is first shown (before it is painted), or at
// once when it is visible already.
void run(QWidget *widget, std::function<void()> prepare);

// A window's look, given at its first show: each component whose design holds
// its style sheet in the property styleSheetWhenShown gets it, the labels marked
// autoSize then take the size of their text in the fonts the sheet gives, and
// `then` runs last (what depends on those sizes).
void styleWhenShown(QWidget *window, std::function<void()> then = {});
// Gives `part` the style sheet `sheet` with its window's look at the first show,
// as the design's property styleSheetWhenShown does for a sheet of its own.
void setStyleSheetWhenShown(QWidget *part, const QString &sheet);

} // namespace FirstShow
