// Verify:Password: the login, with one attempt.

#include "core/data/data_hooks.h"
#include "core/data/records/users.h"
#include "core/framework/procedure.h"
#include "core/login/current_selection.h"
#include "core/login/first_administrator.h"
#include "core/login/login_state.h"
#include "core/login/login_windows.h"
#include "core/login/password.h"
#include "core/names/messages.h"
#include "core/names/procedure_names.h"
#include "core/start_settings.h"
#include "platform/errors/error_codes.h"
#include "platform/queue/queue.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"
#include "platform/window/queue_rows.h"

namespace core {

using namespace rt::literals;

// Filled here only by Login::onReturn, after the password has matched; a failed login leaves both
// untouched.
rt::Array1<rt::Byte, 8> UserAccess;
rt::Long CurrentSel = 0;

namespace {

namespace C = LoginControl;

struct NameRow {
    rt::String<20> name;
};

// Fills the name list, lets the user pick a name and type a password, and checks both once on the
// way out. The chosen name travels in the global Usr and the typed text in password_; onReturn
// reads these two and not the window.
class Login : public Procedure {
public:
    Login() : Procedure(core::Proc::Verify_Password, {&USR_}) { setWindowKind(rt::WindowKind::Dialog); }

private:
    bool beforeOpen() override {
        // A fresh installation: the first administrator, or the check below ends the program.
        if (USR_.records() == 0 && !CreateFirstAdministrator()) return false;
        return true;
    }

    void layout(rt::Window& w) override {
        w.setCaption("Проверка имени и пароля"_cp);
        w.prompt(C::NamePrompt, "&Имя"_cp);
        w.list(C::Names, "80L(2)~Фамилия и инициалы~@s20@"_cp, rt::queueRows(names_, &NameRow::name), 6);
        w.prompt(C::PasswordPrompt, "&Пароль"_cp);
        w.entry(C::Password, rt::bind(password_), "@s20").password = true;
        button(C::Ok, "Угу"_cp, [this] {
            // Brings the typed text into password_ before the window closes, because onReturn
            // checks that field.
            window().update(C::Password);
            window().close();
        }).isDefault = true;
    }

    void onOpened() override {
        if (!fillNames()) {
            window().close();
            return;
        }
        preselect();
    }

    void onEvent(const rt::WindowEvent& ev) override {
        if (ev.event == rt::Ev::NewSelection && ev.control == C::Names) {
            // Rows count from 1; when there is no row for the selection, Usr keeps its name.
            if (const NameRow* r = names_.get(static_cast<std::size_t>(window().selected(C::Names))))
                Usr = r->name;
        } else if (ev.event == rt::Ev::CloseRequest) {
            window().update(C::Password);  // closing checks like "Угу"
        }
    }

    // Every name in file order, then sorted; false after a failed read (its message shown).
    bool fillNames() {
        names_.free();
        if (USR_.setStoredOrder() != 0) {
            showStandardMessage(Msg::ListOpenFailed, "USR_");
            return false;
        }
        for (;;) {
            const int rc = USR_.next();
            // Running out of records is the normal end of the loop; any other error gives up the
            // whole list.
            if (rc == rt::err::RecordNotAvailable) break;
            if (rc != 0) {
                showStandardMessage(Msg::ReadFailed, "USR_");
                return false;
            }
            names_.add(NameRow{USR_->FAMILY});
        }
        names_.sort(&NameRow::name);
        return true;
    }

    // A blank Usr takes the first name of the sorted list, row 1. A name already in Usr is
    // selected when the list has it; otherwise nothing is selected and Usr stays, so onReturn
    // still looks that name up.
    void preselect() {
        rt::Window& w = window();
        if (names_.empty()) {
            Usr = "";
            return;
        }
        if (rt::isBlank(Usr.view())) {
            Usr = names_.get(1)->name;
            w.setSelected(C::Names, 1);
            return;
        }
        for (std::size_t row = 1; row <= names_.count(); ++row) {
            if (names_.get(row)->name.clipped() == Usr.clipped()) {
                w.setSelected(C::Names, static_cast<int>(row));
                return;
            }
        }
    }

    // The check, on every way out; a failed one ends the program here.
    void onReturn() override {
        // The text is moved to a local and the field blanked before the check, since rt::halt
        // below does not return.
        const std::string typed = password_.clip();
        password_ = "";
        USR_->FAMILY = Usr;
        // The password is compared only when the name was found; an unknown name and a wrong
        // password end in the same message and exit code 1.
        if (USR_.get("BY_FAMILY") != 0 || !checkPassword(typed, USR_->PASSWORD.view())) {
            rt::beep();
            rt::halt(1, "Пароль не верен!"_cp);
        }
        // Takes the spelling of the record found, so "петров п.п." becomes "Петров П.П.";
        // readCurrentSel below is given this spelling.
        Usr = USR_->FAMILY;
        for (std::size_t r = 1; r <= 8; ++r) UserAccess[r] = USR_->ACCESS[r];
        CurrentSel = readCurrentSel(Usr.view());
        ProcResponse = Response::Completed;
    }

    rt::Queue<NameRow> names_;
    rt::String<20> password_;
};

}  // namespace

void Verify_Password() {
    callProcedure<Login>(Request::None);
}

}  // namespace core
