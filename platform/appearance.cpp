#include "platform/appearance.h"

#include <QFont>
#include <QFontInfo>

namespace Appearance {

void init()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    // The system's font list is read once, here, and the family nearly every
    // label uses is matched once; the windows then find it resolved.
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPixelSize(12);
    QFontInfo(verdana).family();
}

} // namespace Appearance
