/*
 * Opens the window on the test user interface, compares its texts, closes it with the button and
 * looks at what was left in the settings file.
 */
#include "core/login/login_state.h"

#include "core/login/login_test_util.h"
#include "core/login/login_windows.h"

#include <regex>

namespace core::testing {
namespace {

namespace C = AboutControl;

using AboutWindow = LoginTest;

TEST_F(AboutWindow, ShowsTheVersionTextsAndKeepsItsPosition) {
    bool finished = false;
    // _About does not return while its window is open, so it runs on a thread of its own and the
    // flag tells when it ended.
    rt::start([&finished] {
        _About();
        finished = true;
    });
    ui->settle();
    auto w = ui->window("О программе"_cp);
    const auto text = [&w](int n) { return w.model().at(n).text; };
    EXPECT_EQ(text(C::Title), "Программа учета оптовых продаж"_cp);
    EXPECT_EQ(text(C::VersionPrompt), "Версия"_cp);
    EXPECT_EQ(text(C::Version), "1.00");
    EXPECT_EQ(text(C::BuiltPrompt), "Компиляция:"_cp);
    // The stamp changes with each compilation, so only its form is checked.
    EXPECT_TRUE(std::regex_match(text(C::Built), std::regex(R"(\d\d\.\d\d\.\d\d \d\d:\d\d)"))) << text(C::Built);
    EXPECT_EQ(text(C::BuildPrompt), "Номер сборки:"_cp);
    EXPECT_EQ(text(C::Build), "0602");
    w.press("ОК"_cp);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(ui->isOpen("О программе"_cp));
    EXPECT_EQ(rt::profileSections(kIniFile), std::vector<std::string>{"_About"});
}

}  // namespace
}  // namespace core::testing
