#pragma once

#include "core/fieldrules.h"

#include <QList>
#include <QObject>

class FocusGlow;
class QLineEdit;

// Hangs the field rules on one edit, through the edits' one behaviour
// (EditBehaviour): the glow while it has the focus, the key filter and the limit
// of its kind, Return moving on to the next field, and the rule that leaving it
// applies. The card and the archive window use it for their edits of the same
// names; the archive window and the takings chart for their year fields.
class CardEdit : public QObject
{
    Q_OBJECT
public:
    CardEdit(QLineEdit *edit, FieldRules::Kind kind, int maxLength, QWidget *successor, FocusGlow *glow);

    // The rules of a window's edits, found with their successors by object name;
    // each edit glows through a FocusGlow named after it ("effCliente" for
    // txtCliente).
    static void attachAll(QWidget *window, const QList<FieldRules::Edit> &edits);

private:
    void exit();
    bool keyDown(class QKeyEvent *event);
    void keyUp();
    void setTextIfChanged(const QString &text);

    QLineEdit *m_edit;
    FieldRules::Kind m_kind;
    int m_maxLength;
};

// The year field of the archive window and of the takings chart: digits only, four
// at most, glowing through "effAnno", Return moving on to "Apri".
namespace YearField {

void attach(QLineEdit *edit, QWidget *successor);
// The archive of the year the field names. When it holds no four digits the
// warning is shown, the field takes the focus back and the answer is empty: only
// four digits ever become part of a file name.
QString checkedArchivePath(QWidget *window, QLineEdit *edit, const QString &warning);

} // namespace YearField
