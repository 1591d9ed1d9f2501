/*
 * Lets the current user replace the own password. The record is read twice: once before the window
 * opens, to remember the stored password in read_, and again inside a transaction when OK is
 * pressed, to compare and write. Between the two, the typed text lives in the USR_ buffer itself,
 * so the order of copying and reading in ok and write matters.
 */
#include "admin/users/password_change.h"

#include "core/data/records/users.h"
#include "core/framework/procedure.h"
#include "core/start_settings.h"
#include "core/login/password.h"
#include "core/names/messages.h"
#include "core/names/procedure_names.h"
#include "core/standard_message.h"
#include "platform/store/transaction.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"

namespace admin {

using namespace rt::literals;
using core::USR_;

namespace {

class PasswordChange : public core::Procedure {
public:
    // The class is local to this file, so its test repeats these numbers; change them in both
    // places.
    static constexpr int kPasswordPrompt = 1, kPassword = 2, kRepeatPrompt = 3, kRepeat = 4, kOk = 5, kCancel = 6;

    PasswordChange() : Procedure(core::Proc::Change_Password, {&USR_}) {}

private:
    bool beforeOpen() override {
        USR_->FAMILY = core::Usr;
        if (USR_.get("BY_FAMILY") != 0) {
            rt::message("Внутреняя ошибка. Запустите программу еще раз."_cp);
            return false;
        }
        // Kept in its stored form, to tell later whether someone else has changed it.
        read_ = std::string(USR_->PASSWORD.view());
        return true;
    }

    void layout(rt::Window& w) override {
        w.setCaption("Смена пароля"_cp);
        w.prompt(kPasswordPrompt, "Пароль"_cp);
        // The entry edits the buffer field directly and so starts with the stored value, while the
        // repeat field starts empty. Pressing OK at once therefore normally reports a mismatch.
        rt::Control& password = w.entry(kPassword, rt::bind(USR_->PASSWORD), "@s20");
        password.password = true;
        password.tooltip = "Пароль пользователя"_cp;
        w.prompt(kRepeatPrompt, "Еще раз"_cp);
        w.entry(kRepeat, rt::bind(RepeatPassword), "@s20").password = true;
        button(kOk, "Ок"_cp, [this] { ok(); }).isDefault = true;
        button(kCancel, "Отменить"_cp, [this] { window().close(); });
    }

    void ok() {
        rt::Window& w = window();
        w.update();
        if (USR_->PASSWORD.view() != RepeatPassword.view()) {
            rt::message("Пароли не совпадают."_cp);
            // A mismatch leaves the window open for another try; the outcomes of write below all
            // close it.
            return;
        }
        // Must be copied before write, which reads the record again and overwrites the typed text
        // in the buffer.
        const std::string typed(USR_->PASSWORD.view());
        switch (write(core::passwordToStore(typed, read_))) {
        case Written::Done: rt::message("Пароль успешно изменен."_cp); break;
        case Written::ChangedElsewhere: core::StandardMessage(core::Msg::ChangedElsewhere); break;
        case Written::Failed: rt::message("Внутреняя ошибка. Пароль не изменен."_cp); break;
        }
        w.close();
    }

    enum class Written { Done, ChangedElsewhere, Failed };

    // The stored password only, over the record as it stands now.
    Written write(const std::string& stored) {
        rt::store::Transaction tx({&USR_});
        if (!tx) return Written::Failed;
        USR_->FAMILY = core::Usr;
        // A record deleted since the window opened ends here as a failure.
        if (USR_.get("BY_FAMILY") != 0) return Written::Failed;
        // Compares stored forms, before the new value goes into the buffer; after the assignment
        // the difference could not be seen.
        if (USR_->PASSWORD.view() != read_) return Written::ChangedElsewhere;
        USR_->PASSWORD = stored;
        if (USR_.put() != 0) return Written::Failed;
        // A successful put is not enough: success is reported only once the commit returns 0.
        return tx.commit() == 0 ? Written::Done : Written::Failed;
    }

    void onReturn() override {
        RepeatPassword = "";
        USR_.clear();  // no typed password stays in the buffer
    }

    rt::String<20> RepeatPassword;
    std::string read_;
};

}  // namespace

void Change_Password() {
    core::callProcedure<PasswordChange>(core::Request::None);
}

}  // namespace admin
