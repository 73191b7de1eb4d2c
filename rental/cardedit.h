#pragma once

#include "core/fieldrules.h"

#include <QObject>

class FocusGlow;
class QLineEdit;

// Hangs the field rules on one edit: the glow while it has the focus, the key
// filter and the limit of its kind, Return moving on to the next field, and the
// rule that leaving it applies. The card and the archive window use it for their
// edits of the same names; the archive window and the takings chart for their
// year fields.
class CardEdit : public QObject
{
    Q_OBJECT
public:
    CardEdit(QLineEdit *edit, FieldRules::Kind kind, int maxLength, QWidget *successor, FocusGlow *glow);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enter();
    void exit();
    bool keyDown(class QKeyEvent *event);
    void keyUp();
    void setTextIfChanged(const QString &text);

    QLineEdit *m_edit;
    FieldRules::Kind m_kind;
    int m_maxLength;
    QWidget *m_successor;
    FocusGlow *m_glow;
};
