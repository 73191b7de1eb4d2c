#pragma once

#include "core/cardfields.h"

#include <QHash>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// The card's fields on a window, found by the object names of the field table, in
// an edit or a label alike. The rental card and the archive window's card page
// show the same fields under the same names, so they share the hand-over, the
// hours and amount computations and the two clock pictures.
//
// Every field the window keeps is looked up once, when the window is built: a
// component renamed or left out of the form stops the window from being built,
// with the component's name, instead of leaving a field unshown and unsaved.
class CardFigureFields
{
public:
    // Finds every field of `kept` on `page`. Throws std::logic_error naming the
    // window and the first component it does not have.
    CardFigureFields(QWidget *page, const QList<CardFields::Field> &kept);

    // A kept field's text, and setting it. A name the window does not keep throws
    // std::logic_error.
    QString text(const QString &objectName) const;
    void setText(const QString &objectName, const QString &text) const;
    // The window's side of the field table's hand-over. The writer passes over
    // the table's fields this window does not keep (the archive keeps no state).
    CardFields::ReadText reader() const;
    CardFields::WriteText writer() const;

    // "Totale ore" and "Totale dovuto": the figures computed and shown again; when
    // the start lies after the end, the focus goes to the start hour.
    void computeHours() const;
    void computeAmount() const;
    // The clock pictures: the clock's hour and minutes into the start or end time.
    void startNow() const;
    void endNow() const;

private:
    struct Component {
        QLineEdit *edit = nullptr;
        QLabel *label = nullptr;
    };
    const Component &component(const QString &objectName) const;
    void compute(Computation::Outcome (*computation)(CardFigures &)) const;
    void putNow(const QString &hourName, const QString &minuteName) const;

    QWidget *m_page;
    QHash<QString, Component> m_components;
};
