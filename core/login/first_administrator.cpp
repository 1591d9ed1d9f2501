/*
 * Collects a name and two typings of a password, checks them and stores the user. The checks in
 * create() run in a fixed order and the first that fails ends the attempt with the window still
 * open. Only a stored record sets the response to Completed, which the caller gets as true;
 * cancelling closes the window without it and gives false.
 */
#include "core/login/first_administrator.h"

#include "core/data/data_hooks.h"
#include "core/data/records/users.h"
#include "core/framework/procedure.h"
#include "core/login/login_windows.h"
#include "core/login/password.h"
#include "core/names/messages.h"
#include "core/names/procedure_names.h"
#include "core/start_settings.h"
#include "platform/profile/profile.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"

namespace core {

using namespace rt::literals;

namespace {

namespace C = FirstAdminControl;

const std::string_view kCaption = "Первый администратор"_cp;

class FirstAdministrator : public Procedure {
public:
    FirstAdministrator() : Procedure(core::Proc::Create_Administrator, {&USR_}) { setWindowKind(rt::WindowKind::Dialog); }

private:
    void layout(rt::Window& w) override {
        w.setCaption(kCaption);
        w.prompt(C::Hint, "Пользователей еще нет. Введите администратора: он получит все права."_cp);
        w.prompt(C::NamePrompt, "&Фамилия и инициалы:"_cp);
        w.entry(C::Name, rt::bind(name_), "@s20");
        w.prompt(C::PasswordPrompt, "&Пароль:"_cp);
        w.entry(C::Password, rt::bind(password_), "@s20").password = true;
        w.prompt(C::AgainPrompt, "П&ароль еще раз:"_cp);
        w.entry(C::Again, rt::bind(again_), "@s20").password = true;
        button(C::Create, "Создать"_cp, [this] { create(); }).isDefault = true;
        button(C::Cancel, "Отмена"_cp, [this] { window().close(); });
    }
    // Drops the clear typings; a stored record holds only the protected form.
    void onReturn() override { password_ = again_ = ""; }

    void create() {
        rt::Window& w = window();
        // Brings the typed texts into the bound fields; the checks below would otherwise see old
        // values.
        w.update();
        const std::string typedName = name_.clip();
        // A name of blanks only gives npos, and substr would throw on it; min() turns that into
        // the text's length and so an empty name. Cutting comes before the key check, so " ;А" is
        // judged as ";А".
        name_ = typedName.substr(std::min(typedName.find_first_not_of(' '), typedName.size()));
        w.display(C::Name);
        if (rt::isBlank(name_.view()))
            return refuse(C::Name, "Введите фамилию и инициалы администратора."_cp);
        if (!rt::isSafeProfileName(name_.clipped()))
            return refuse(C::Name, "Имя не может начинаться с «;» и содержать знаки [ ] =."_cp);
        // Must precede the comparison, because two blank typings are equal and would pass it.
        if (rt::isBlank(password_.view())) return refuse(C::Password, "Введите пароль."_cp);
        if (password_.clipped() != again_.clipped()) {
            password_ = again_ = "";
            w.display(C::Password);
            w.display(C::Again);
            return refuse(C::Password, "Пароли не совпадают. Введите пароль дважды одинаково."_cp);
        }
        USR_.clear();
        USR_->FAMILY = name_.view();
        USR_->PASSWORD = protectPassword(password_.view());
        for (std::size_t r = 1; r <= 8; ++r) USR_->ACCESS[r] = 1;
        // On failure the window stays open with the typed texts, and Usr is untouched.
        if (USR_.add() != 0) {
            showStandardMessage(Msg::InsertFailed);
            return;
        }
        Usr = USR_->FAMILY;
        ProcResponse = Response::Completed;
        w.close();
    }

    // Returns nothing, so create() can refuse and leave in one statement.
    void refuse(int control, std::string_view text) {
        rt::message(text, kCaption, rt::Icon::Exclamation);
        window().select(control);
    }

    rt::String<20> name_, password_, again_;
};

}  // namespace

bool CreateFirstAdministrator() {
    return callProcedure<FirstAdministrator>(Request::Insert) == Response::Completed;
}

}  // namespace core
