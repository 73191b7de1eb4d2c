#pragma once

#include "core/computation.h"
#include "core/recordscheda.h"
#include "core/rentalsection.h"

#include <QList>
#include <QString>
#include <functional>

// The rental fields of a card, written once: every window that shows a rental (the
// rental card, the archive window) and every file that keeps one walk this table,
// so a field is never listed twice.
namespace CardFields {

struct Field
{
    QString objectName;                      // "txtCliente": the edit or label on the window
    QString emptyText;                       // what an empty card shows: "", "00", "0,00", "LIBERO"
    QString iniKey;                          // "Cliente" in the item's Bagnolux.ini section; empty if none
    QString RentalSection::*section;         // the section's member; nullptr if none
    QString TRecordScheda::*record;          // the archive record's member; nullptr if none
    QString CardFigures::*figure = nullptr;  // what the hours and amount computation works on; nullptr if not
};

// The card's date and rental fields and its state, in the order the section and the
// record keep them. The item (record member Bene) is not here: each window names it
// its own way ("Ombrellone n. " and the number label, or an edit of its own).
const QList<Field> &all();
// The fields the item's section keeps, in the file's key order.
const QList<Field> &sectionFields();
// The fields the archive record keeps besides the item.
const QList<Field> &recordFields();

// A window's side of the hand-over: read or write a field's text by object name.
using ReadText = std::function<QString(const QString &objectName)>;
using WriteText = std::function<void(const QString &objectName, const QString &text)>;

// Texts are trimmed on the way from the window into a section or a record.
RentalSection sectionFrom(const ReadText &read);
void showSection(const RentalSection &values, const WriteText &write);
TRecordScheda recordFrom(const ReadText &read);
void showRecord(const TRecordScheda &record, const WriteText &write);
// Every rental field's empty text (the date is the window's business).
void showEmpty(const WriteText &write);
// The times, hours, rate, extras and amount as the window shows them, untrimmed:
// the computation reads them as typed and writes back what it makes of them.
CardFigures figuresFrom(const ReadText &read);
void showFigures(const CardFigures &figures, const WriteText &write);

} // namespace CardFields
