/*
 * Runs Splash in a driven window and checks what it shows, what closes it and which clicks open a
 * web address. Splash blocks until it is closed, so start runs it on a separate thread and returns
 * a driver for the window on top. The flag finished turns true only after Splash returns, which is
 * how the tests see that the window closed.
 */
#include "core/login/login_state.h"

#include "core/login/login_test_util.h"
#include "core/login/login_windows.h"

namespace core::testing {
namespace {

namespace C = SplashControl;

class SplashWindow : public LoginTest {
protected:
    rt::test::WindowDriver start() {
        const int thread = rt::start([this] {
            Splash();
            finished = true;
        });
        ui->settle();
        return ui->top(thread);
    }
    bool finished = false;
};

TEST_F(SplashWindow, ShowsTheVersionAndWaitsWithoutATimer) {
    auto w = start();
    EXPECT_EQ(w.caption(), "");
    EXPECT_EQ(w.model().timer(), 0);
    EXPECT_EQ(w.model().at(C::Title).text, "Программа учета продаж"_cp);
    EXPECT_EQ(w.model().at(C::VersionPrompt).text, "Версия"_cp);
    EXPECT_EQ(w.model().at(C::Version).text, "1.00");
    EXPECT_EQ(w.model().at(C::BuildPrompt).text, "Сборка"_cp);
    EXPECT_EQ(w.model().at(C::Build).text, "0602");
    EXPECT_EQ(w.model().at(C::Support).text, "Посетите страничку поддержки"_cp);
    // A timer event is not a mouse alert, so the splash loop skips it and the window stays.
    w.timer();
    EXPECT_TRUE(w.exists());
    w.key(0, rt::Key::MouseRight);
    EXPECT_TRUE(finished);
}

TEST_F(SplashWindow, AClickClosesItAndOnlyALeftClickOnTheSupportLineOpensAWebAddress) {
    struct Row {
        const char* address;  // in the settings file; null: none
        int control;
        int key;
        const char* opened;  // null: nothing
    };
    // With no address in the settings the built-in one opens. An address that is refused still
    // closes the window, and so does a click elsewhere; 0 is none of the splash's controls, which
    // are numbered from 1.
    const Row rows[] = {
        {"https://quelt.example/help", C::Support, rt::Key::MouseLeft, "https://quelt.example/help"},
        {nullptr, C::Support, rt::Key::MouseLeft, "https://quelt.example/support"},
        {"http://192.168.1.10/q", C::Support, rt::Key::MouseLeft, "http://192.168.1.10/q"},
        {"file:///etc/passwd", C::Support, rt::Key::MouseLeft, nullptr},
        {"calc.exe", C::Support, rt::Key::MouseLeft, nullptr},
        {"https://quelt.example/a\" & calc", C::Support, rt::Key::MouseLeft, nullptr},
        {"https://quelt.example/help", C::Support, rt::Key::MouseRight, nullptr},
        {"https://quelt.example/help", C::Picture, rt::Key::MouseLeft, nullptr},
        {"https://quelt.example/help", C::Title, rt::Key::MouseLeft, nullptr},
        {"https://quelt.example/help", 0, rt::Key::MouseLeft, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.address ? r.address : "-") + " " + std::to_string(r.control));
        // The settings are written before start, because Splash reads the address once while it
        // builds the window.
        writeIni(r.address ? std::string("[Поддержка]\nАдрес="_cp) + r.address + "\n" : std::string());
        // The opened addresses and the flag still hold the previous row's outcome and would
        // falsify this one.
        ui->face.openedUrls.clear();
        finished = false;
        auto w = start();
        w.key(r.control, r.key);
        EXPECT_TRUE(finished);
        EXPECT_EQ(ui->face.openedUrls, r.opened ? std::vector<std::string>{r.opened} : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace core::testing
