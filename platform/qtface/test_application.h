#pragma once
// What tests of windows under the Qt face share (for test programs only):
//
//     class MyTest : public rt::test::QtFaceFixture {};   // or, by hand:
//     static void SetUpTestSuite() { rt::test::TestApplication::start(); }
//     static void TearDownTestSuite() { rt::test::TestApplication::stop(); }
//     std::optional<rt::test::QtSession> qt;   // emplace in SetUp, reset in TearDown
//     ASSERT_TRUE(rt::test::turnUntil([] { return rt::frameWindow() != nullptr; }));
//     rt::test::shoot(qt->face.widgetOf(w), "list.png");

#include "platform/qtface/qt_event_pump.h"
#include "platform/qtface/qt_face.h"
#include "platform/thread/scheduler.h"
#include "platform/window/face.h"
#include "platform/window/window.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace rt::test {

class TestApplication {
public:
    static void start() {
        static int argc = 1;
        static char name[] = "quelt_test";
        static char* argv[] = {name, nullptr};
        app() = new QApplication(argc, argv);
    }
    static void stop() {
        delete app();
        app() = nullptr;
    }

private:
    static QApplication*& app() {
        static QApplication* a = nullptr;
        return a;
    }
};

// A QApplication on one offscreen screen of the size (its description written into folder);
// QT_QPA_PLATFORM goes back to plain offscreen when the object goes.
class ScreenApplication {
public:
    ScreenApplication(const std::filesystem::path& folder, int width, int height) {
        const std::filesystem::path config = folder / "screen.json";
        std::ofstream(config) << "{\"screens\":[{\"name\":\"s\",\"x\":0,\"y\":0,\"width\":" << width
                              << ",\"height\":" << height << ",\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}";
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.string()).c_str());
        static int argc = 1;
        static char name[] = "quelt_shots";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    ~ScreenApplication() {
        app_.reset();
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ScreenApplication(const ScreenApplication&) = delete;
    ScreenApplication& operator=(const ScreenApplication&) = delete;

private:
    std::unique_ptr<QApplication> app_;
};

// The Qt face and event pump in force while the object lives; at its end every program thread
// still running ends.
struct QtSession {
    QtSession() {
        setWindowFace(&face);
        setEventPump(&pump);
    }
    ~QtSession() {
        for (int t = 2; t <= kMaxThreads; ++t) cancel(t);
        runScheduler();
        setEventPump(nullptr);
        setWindowFace(nullptr);
    }
    QtSession(const QtSession&) = delete;
    QtSession& operator=(const QtSession&) = delete;

    QtFace face;
    QtEventPump pump;
};

// A test of windows under the Qt face: the application for the suite, the face for each test.
class QtFaceFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication::start(); }
    static void TearDownTestSuite() { TestApplication::stop(); }
    void SetUp() override { qt.emplace(); }
    void TearDown() override { qt.reset(); }

    QtFace& face() { return qt->face; }
    // The open window of the caption (cp1251), or nullptr.
    Window* window(std::string_view caption) {
        for (Window* w : openWindows())
            if (w->caption() == caption) return w;
        return nullptr;
    }

    std::optional<QtSession> qt;
};

// The visible top-level widget of the type (a box, a dialog), or nullptr.
template <class T>
T* shownTopLevel() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
}

// Runs scheduler turns (and so Qt's events) until done() holds; false when it never did.
template <class Done>
bool turnUntil(Done done, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end) yield();
    return done();
}

inline void turns(int n) {
    for (int i = 0; i < n; ++i) yield();
}

// Distinct colours over a grid of every third pixel.
inline std::size_t colours(const QImage& shot) {
    std::set<QRgb> seen;
    for (int y = 0; y < shot.height(); y += 3)
        for (int x = 0; x < shot.width(); x += 3) seen.insert(shot.pixel(x, y));
    return seen.size();
}

// Grabs the widget into the PNG file and checks that it shows something.
inline QImage shoot(QWidget* widget, const std::filesystem::path& file) {
    EXPECT_NE(widget, nullptr) << file;
    if (!widget) return {};
    turns(20);
    const QImage shot = widget->grab().toImage();
    EXPECT_FALSE(shot.isNull()) << file;
    EXPECT_TRUE(shot.save(QString::fromStdString(file.string()))) << file;
    EXPECT_GT(colours(shot), 8u) << file << " is blank";
    return shot;
}

}  // namespace rt::test
