#pragma once

#include <QGraphicsDropShadowEffect>

class QWidget;

// The gold glow around an edit that has the focus. At rest it is off (opacity 0,
// softness 0); with the focus opacity 1 and softness 0.5. The windows switch it in
// their Enter and Exit handlers, so its state is part of the window's behaviour.
class FocusGlow : public QGraphicsDropShadowEffect
{
    Q_OBJECT
public:
    // Sets itself on `target` and takes the object name (effCliente, ...).
    FocusGlow(QWidget *target, const QString &objectName, const QColor &colour = QColor(0xFF, 0xD7, 0x00));

    void setLit(bool lit);
    bool isLit() const { return m_opacity > 0; }
    double opacity() const { return m_opacity; }
    double softness() const { return m_softness; }

private:
    double m_opacity = 0;
    double m_softness = 0;
};
