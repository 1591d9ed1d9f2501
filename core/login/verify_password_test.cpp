/*
 * Drives the login window against three users and checks the list, the single attempt and the
 * state left behind. SetUp stores one protected password, one kept as typed and one empty, so both
 * comparison paths are covered. start runs Verify_Password on a separate thread and hands back the
 * window it opened; finished turns true only when that call comes back, which a failed login never
 * does.
 */
#include "core/login/login_state.h"

#include "core/login/login_test_util.h"
#include "core/login/login_windows.h"
#include "core/login/password.h"

namespace core::testing {
namespace {

namespace C = LoginControl;
const std::string_view kLogin = "Проверка имени и пароля"_cp;

class Login : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        // In file order: the list sorts them.
        addUser("Петров П.П."_cp, protectPassword("Секрет 1"_cp), 0b101011);
        addUser("Иванов И.И."_cp, "1234", 0b000110);
        addUser("Гость"_cp, "", 0);
        // Only Петров П.П. has a saved selection, so the others are expected to log in with
        // CurrentSel 0.
        writeIni("[CurrentSel]\r\nПетров П.П.=17\r\n"_cp);
    }

    // Starts the login; the window it shows, if any.
    std::optional<rt::test::WindowDriver> start() {
        finished = false;
        rt::start([this] {
            Verify_Password();
            finished = true;
        });
        ui->settle();
        if (!ui->isOpen(kLogin)) return std::nullopt;
        return ui->window(kLogin);
    }
    bool finished = false;
};

TEST_F(Login, ListsTheUsersSortedAndHidesThePassword) {
    auto w = start();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->rows(C::Names), 3);
    EXPECT_EQ(w->cell(C::Names, 1, 0), "Гость"_cp);
    EXPECT_EQ(w->cell(C::Names, 2, 0), "Иванов И.И."_cp);
    EXPECT_EQ(w->cell(C::Names, 3, 0), "Петров П.П."_cp);
    EXPECT_TRUE(w->model().at(C::Password).password);
    EXPECT_EQ(w->selected(C::Names), 1);  // Usr was blank: the first name
    EXPECT_EQ(Usr.clip(), "Гость"_cp);
    // Гость has an empty password, so the login succeeds with nothing typed.
    w->press("Угу"_cp);
    EXPECT_TRUE(finished);
}

TEST_F(Login, OneAttemptWithEitherPasswordForm) {
    struct Row {
        std::string_view preset;  // Usr before the login
        int pick;                 // the row the user picks (0: none)
        std::string_view typed;
        bool closeBox;            // leaves by the window's close box, not "Угу"
        bool ok;
        std::string_view usr;     // Usr after a login
        unsigned rights;
        rt::Long currentSel;
    };
    // Picks count rows of the sorted list: 2 is Иванов И.И. and 3 is Петров П.П. With pick 0 the
    // preset name itself is checked, even when it is not in the list, as with Сидоров.
    const Row rows[] = {
        {"Петров П.П."_cp, 0, "Секрет 1"_cp, false, true, "Петров П.П."_cp, 0b101011, 17},  // protected
        {""_cp, 2, "1234", false, true, "Иванов И.И."_cp, 0b000110, 0},                    // as typed
        {""_cp, 3, "Секрет 1   "_cp, false, true, "Петров П.П."_cp, 0b101011, 17},          // trailing blanks
        {"петров п.п."_cp, 0, "Секрет 1"_cp, false, true, "Петров П.П."_cp, 0b101011, 17},  // key ignores case
        {"Гость"_cp, 0, "", true, true, "Гость"_cp, 0, 0},                                   // close box, blank
        {"Петров П.П."_cp, 0, "секрет 1"_cp, false, false, {}, 0, 0},                       // case counts
        {"Иванов И.И."_cp, 0, " 1234", false, false, {}, 0, 0},                             // leading blank counts
        {"Иванов И.И."_cp, 0, "", true, false, {}, 0, 0},
        {"Сидоров"_cp, 0, "1234", false, false, {}, 0, 0},                                   // no such user
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(rt::toUtf8(r.preset) + " / " + rt::toUtf8(r.typed));
        // The rows share the login state and the recorded exits, so both are reset for each row,
        // and beeps are counted from the number reached so far.
        resetLogin();
        exits.clear();
        const int beeps = ui->beeps();
        Usr = r.preset;
        auto w = start();
        ASSERT_TRUE(w);
        if (r.pick) w->selectRow(C::Names, r.pick);
        // The answer must be ready before the window closes, since closing runs the check and
        // brings up the message.
        if (!r.ok) ui->answer(rt::Button::Ok, "Пароль не верен!"_cp);
        w->write(C::Password, r.typed);
        if (r.closeBox)
            w->close();
        else
            w->press("Угу"_cp);
        EXPECT_FALSE(ui->isOpen(kLogin));
        if (r.ok) {
            EXPECT_TRUE(finished);
            EXPECT_TRUE(exits.empty());
            EXPECT_EQ(Usr.clip(), r.usr);
            EXPECT_EQ(rights(), r.rights);
            EXPECT_EQ(CurrentSel, r.currentSel);
        } else {
            EXPECT_FALSE(finished);  // Verify_Password never returns
            EXPECT_EQ(exits, std::vector<int>{1});
            EXPECT_EQ(ui->beeps(), beeps + 1);
            // A failed check ends before any right is copied.
            EXPECT_EQ(rights(), 0u);
            ASSERT_FALSE(ui->messages().empty());
            EXPECT_EQ(ui->messages().back().caption, "Halt");
            EXPECT_EQ(ui->messages().back().icon, rt::Icon::Stop);
        }
        ui->expectAllAnswered();
    }
}

// A preset name that is not in the list is not replaced by the first name, unlike a blank one;
// picking row 2 then puts Иванов И.И. into Usr.
TEST_F(Login, AnUnknownPresetNameIsKeptAndNothingPreselected) {
    Usr = "Сидоров"_cp;
    auto w = start();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->selected(C::Names), 0);
    EXPECT_EQ(Usr.clip(), "Сидоров"_cp);
    w->selectRow(C::Names, 2);
    EXPECT_EQ(Usr.clip(), "Иванов И.И."_cp);
    w->type("Пароль"_cp, "1234");
    w->press("Угу"_cp);
    EXPECT_TRUE(finished);
    EXPECT_EQ(rights(), 0b000110u);
}

}  // namespace
}  // namespace core::testing
