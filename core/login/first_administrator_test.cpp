/*
 * Reaches the window by the way a user does, through Verify_Password on an empty user file. The
 * tests follow three paths: refusals, then storing and logging in; cancelling; and a user file
 * that already has someone. Two traces tell the outcomes apart: finished is set when
 * Verify_Password returns, while exits collects the codes when the program is ended instead.
 */
#include "core/login/first_administrator.h"

#include "core/login/login_test_util.h"
#include "core/login/login_windows.h"
#include "core/login/password.h"

namespace core::testing {
namespace {

namespace C = FirstAdminControl;
const std::string_view kFirst = "Первый администратор"_cp;
const std::string_view kLogin = "Проверка имени и пароля"_cp;

class FirstAdministrator : public LoginTest {
protected:
    // Starts the login on an empty user file: the first-administrator window shows.
    rt::test::WindowDriver start() {
        // The thread outlives this function, so the flag it sets is a member and not a local
        // variable.
        rt::start([this] {
            Verify_Password();
            finished = true;
        });
        ui->settle();
        return ui->window(kFirst);
    }
    void fill(rt::test::WindowDriver& w, std::string_view name, std::string_view password, std::string_view again) {
        w.write(C::Name, name);
        w.write(C::Password, password);
        w.write(C::Again, again);
    }
    bool finished = false;
};

TEST_F(FirstAdministrator, IsCreatedWithEveryRightAndAProtectedPasswordThenLogsIn) {
    auto w = start();
    EXPECT_FALSE(ui->isOpen(kLogin));
    EXPECT_TRUE(w.model().at(C::Password).password);
    EXPECT_TRUE(w.model().at(C::Again).password);

    // Refused, each with its message; nothing is stored meanwhile.
    struct Refusal {
        std::string_view name, password, again, message;
        int focus;
    };
    // The rows follow the order of the checks in create(), each passing the earlier ones. Two
    // empty passwords must give the blank message, not count as equal; the last row differs only
    // in the case of one letter.
    const Refusal refusals[] = {
        {"   ", "пароль"_cp, "пароль"_cp, "Введите фамилию"_cp, C::Name},
        {"[Админ]"_cp, "пароль"_cp, "пароль"_cp, "не может"_cp, C::Name},
        {"Админ=1"_cp, "пароль"_cp, "пароль"_cp, "не может"_cp, C::Name},
        {";Админ"_cp, "пароль"_cp, "пароль"_cp, "не может"_cp, C::Name},
        {"Админ"_cp, "", "", "Введите пароль"_cp, C::Password},
        {"Админ"_cp, "пароль1"_cp, "пароль2"_cp, "не совпадают"_cp, C::Password},
        {"Админ"_cp, "пароль"_cp, "Пароль"_cp, "не совпадают"_cp, C::Password},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(rt::toUtf8(r.name) + " / " + rt::toUtf8(r.password) + " / " + rt::toUtf8(r.again));
        fill(w, r.name, r.password, r.again);
        // Queued before the press, because the message box comes up while the press is being
        // handled.
        ui->answer(rt::Button::Ok, r.message);
        w.press("Создать"_cp);
        ui->expectAllAnswered();
        ASSERT_TRUE(w.exists());
        EXPECT_EQ(w.model().focused(), r.focus);
    }
    // The last refusal was a mismatch, so these fields show what it left behind.
    EXPECT_EQ(w.text(C::Password), "");  // differing typings are cleared
    EXPECT_EQ(w.text(C::Again), "");
    EXPECT_TRUE(users().empty());

    // The two leading blanks must be gone from the stored name.
    fill(w, "  Админ А.А."_cp, "Секрет"_cp, "Секрет"_cp);
    w.press("Создать"_cp);
    const std::vector<User> stored = users();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].FAMILY.clip(), "Админ А.А."_cp);
    EXPECT_TRUE(isProtectedPassword(stored[0].PASSWORD.view()));
    EXPECT_TRUE(checkPassword("Секрет"_cp, stored[0].PASSWORD.view()));
    for (std::size_t r = 1; r <= 8; ++r) EXPECT_EQ(stored[0].ACCESS[r], 1) << r;

    // The login follows with the new name preselected.
    auto login = ui->window(kLogin);
    // The new administrator is the only user, hence the first name in the list.
    EXPECT_EQ(login.selected(LoginControl::Names), 1);
    login.type("Пароль"_cp, "Секрет"_cp);
    login.press("Угу"_cp);
    EXPECT_TRUE(finished);
    EXPECT_EQ(Usr.clip(), "Админ А.А."_cp);
    // All eight bits set: rights 1 to 8, the unused ones included.
    EXPECT_EQ(rights(), 0xFFu);
    EXPECT_TRUE(exits.empty());
}

// Cancelling leaves no user to log in, so the login shows its failure message and ends with code
// 1. The handler only records the code, and finished stays false because Verify_Password never
// returned.
TEST_F(FirstAdministrator, CancellingEndsTheProgramAsAFailedLogin) {
    auto w = start();
    ui->answer(rt::Button::Ok, "Пароль не верен!"_cp);
    w.press("Отмена"_cp);
    EXPECT_FALSE(ui->isOpen(kLogin));
    EXPECT_FALSE(finished);
    EXPECT_EQ(exits, std::vector<int>{1});
    EXPECT_TRUE(users().empty());
    ui->expectAllAnswered();
}

TEST_F(FirstAdministrator, IsNotAskedForWhenAUserExists) {
    // One stored user is enough to skip the window; nobody logs in here, so the password plays no
    // part.
    addUser("Иванов"_cp, "1", 1);
    rt::start([] { Verify_Password(); });
    ui->settle();
    EXPECT_FALSE(ui->isOpen(kFirst));
    EXPECT_TRUE(ui->isOpen(kLogin));
}

}  // namespace
}  // namespace core::testing
