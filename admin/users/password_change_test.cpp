/*
 * Tests the password window from the outside: each case opens it by procedure name, types into the
 * two entries and then reads the user record back from the file. Some cases change that record
 * while the window is open, playing the part of another station. The expected messages are queued
 * before the press or call that shows them, and expectAllAnswered checks at the end that none was
 * left over.
 */
#include "admin/users/password_change.h"

#include "admin/admin_test_util.h"
#include "core/login/password.h"
#include "core/names/procedure_names.h"

namespace admin::testing {
namespace {

using core::USR_;

constexpr std::string_view kCaption = "Смена пароля"_cp;
// These repeat the control numbers of the window class, which is not visible here, and must follow
// any change there.
constexpr int kPassword = 2, kRepeat = 4, kOk = 5, kCancel = 6;

class PasswordChangeTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        core::User u{};
        u.FAMILY = core::Usr;
        u.PASSWORD = core::protectPassword("старый"_cp);
        // A right that is set from the start, so a later check can tell that writing the password
        // left it alone.
        u.ACCESS[2] = 1;
        add(USR_, u);
        read_ = std::string(u.PASSWORD.view());
    }
    // Reads the record afresh and returns a copy, so the result stays fixed when the buffer is
    // used again.
    core::User stored() {
        core::FileUse use{USR_};
        USR_->FAMILY = core::Usr;
        EXPECT_EQ(USR_.get("BY_FAMILY"), 0);
        return *USR_;
    }
    std::string read_;
};

TEST_F(PasswordChangeTest, TheSamePasswordTypedTwiceIsStoredProtected) {
    struct Case {
        const char* what;
        std::string_view typed;
    } cases[] = {{"a new password", "новый"_cp}, {"a blank password", ""_cp}};
    // The rounds build on each other: the second replaces the password stored by the first with a
    // blank one, which must also be stored in protected form.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto out = call(core::Proc::Change_Password, Request::None);
        auto w = ui->window(kCaption);
        EXPECT_TRUE(w.model().find(kPassword)->password);
        EXPECT_TRUE(w.model().find(kRepeat)->password);
        w.type(kPassword, c.typed);
        w.type(kRepeat, c.typed);
        ui->answer(rt::Button::Ok, "Пароль успешно изменен."_cp);
        w.press(kOk);
        EXPECT_FALSE(ui->isOpen(kCaption));
        // The window reports no result to its caller, so the response is Cancelled even after a
        // successful change.
        EXPECT_EQ(*out, Response::Cancelled);
        const core::User u = stored();
        EXPECT_TRUE(core::isProtectedPassword(u.PASSWORD.view()));
        EXPECT_TRUE(core::checkPassword(c.typed, u.PASSWORD.view()));
    }
    ui->expectAllAnswered();
}

TEST_F(PasswordChangeTest, OkAtOnceFindsTheEntriesDifferent) {
    auto out = call(core::Proc::Change_Password, Request::None);
    auto w = ui->window(kCaption);
    ui->answer(rt::Button::Ok, "Пароли не совпадают."_cp);
    // Nothing was typed: the first entry still holds the stored password and the second is empty,
    // so they differ.
    w.press(kOk);
    EXPECT_TRUE(w.exists());
    w.press(kCancel);
    EXPECT_EQ(std::string(stored().PASSWORD.view()), read_);
    ui->expectAllAnswered();
}

// The administrator changes the rights while the window is open: they stay; a password
// changed meanwhile is not overwritten.
TEST_F(PasswordChangeTest, OnlyThePasswordIsWrittenOverTheRecordAsItStandsNow) {
    auto out = call(core::Proc::Change_Password, Request::None);
    auto w = ui->window(kCaption);
    {
        core::FileUse use{USR_};
        USR_->FAMILY = core::Usr;
        ASSERT_EQ(USR_.get("BY_FAMILY"), 0);
        // Set behind the window's back. Had the window written the whole record it read at
        // opening, this right would be lost.
        USR_->ACCESS[5] = 1;
        ASSERT_EQ(USR_.put(), 0);
    }
    w.type(kPassword, "новый"_cp);
    w.type(kRepeat, "новый"_cp);
    ui->answer(rt::Button::Ok, "Пароль успешно изменен."_cp);
    w.press(kOk);
    core::User u = stored();
    EXPECT_EQ(u.ACCESS[5], 1);
    // Both rights must survive, the one from SetUp and the one added meanwhile.
    EXPECT_EQ(u.ACCESS[2], 1);
    EXPECT_TRUE(core::checkPassword("новый"_cp, u.PASSWORD.view()));

    out = call(core::Proc::Change_Password, Request::None);
    auto again = ui->window(kCaption);
    // Differs from what the second window read at opening, which makes its write stop before the
    // put.
    const std::string other = core::protectPassword("чужой"_cp);
    {
        core::FileUse use{USR_};
        USR_->FAMILY = core::Usr;
        ASSERT_EQ(USR_.get("BY_FAMILY"), 0);
        USR_->PASSWORD = other;
        ASSERT_EQ(USR_.put(), 0);
    }
    again.type(kPassword, "третий"_cp);
    again.type(kRepeat, "третий"_cp);
    ui->answer(rt::Button::Ok);  // message 38
    again.press(kOk);
    // The third password was typed correctly twice, yet the one stored meanwhile must remain.
    EXPECT_EQ(std::string(stored().PASSWORD.view()), other);
    ui->expectAllAnswered();
}

TEST_F(PasswordChangeTest, AMissingOwnRecordIsAMessage) {
    // No user record has this name, so the lookup before opening fails.
    core::Usr = "Никто"_cp;
    ui->answer(rt::Button::Ok, "Внутреняя ошибка. Запустите программу еще раз."_cp);
    // The message appears during the call itself, which is why its answer is queued first and no
    // window is left to close.
    auto out = call(core::Proc::Change_Password, Request::None);
    EXPECT_FALSE(ui->isOpen(kCaption));
    EXPECT_EQ(*out, Response::Cancelled);
    ui->expectAllAnswered();
}

}  // namespace
}  // namespace admin::testing
