#include "platform/appearance.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace Appearance {

bool loadQtItalian()
{
    // The program speaks Italian only, whatever the system's locale, so the
    // framework's own words (standard buttons, the print dialog, the edit menu)
    // are loaded in Italian by name. Without the file the program still starts,
    // with those words in English.
    static QTranslator *translator = nullptr;
    if (translator)
        return true;
    auto *candidate = new QTranslator(QCoreApplication::instance());
    if (!candidate->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete candidate;
        return false;
    }
    QCoreApplication::installTranslator(candidate);
    translator = candidate;
    return true;
}

void init()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    loadQtItalian();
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
