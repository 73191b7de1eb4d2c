/*
 * A clickable label styled as a link: underlined text with a pointing-hand cursor. It is dark blue
 * at rest and orange while held. Pressing, releasing or clicking the label itself, or any icon
 * tied to it, sets the held state.
 */
#include "platform/textlink.h"

namespace {
const QColor DarkBlue(0x00, 0x00, 0x8B);
const QColor Orange(0xFF, 0xA5, 0x00);
} // namespace

TextLink::TextLink(QWidget *parent)
    : ClickablePicture(parent)
{
    // The text keeps its natural size and is not stretched to fill the label.
    setScaledContents(false);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    connect(this, &ClickablePicture::pressed, this, [this] { setHeld(true); });
    connect(this, &ClickablePicture::released, this, [this] { setHeld(false); });
    // A click also returns the link to dark blue.
    connect(this, &ClickablePicture::clicked, this, [this] { setHeld(false); });
    applyColour();
}

void TextLink::setHeld(bool held)
{
    m_held = held;
    applyColour();
}

QColor TextLink::currentColour() const
{
    return m_held ? Orange : DarkBlue;
}

// The icon gets no colour of its own: pressing it turns this link's text orange, as if the link
// itself were pressed.
void TextLink::tieIcon(ClickablePicture *icon)
{
    connect(icon, &ClickablePicture::pressed, this, [this] { setHeld(true); });
    connect(icon, &ClickablePicture::released, this, [this] { setHeld(false); });
    connect(icon, &ClickablePicture::clicked, this, [this] { setHeld(false); });
}

void TextLink::applyColour()
{
    QPalette p = palette();
    // WindowText is the palette role a label draws its text with.
    p.setColor(QPalette::WindowText, currentColour());
    setPalette(p);
}
