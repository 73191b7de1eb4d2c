// The anchor of the start-up benchmark: a bare Qt program that shows one empty
// window of the login window's size and reports when it is on screen. It links
// Qt Widgets only.
#include "bench/firstpaint.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    std::printf("main_ns=%lld\n", FirstPaint::nowNs());
    QApplication application(argc, argv);
    QWidget window;
    window.resize(434, 419);
    FirstPaint::Watcher watcher([&](QWidget *w) { return w == &window; }, [] {
        std::printf("visible_ns=%lld\n", FirstPaint::nowNs());
        std::fflush(stdout);
        // Only the launch is measured: tearing down is nobody's wait.
        _exit(0);
    });
    window.show();
    return QApplication::exec();
}
