#pragma once

#include <QString>

// How many copies a print makes: one rule for the card, list and chart prints.
//
// The attendant asks for a count as text, in an input query (list and chart) or in
// the print window's own copies field (card):
// - a blank text, or one holding anything but the digits 0-9, asks for 1 copy
//   (the copies field is read trimmed, as every field of a card; a query's answer
//   as typed);
// - digits ask for their value, and 0 prints nothing;
// - digits beyond the integer range are refused with ConversionError, before the
//   print dialog is shown, so nothing is half-done.
// The count presets the print dialog's copies. What prints then depends on where
// the count was asked:
// - in a query, the dialog's count when it closes prints: the attendant may still
//   change it there;
// - in the window's own copies field, that field's count prints, whatever the
//   dialog says, as the window tells the attendant to count there.
// The printer itself is always given one copy per job; each copy is a job.
class PrintCopies
{
public:
    enum class AskedIn { Query, CopiesField };

    // Throws ConversionError for digits too many to be a count.
    PrintCopies(const QString &asked, AskedIn where);

    // What the print dialog opens with.
    int preset() const { return m_asked; }
    // The number of jobs once the dialog has closed holding `dialogCount`.
    int jobs(int dialogCount) const;

private:
    int m_asked = 1;
    AskedIn m_where;
};
