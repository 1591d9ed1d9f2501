// Fonts need an application object: one for the whole test program.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cstdlib>

namespace {

class GuiEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // A platform already set in the environment wins; otherwise no display is needed.
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Static because Qt keeps using argc and argv for as long as the application object lives.
        static int argc = 1;
        static char name[] = "rt_report_test";
        static char* argv[] = {name, nullptr};
        app_ = new QGuiApplication(argc, argv);
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

private:
    QGuiApplication* app_ = nullptr;
};

// Registered before main runs; googletest owns and deletes the environment.
const auto* const env = testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace
