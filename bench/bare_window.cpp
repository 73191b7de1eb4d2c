// The anchor of the start-up benchmark: a bare Qt program that shows one empty
// window of the login window's size and reports when it is on screen. It links
// Qt Widgets only. With the argument "text" the window shows one line of text, so
// the anchor also reads the system's fonts, as any window with text must.
#include "bench/firstpaint.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    std::printf("main_ns=%lld\n", FirstPaint::nowNs());
    QApplication application(argc, argv);
    QWidget window;
    window.resize(434, 419);
    if (argc > 1 && qstrcmp(argv[1], "text") == 0)
        (new QLabel(QStringLiteral("Vizudoda Bagnolux"), &window))->move(20, 20);
    FirstPaint::Watcher watcher([&](QWidget *w) { return w == &window; }, [] {
        std::printf("visible_ns=%lld\n", FirstPaint::nowNs());
        std::fflush(stdout);
        // Only the launch is measured: tearing down is nobody's wait.
        _exit(0);
    });
    window.show();
    return QApplication::exec();
}
