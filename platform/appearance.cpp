#include "platform/appearance.h"

#include <QFont>

static void initFormsResources()
{
    Q_INIT_RESOURCE(forms);
}

namespace Appearance {

void init()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    initFormsResources();
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}

} // namespace Appearance
