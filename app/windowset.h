#pragma once

#include <QList>

class QWidget;

// The program's 37 windows, created once at start in a fixed order, hidden, with
// their global instances set. Only the login window is shown.
namespace WindowSet {

// Creates every window in order; the login window is shown last of all.
void createAll();
// Connects what the windows say (a board or menu closed, a group chosen) to the
// window that comes next, for the global instances that exist. createAll calls
// it; a test that builds a few windows by hand calls it once they are built.
void wire();
// Deletes every window and clears the global instances (tests).
void destroyAll();
// Ends the event loop, and so the program. The login's "Esci", the start menu's
// exit picture and closing the start menu are the only callers. The windows are
// not asked to close first: an area window that is closed shows the start menu.
void endProgram();
// The windows in the order of creation.
const QList<QWidget *> &windows();

} // namespace WindowSet
