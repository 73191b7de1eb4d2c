/*
 * Binds each kept field of the card table to the edit or label of that name on the page, looked up
 * once in the constructor and stored in a hash. All later reads and writes go through that hash,
 * so a name the window does not keep throws std::logic_error naming the window's class. The reader
 * and writer closures serve CardFields' hand-over, and compute() reads the figures, runs one
 * Computation on them, writes them back and then moves the focus if asked.
 */
#include "rental/cardfigures.h"

#include "core/computation.h"
#include "core/clock.h"

#include <QLabel>
#include <QLineEdit>
#include <QTime>

#include <stdexcept>

namespace {

const QString StartHour = QStringLiteral("txtOreInizio");

// Throws instead of returning, so every caller can rely on the component it looked up existing.
[[noreturn]] void refuse(const QWidget *page, const QString &what)
{
    const QWidget *window = page->window();
    throw std::logic_error(QStringLiteral("Finestra %1: %2")
                               .arg(QString::fromLatin1(window->metaObject()->className()), what)
                               .toStdString());
}

// True for any name in the full field table, whether or not this window keeps it.
bool isTableField(const QString &objectName)
{
    for (const CardFields::Field &field : CardFields::all())
        if (field.objectName == objectName)
            return true;
    return false;
}

} // namespace

CardFigureFields::CardFigureFields(QWidget *page, const QList<CardFields::Field> &kept)
    : m_page(page)
{
    for (const CardFields::Field &field : kept) {
        Component found;
        found.edit = page->findChild<QLineEdit *>(field.objectName);
        // An edit wins; a label of that name is only looked for when no edit has it.
        if (!found.edit)
            found.label = page->findChild<QLabel *>(field.objectName);
        if (!found.edit && !found.label)
            refuse(page, QStringLiteral("manca il campo %1 (una casella di testo o un'etichetta).").arg(field.objectName));
        m_components.insert(field.objectName, found);
    }
}

const CardFigureFields::Component &CardFigureFields::component(const QString &objectName) const
{
    const auto found = m_components.constFind(objectName);
    if (found == m_components.constEnd())
        refuse(m_page, QStringLiteral("il campo %1 non è tra quelli della finestra.").arg(objectName));
    return found.value();
}

QString CardFigureFields::text(const QString &objectName) const
{
    const Component &c = component(objectName);
    return c.edit ? c.edit->text() : c.label->text();
}

void CardFigureFields::setText(const QString &objectName, const QString &text) const
{
    const Component &c = component(objectName);
    if (c.edit)
        c.edit->setText(text);
    else
        c.label->setText(text);
}

CardFields::ReadText CardFigureFields::reader() const
{
    return [this](const QString &objectName) { return text(objectName); };
}

CardFields::WriteText CardFigureFields::writer() const
{
    return [this](const QString &objectName, const QString &value) {
        // Table fields this window does not keep are skipped; a name outside the table still
        // reaches setText and so throws.
        if (m_components.contains(objectName) || !isTableField(objectName))
            setText(objectName, value);
    };
}

void CardFigureFields::compute(Computation::Outcome (*computation)(CardFigures &)) const
{
    CardFigures figures = CardFields::figuresFrom(reader());
    const Computation::Outcome outcome = computation(figures);
    CardFields::showFigures(figures, writer());
    // The focus moves only after the figures are shown, so the start hour already holds its new
    // text.
    if (outcome.focusStartHour) {
        const Component &start = component(StartHour);
        if (start.edit)
            start.edit->setFocus();
        else
            start.label->setFocus();
    }
}

void CardFigureFields::putNow(const QString &hourName, const QString &minuteName) const
{
    // Both parts come from one clock reading, so they never straddle a minute change: 09:05 gives
    // "09" and "05".
    const QTime now = Clock::instance().now();
    setText(hourName, now.toString(QStringLiteral("HH")));
    setText(minuteName, now.toString(QStringLiteral("mm")));
}

void CardFigureFields::computeHours() const { compute(&Computation::computeHours); }
void CardFigureFields::computeAmount() const { compute(&Computation::computeAmount); }

void CardFigureFields::startNow() const { putNow(StartHour, QStringLiteral("txtMinInizio")); }
void CardFigureFields::endNow() const { putNow(QStringLiteral("txtOreFine"), QStringLiteral("txtMinFine")); }
