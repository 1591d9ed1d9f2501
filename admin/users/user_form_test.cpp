/*
 * Drives the user form through simulated windows and then checks the records left in USR_. Each
 * test adds its own users, opens the form through the procedure call with a request code, types
 * and presses buttons, and compares the response and the stored record. Expected messages are
 * queued before the press that raises them, and expectAllAnswered then confirms that they
 * appeared. One test carries a stored record on into the login, and the last one reaches the form
 * from the user list.
 */
#include "admin/users/user_form.h"

#include "admin/admin_test_util.h"
#include "admin/users/user_list.h"
#include "core/login/login_state.h"
#include "core/login/login_windows.h"
#include "core/login/password.h"
#include "core/names/procedure_names.h"
#include "core/names/rights.h"

namespace admin::testing {
namespace {

using F = UserForm;
using L = UserList;
using core::USR_;

constexpr std::string_view kList = "Установка паролей пользователей"_cp;

class UserFormTest : public AdminTest {
protected:
    // The numbers in rights are elements of ACCESS, so {1} makes an administrator. The password is
    // stored exactly as given, which lets a test create a record with an unprotected one such as
    // "1234".
    void addUser(std::string_view name, std::string_view password, std::initializer_list<int> rights) {
        core::User u{};
        u.FAMILY = name;
        u.PASSWORD = password;
        for (int r : rights) u.ACCESS[static_cast<std::size_t>(r)] = 1;
        add(USR_, u);
    }
    // The stored record of the user; FAMILY blank when there is none.
    core::User stored(std::string_view name) {
        core::FileUse use{USR_};
        USR_.clear();
        USR_->FAMILY = name;
        // A failed lookup returns a fresh record, so leftovers in the shared buffer cannot pass
        // for a stored user.
        if (USR_.get("BY_FAMILY") != 0) return core::User{};
        return *USR_;
    }
    Long users() {
        core::FileUse use{USR_};
        return USR_.records();
    }
    // The form for insert, or for change of the user (read as the list does).
    std::shared_ptr<Long> open(Long request, std::string_view name = {}) {
        // The callback prepares the buffer as the list would: cleared for insert, or filled with
        // the named user. It captures its own std::string, so it does not depend on the lifetime
        // of the caller's view. The returned value holds the response once the form has closed.
        return call(
            core::Proc::Change_USR, request,
            [name = std::string(name)] {
                USR_.clear();
                if (!name.empty()) {
                    USR_->FAMILY = name;
                    USR_.get("BY_FAMILY");
                }
            },
            {&USR_});
    }
    rt::test::WindowDriver form(std::string_view caption) { return ui->window(caption); }
};

TEST_F(UserFormTest, ANewUserIsStoredWithTheProtectedPasswordAndTheTickedRights) {
    addUser("Админ"_cp, "", {1});
    auto out = open(Request::Insert);
    auto f = form("Создание нового пользователя"_cp);
    EXPECT_TRUE(f.enabled(F::kName));
    EXPECT_TRUE(f.model().find(F::kRepeat)->password);  // both password entries are masked
    EXPECT_TRUE(f.model().find(F::kPassword)->password);
    f.type(F::kName, "Сидоров С.С."_cp);
    f.type(F::kRepeat, "тайна"_cp);
    f.type(F::kPassword, "тайна"_cp);
    f.check(F::kRight + 1, true);  // "Получение товаров"
    f.check(F::kRight + 4, true);  // "Отпуск товаров"
    f.press(F::kOk);
    EXPECT_EQ(*out, Response::Completed);
    const core::User u = stored("сидоров с.с."_cp);  // the key ignores case
    EXPECT_EQ(clipped(u.FAMILY.view()), "Сидоров С.С."_cp);
    EXPECT_TRUE(core::isProtectedPassword(u.PASSWORD.view()));
    EXPECT_TRUE(core::checkPassword("тайна"_cp, u.PASSWORD.view()));
    EXPECT_FALSE(core::checkPassword("Тайна"_cp, u.PASSWORD.view()));
    // Box order differs from element order: kRight + 1 sets element 2 and kRight + 4 sets element
    // 3. Element 0 is a placeholder so that the index equals the right's number, and the loop
    // starts at 1.
    const int expected[] = {0, 0, 1, 1, 0, 0, 0, 0, 0};
    for (std::size_t r = 1; r <= 8; ++r) EXPECT_EQ(u.ACCESS[r], expected[r]) << "right " << r;
}

// The login accepts the password the form stored and only that, and takes the rights.
TEST_F(UserFormTest, TheLoginTakesTheRecordTheFormWrote) {
    addUser("Админ"_cp, "", {1});
    open(Request::Insert);
    auto f = form("Создание нового пользователя"_cp);
    f.type(F::kName, "Сидоров С.С."_cp);
    f.type(F::kRepeat, "тайна"_cp);
    f.type(F::kPassword, "тайна"_cp);
    f.check(F::kRight + 1, true);
    f.check(F::kRight + 4, true);
    f.press(F::kOk);

    std::vector<int> exits;
    // Records exit codes instead of letting a refused login end the test process.
    rt::setExitHandler([&exits](int code) { exits.push_back(code); });
    // The wrong password goes first: its pass records exit code 1, and the list must still be just
    // {1} after the right password, which proves that the second pass did not exit.
    for (std::string_view typed : {"Тайна"_cp, "тайна"_cp}) {
        SCOPED_TRACE(rt::toUtf8(typed));
        const bool right = typed == "тайна"_cp;
        // Cleared on each pass, so the rights compared below must come from this login.
        core::UserAccess.fill(0);
        core::Usr = "Сидоров С.С."_cp;
        // Shared with the started thread rather than captured by reference, because a refused
        // login may leave that thread without ever setting it.
        auto finished = std::make_shared<bool>(false);
        rt::start([finished] {
            core::Verify_Password();
            *finished = true;
        });
        ui->settle();
        auto login = ui->window("Проверка имени и пароля"_cp);
        login.write(core::LoginControl::Password, typed);
        if (!right) ui->answer(rt::Button::Ok, "Пароль не верен!"_cp);
        login.press(core::LoginControl::Ok);
        EXPECT_EQ(*finished, right);
        EXPECT_EQ(exits, std::vector<int>{1});  // the wrong password ended the program
        if (right) {
            for (std::size_t r = 1; r <= 8; ++r) EXPECT_EQ(core::UserAccess[r], r == 2 || r == 3 ? 1 : 0) << r;
        }
    }
    // The handler refers to the local exits vector, so it is removed before the vector goes out of
    // scope.
    rt::setExitHandler({});
    ui->expectAllAnswered();
}

TEST_F(UserFormTest, OkRefusesAndTheFormStaysWithWhatWasTyped) {
    addUser("Админ"_cp, "", {1});
    // The first two cases are refused by onOk. The third passes those checks and fails on the name
    // key when the record is written, so its message carries the key caption set in the form's
    // constructor.
    struct Case {
        const char* what;
        std::string_view name, password, again;
        std::string_view message;
        int focus;
    } cases[] = {
        {"passwords typed differently", "Петров"_cp, "раз"_cp, "два"_cp, "Были введены разные пароли "_cp, F::kRepeat},
        {"a blank name", ""_cp, "раз"_cp, "раз"_cp, "Введите фамилию"_cp, F::kName},
        {"a name another user has in another case", "АДМИН"_cp, "раз"_cp, "раз"_cp, "По Фамилии"_cp, F::kName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto out = open(Request::Insert);
        auto f = form("Создание нового пользователя"_cp);
        f.type(F::kName, c.name);
        f.type(F::kRepeat, c.password);
        f.type(F::kPassword, c.again);
        ui->answer(rt::Button::Ok, c.message);
        f.press(F::kOk);
        EXPECT_TRUE(f.exists());
        EXPECT_EQ(f.focused(), c.focus);
        // In the duplicate-name case this covers the end of save, which puts the typed password
        // back after the protected one failed to be written.
        EXPECT_EQ(clipped(f.text(F::kPassword)), c.again);  // still what was typed
        f.press(F::kCancel);
        EXPECT_EQ(*out, Response::Cancelled);
        // Just the administrator added at the start remains, so no refused insert left a record
        // behind.
        EXPECT_EQ(users(), 1);
    }
    ui->expectAllAnswered();
}

// Both users get the same edit, an extra right, and differ only in how the password was stored.
// Since the record changed, save applies the password rule: the protected value comes back
// untouched, while "1234" is replaced by a protected value that still matches it.
TEST_F(UserFormTest, AChangeOfRightsKeepsAProtectedPasswordAndProtectsALegacyOne) {
    const std::string protectedValue = core::protectPassword("один"_cp);
    addUser("Админ"_cp, "", {1});
    addUser("Новый"_cp, protectedValue, {2});
    addUser("Старый"_cp, "1234", {2});
    for (std::string_view name : {"Новый"_cp, "Старый"_cp}) {
        SCOPED_TRACE(rt::toUtf8(name));
        // Read before the form opens, as the later comparison needs the value from before the
        // write.
        const std::string before(stored(name).PASSWORD.view());
        auto out = open(Request::Change, name);
        auto f = form("Изменение пароля"_cp);
        EXPECT_FALSE(f.enabled(F::kName));
        EXPECT_EQ(f.text(F::kRepeat), f.text(F::kPassword));  // both start with the stored value
        f.check(F::kRight + 2, true);  // "Кассовые операции"
        f.press(F::kOk);
        EXPECT_EQ(*out, Response::Completed);
        const core::User u = stored(name);
        EXPECT_EQ(u.ACCESS[core::Right::Cash], 1);
        EXPECT_EQ(u.ACCESS[core::Right::Receipts], 1);
        if (core::isProtectedPassword(before)) {
            EXPECT_EQ(std::string(u.PASSWORD.view()), before);  // byte for byte
        } else {
            EXPECT_TRUE(core::isProtectedPassword(u.PASSWORD.view()));
            EXPECT_TRUE(core::checkPassword("1234", u.PASSWORD.view()));
        }
    }
}

// Counterpart of the previous test: with nothing edited, recordChanged is false and save skips the
// conversion, yet the form still completes.
TEST_F(UserFormTest, OkWithoutAChangeWritesNothing) {
    addUser("Админ"_cp, "", {1});
    addUser("Старый"_cp, "1234", {2});
    auto out = open(Request::Change, "Старый"_cp);
    form("Изменение пароля"_cp).press(F::kOk);
    EXPECT_EQ(*out, Response::Completed);
    EXPECT_EQ(clipped(stored("Старый"_cp).PASSWORD.view()), "1234");  // not written, not converted
}

TEST_F(UserFormTest, TheLastAdministratorKeepsTheRight) {
    addUser("Админ"_cp, "", {1});
    // A second user without the administration right, so the scan has a record to pass over before
    // it finds no other administrator.
    addUser("Кассир"_cp, "", {4});
    auto out = open(Request::Change, "Админ"_cp);
    auto f = form("Изменение пароля"_cp);
    f.check(F::kRight, false);
    ui->answer(rt::Button::Ok, "последнего администратора"_cp);
    f.press(F::kOk);
    ASSERT_TRUE(f.exists());
    f.press(F::kCancel);
    EXPECT_EQ(stored("Админ"_cp).ACCESS[core::Right::Administration], 1);

    // Now the scan finds another holder, the edited record is put back into the buffer, and the
    // same edit goes through.
    addUser("Второй"_cp, "", {1});  // with another administrator the right can go
    out = open(Request::Change, "Админ"_cp);
    auto again = form("Изменение пароля"_cp);
    again.check(F::kRight, false);
    again.press(F::kOk);
    EXPECT_EQ(*out, Response::Completed);
    EXPECT_EQ(stored("Админ"_cp).ACCESS[core::Right::Administration], 0);
    ui->expectAllAnswered();
}

// Another station changes the administrator meanwhile: the form's check of the other
// administrators reads the record again and tells of the change; nothing is written.
TEST_F(UserFormTest, AChangeByAnotherStationIsToldWhenTheRightIsTakenAway) {
    addUser("Админ"_cp, "", {1});
    // With a second administrator present, the last-administrator refusal cannot be what stops the
    // OK; only the changed record can.
    addUser("Второй"_cp, "", {1});
    auto out = open(Request::Change, "Админ"_cp);
    auto f = form("Изменение пароля"_cp);
    {
        core::FileUse use{USR_};
        USR_->FAMILY = "Админ"_cp;
        ASSERT_EQ(USR_.get("BY_FAMILY"), 0);
        // Any differing field is enough, since the form compares whole record images. A right
        // other than the one being removed also shows up on screen as a separate tick.
        USR_->ACCESS[core::Right::Cash] = 1;
        ASSERT_EQ(USR_.put(), 0);
    }
    f.check(F::kRight, false);
    ui->answer(rt::Button::Ok);  // message 38
    f.press(F::kOk);
    ASSERT_TRUE(f.exists());
    // Ticked again although the test had just cleared it: the form dropped its edit and displayed
    // the re-read record.
    EXPECT_TRUE(f.checked(F::kRight));      // the other station's version shown
    EXPECT_TRUE(f.checked(F::kRight + 2));
    f.press(F::kCancel);
    const core::User u = stored("Админ"_cp);
    EXPECT_EQ(u.ACCESS[core::Right::Administration], 1);
    EXPECT_EQ(u.ACCESS[core::Right::Cash], 1);
    ui->expectAllAnswered();
}

TEST_F(UserFormTest, TheDeleteRequestChangesNothing) {
    addUser("Админ"_cp, "", {1});
    auto out = open(Request::Delete, "Админ"_cp);
    // The form gives this request an empty title, so the window is looked up by an empty caption.
    auto f = form(""_cp);
    EXPECT_FALSE(f.enabled(F::kName));
    f.press(F::kOk);
    // onOk returns false for this request, so the window stays open and has to be left through
    // Cancel.
    EXPECT_TRUE(f.exists());
    f.press(F::kCancel);
    EXPECT_EQ(*out, Response::Cancelled);
    EXPECT_EQ(users(), 1);
}

// Ditto copies the last saved record's name and password field: the password only in its
// protected form, never as typed.
TEST_F(UserFormTest, DittoNeverCopiesATypedPassword) {
    addUser("Админ"_cp, "", {1});
    auto out = open(Request::Insert);
    auto f = form("Создание нового пользователя"_cp);
    f.type(F::kName, "Первый"_cp);
    f.type(F::kRepeat, "секрет"_cp);
    f.type(F::kPassword, "секрет"_cp);
    f.press(F::kOk);
    ASSERT_EQ(*out, Response::Completed);
    // A second insert starts from a cleared buffer, so whatever appears in its entries after the
    // ditto key was copied from the previous record.
    out = open(Request::Insert);
    auto next = form("Создание нового пользователя"_cp);
    next.key(F::kName, rt::Key::ctrl(rt::Key::Grave));
    next.key(F::kPassword, rt::Key::ctrl(rt::Key::Grave));
    EXPECT_EQ(clipped(next.text(F::kName)), "Первый"_cp);
    EXPECT_EQ(next.text(F::kPassword).find("секрет"_cp), std::string::npos);
    // Equality with the stored field shows that ditto copied the protected value, not merely that
    // the typed text is absent.
    EXPECT_EQ(clipped(next.text(F::kPassword)), std::string(stored("Первый"_cp).PASSWORD.clipped()));
    next.press(F::kCancel);
}

TEST_F(UserFormTest, TheListShowsUsersByNameAndAddsThroughTheForm) {
    addUser("Яковлев"_cp, "", {1});
    addUser("Борисов"_cp, "", {});
    auto out = call(core::Proc::Browse_USR, Request::None);
    auto l = ui->window(kList);
    EXPECT_EQ(columnTexts(l, L::kList), names({"Борисов", "Яковлев"}));
    // Opened without a request to pick a user, so the select button is not offered.
    EXPECT_TRUE(l.hidden(L::kSelect));
    l.press(L::kInsert);
    auto f = form("Создание нового пользователя"_cp);
    // Both password entries are left empty; they match, so the form accepts a user without a typed
    // password.
    f.type(F::kName, "Волков"_cp);
    f.press(F::kOk);
    // The new name appears between the two existing ones, so the list was refreshed in key order
    // after the form closed.
    EXPECT_EQ(columnTexts(l, L::kList), names({"Борисов", "Волков", "Яковлев"}));
    l.press(L::kClose);
    EXPECT_EQ(*out, Response::Cancelled);
}

}  // namespace
}  // namespace admin::testing
