#pragma once

// The wait cursor while a handler works: a save, a search or summary over a
// whole season, an export. guarded() shows it around every handler; nothing else
// needs to.
//
// A modal window opened while a handler runs (a message, a question, the print
// dialog, a per-use window, the window of a save that waits for another desk's
// lock) puts the normal cursor back until it closes: the attendant must never see
// the wait cursor over a question, nor over "Annulla". The cursor is put back on
// every way out, a failure included.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};
