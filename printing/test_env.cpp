// Fonts and printing need an application object: one for the whole test program. Each test
// process works in a folder of its own, since ctest runs the cases side by side and they write
// the settings file of the working directory.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class GuiEnvironment : public testing::Environment {
public:
    void SetUp() override {
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "printing_test";
        static char* argv[] = {name, nullptr};
        app_ = new QGuiApplication(argc, argv);
        old_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() / ("printing_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
        delete app_;
        app_ = nullptr;
    }

private:
    QGuiApplication* app_ = nullptr;
    std::filesystem::path old_, dir_;
};

const auto* const env = testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace
