#include "rental/cardfigures.h"

#include "core/computation.h"
#include "core/clock.h"

#include <QLabel>
#include <QLineEdit>
#include <QTime>

namespace CardFigureFields {

namespace {

const QString StartHour = QStringLiteral("txtOreInizio");

void compute(QWidget *page, Computation::Outcome (*computation)(CardFigures &))
{
    CardFigures figures = CardFields::figuresFrom(reader(page));
    const Computation::Outcome outcome = computation(figures);
    CardFields::showFigures(figures, writer(page));
    if (outcome.focusStartHour) {
        if (auto *start = page->findChild<QWidget *>(StartHour))
            start->setFocus();
    }
}

void putNow(QWidget *page, const QString &hourName, const QString &minuteName)
{
    const QTime now = Clock::instance().now();
    setText(page, hourName, now.toString(QStringLiteral("HH")));
    setText(page, minuteName, now.toString(QStringLiteral("mm")));
}

} // namespace

QString text(const QWidget *page, const QString &objectName)
{
    if (const auto *edit = page->findChild<QLineEdit *>(objectName))
        return edit->text();
    const auto *label = page->findChild<QLabel *>(objectName);
    return label ? label->text() : QString();
}

void setText(QWidget *page, const QString &objectName, const QString &text)
{
    if (auto *edit = page->findChild<QLineEdit *>(objectName))
        edit->setText(text);
    else if (auto *label = page->findChild<QLabel *>(objectName))
        label->setText(text);
}

CardFields::ReadText reader(const QWidget *page)
{
    return [page](const QString &objectName) { return text(page, objectName); };
}

CardFields::WriteText writer(QWidget *page)
{
    return [page](const QString &objectName, const QString &value) { setText(page, objectName, value); };
}

void computeHours(QWidget *page) { compute(page, &Computation::computeHours); }
void computeAmount(QWidget *page) { compute(page, &Computation::computeAmount); }

void startNow(QWidget *page) { putNow(page, StartHour, QStringLiteral("txtMinInizio")); }
void endNow(QWidget *page) { putNow(page, QStringLiteral("txtOreFine"), QStringLiteral("txtMinFine")); }

} // namespace CardFigureFields
