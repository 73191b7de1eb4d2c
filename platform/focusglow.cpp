/*
 * A drop-shadow effect with no offset, which draws as a halo around its target.
 */
#include "platform/focusglow.h"

#include <QWidget>

FocusGlow::FocusGlow(QWidget *target, const QString &objectName, const QColor &colour)
    : QGraphicsDropShadowEffect(target)
{
    setObjectName(objectName);
    setOffset(0, 0);
    setColor(colour);
    // Starts unlit, with alpha 0 and blur 0; lit gives alpha 1.0 and blur 14.
    setLit(false);
    target->setGraphicsEffect(this);
}

void FocusGlow::setLit(bool lit)
{
    m_opacity = lit ? 1.0 : 0.0;
    m_softness = lit ? 0.5 : 0.0;
    QColor c = color();
    c.setAlphaF(m_opacity);
    setColor(c);
    setBlurRadius(lit ? 14.0 : 0.0);
}
