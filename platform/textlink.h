#pragma once

#include "platform/clickablepicture.h"

// An underlined text link: dark blue (#00008B), orange (#FFA500) while the mouse
// button is held on it, dark blue again on release and on click. Its icon can be
// tied to it so that pressing the icon colours the link too.
class TextLink : public ClickablePicture
{
    Q_OBJECT
public:
    explicit TextLink(QWidget *parent = nullptr);

    void setHeld(bool held);
    QColor currentColour() const;
    // Pressing or releasing `icon` colours this link as if it were pressed itself.
    void tieIcon(ClickablePicture *icon);

private:
    void applyColour();
    bool m_held = false;
};
