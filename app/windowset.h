#pragma once

#include <QList>

class QWidget;

// The program's 37 windows, created once at start in a fixed order, hidden, with
// their global instances set. Only the login window is shown.
namespace WindowSet {

// Creates every window in order; the login window is shown last of all.
void createAll();
// Deletes every window and clears the global instances (tests).
void destroyAll();
// The windows in the order of creation.
const QList<QWidget *> &windows();

} // namespace WindowSet
