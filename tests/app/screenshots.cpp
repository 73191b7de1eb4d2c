// Draws the start-up windows into PNG files, for looking at their layout without a
// desktop:  QT_QPA_PLATFORM=offscreen startup_screenshots <folder>

#include "app/TfrmAvvio.h"
#include "app/TfrmCambiaPassword.h"
#include "app/TfrmGuida.h"
#include "app/TfrmInfo.h"
#include "app/TfrmPassword.h"
#include "app/TfrmSplash.h"
#include "app/windowset.h"
#include "platform/appearance.h"

#include <QApplication>
#include <QDir>

namespace {
// Shows the window and lets pending events run so that layout and painting finish before the grab.
// It saves the picture as <name>.png in the folder, then hides the window so the next one is drawn
// on its own.
void save(QWidget *window, const QString &folder, const QString &name)
{
    window->show();
    QApplication::processEvents();
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    window->hide();
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Appearance::init();
    // With no argument, the pictures go to the current directory.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    WindowSet::createAll();
    save(frmPassword, folder, QStringLiteral("login"));
    save(frmCambiaPassword, folder, QStringLiteral("cambiapassword"));
    // Takes the start menu out of any maximized or full-screen state so the fixed size set next
    // takes effect.
    frmAvvio->setWindowState(Qt::WindowNoState);
    frmAvvio->resize(1016, 713);
    save(frmAvvio, folder, QStringLiteral("avvio"));
    {
        // Each dialog lives in its own block, so it is destroyed before the next one is drawn and
        // before destroyAll removes frmAvvio, its parent.
        TfrmGuida help(frmAvvio);
        help.setHelp(TfrmAvvio::helpTitle(), TfrmGuida::joinParagraphs(TfrmAvvio::helpParagraphs()));
        save(&help, folder, QStringLiteral("guida"));
    }
    {
        TfrmInfo info(frmAvvio);
        save(&info, folder, QStringLiteral("info"));
    }
    {
        TfrmSplash credits(frmAvvio);
        save(&credits, folder, QStringLiteral("splash"));
    }
    WindowSet::destroyAll();
    return 0;
}
