#pragma once
// The QApplication of a test suite's Qt cases (for test programs only):
//
//     static void SetUpTestSuite() { rt::test::TestApplication::start(); }
//     static void TearDownTestSuite() { rt::test::TestApplication::stop(); }

#include <QApplication>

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

}  // namespace rt::test
