#include "app/windowset.h"
#include "platform/appearance.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Only the login's "Esci", the start menu's exit picture and closing the start
    // menu end the program; hiding the last visible window must not.
    QApplication::setQuitOnLastWindowClosed(false);
    Appearance::init();
    WindowSet::createAll();
    const int result = QApplication::exec();
    WindowSet::destroyAll();
    return result;
}
