#include "core/printcopies.h"

#include "core/textformats.h"
#include "core/textrules.h"

PrintCopies::PrintCopies(const QString &asked, AskedIn where)
    : m_where(where)
{
    // The field's text is read trimmed, as every text of a card is; a query's
    // answer is taken as typed, so a blank in it makes it no number.
    const QString text = where == AskedIn::CopiesField ? TextFormats::trimmed(asked) : asked;
    if (TextFormats::trimmed(text).isEmpty() || !TextRules::IsStrANumber(text))
        return;
    bool whole = false;
    m_asked = text.toInt(&whole);
    if (!whole)
        throw ConversionError(text);
}

int PrintCopies::jobs(int dialogCount) const
{
    return m_where == AskedIn::Query ? dialogCount : m_asked;
}
