#pragma once
// The one Qt GUI application of a benchmark that lays out or draws pages (offscreen unless
// QT_QPA_PLATFORM names another platform), made on first use, and a page drawn as the face
// draws it.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>

#include "platform/report/page_render.h"
#include "platform/window/control.h"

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

// The page file a control shows (the preview's page cell) drawn at the control's size, as the
// face would draw it.
inline QImage drawnCell(const rt::Control& cell) {
    QImage image(cell.width, cell.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    rt::renderPageFile(painter, cell.icon, QRectF(0, 0, cell.width, cell.height));
    return image;
}

}  // namespace bench
