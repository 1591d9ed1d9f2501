#pragma once
// The one Qt GUI application of a benchmark that lays out or draws pages (offscreen unless
// QT_QPA_PLATFORM names another platform), made on first use.

#include <QGuiApplication>

#include <cstdlib>

namespace bench {

inline void ensureGuiApp() {
    static QGuiApplication* app = [] {
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

}  // namespace bench
