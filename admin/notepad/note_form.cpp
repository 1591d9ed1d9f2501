/*
 * Edits one note record (MEM) in a window with two tabs, or deletes it with no window. Controls
 * are bound straight to the MEM buffer, except the client: the list holds rows copied from ACLI,
 * and a choice reaches MEM's ID_CLI through onEvent. beforeOpen settles a delete or looks up the
 * note's client, onOpened fills the list, and onOk checks the client before accepting the form.
 */
#include "admin/notepad/note_form.h"

#include "core/data/records/clients.h"
#include "core/data/records/notes.h"
#include "core/framework/file_routines.h"
#include "core/names/messages.h"
#include "core/names/procedure_names.h"
#include "core/standard_message.h"
#include "platform/errors/error_codes.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"
#include "platform/window/queue_rows.h"

namespace admin {

using namespace rt::literals;
using core::ACLI;
using core::CLI;
using core::MEM;
namespace Request = core::Request;

NoteForm::NoteForm() : UpdateForm(core::Proc::Update_Memo, MEM, {&ACLI, &CLI, &MEM}) {
    setActionTexts("Добавление записи к файлу MEM"_cp, "Изменение записи файла MEM"_cp, {});
    useResizer();
    keepDesignedMinimum();
}

void NoteForm::layout(rt::Window& w) {
    w.setCaption("Запись в блокноте"_cp);
    w.sheet(kSheet);
    // into sets the parent of the controls that follow, so the order of these calls decides what
    // lands on which tab.
    w.into(kSheet);
    w.tab(kDetails, "Сведения"_cp);
    w.into(kDetails);
    w.prompt(kDatePrompt, "Дата:"_cp);
    w.entry(kDate, rt::bind(MEM->DATE), "@d6").tooltip = "Дата ремаки"_cp;
    dittoField(kDate, MEM->DATE);
    w.radioGroup(kAction, "Действие"_cp, rt::bind(MEM->ACTION));
    w.into(kAction);
    w.radio(kReceive, "Получить"_cp, "1");
    w.radio(kPay, "Оплатить"_cp, "2");
    w.radio(kOther, "Другое"_cp, "3");
    w.into(kDetails);
    for (int n : {kAction, kReceive, kPay, kOther}) dittoField(n, MEM->ACTION);
    w.prompt(kAmountPrompt, "Сумма"_cp);
    w.entry(kAmount, rt::bind(MEM->MANY), "@n-17.2").tooltip = "Сумма"_cp;
    dittoField(kAmount, MEM->MANY);
    w.prompt(kClientPrompt, "Клиент"_cp);
    // Bound to the name shown and not to the client id, so this binding alone does not change
    // ID_CLI.
    w.dropList(kClient, rt::bind(clientName_), rt::queueRows(clients_, &ClientRow::name, &ClientRow::id),
               "160L(2)@s40@")
        .tooltip = "Наименование подразделения"_cp;
    w.into(kSheet);
    w.tab(kMore, "Дополнительно"_cp);
    w.into(kMore);
    w.textBox(kMemo, rt::Binding::text([] { return std::string(MEM->Memo.view()); },
                                       [](std::string_view s) { MEM->Memo = s; }),
              8);
    w.into(0);
    okButton(kOk, "&OK");
    cancelButton(kCancel, "&Отменить"_cp);
    w.button(kHelp, "Справка"_cp);
}

// A delete asks, deletes and ends without the window.
bool NoteForm::beforeOpen() {
    if (ProcRequest == Request::Delete) {
        // Completed is set only when the user confirms and the delete succeeds; otherwise the
        // response keeps its earlier value.
        if (core::StandardMessage(core::Msg::ConfirmDelete) == rt::Button::Ok && removeNote())
            ProcResponse = core::Response::Completed;
        return false;
    }
    CLI->ID = MEM->ID_CLI;
    // An unknown client leaves a cleared CLI record instead of leftovers from an earlier read.
    if (CLI.get("BY_ID") != 0) CLI.clear();
    return true;
}

// Repeats until the delete succeeds or the user declines another try; true means the note is gone.
bool NoteForm::removeNote() {
    for (;;) {
        if (core::IntegrityDelete(MEM) == 0) return true;
        if (core::StandardMessage(core::Msg::DeleteFailedRetry) != rt::Button::Yes) return false;
    }
}

void NoteForm::onOpened() { fillClients(); }

void NoteForm::fillClients() {
    rt::Window& w = window();
    // Emptied first so that a repeated fill does not double the rows.
    clients_.free();
    clientName_ = "";
    if (ACLI.setOrder("BY_NAME") != 0) {
        core::StandardMessage(core::Msg::ListOpenFailed);
    } else {
        for (;;) {
            const int rc = ACLI.next();
            if (rc == rt::err::RecordNotAvailable) break;
            if (rc != 0) {
                core::StandardMessage(core::Msg::ReadFailed, "ACLI");
                leave();
            }
            clients_.add({ACLI->Name, ACLI->ID});
        }
    }
    // Rows count from 1 and 0 means no match: with ids 205, 117, 310 in name order and ID_CLI 117,
    // row 2 is selected.
    int selected = 0;
    for (std::size_t row = 1; row <= clients_.count(); ++row)
        if (clients_.get(row)->id == MEM->ID_CLI) {
            selected = static_cast<int>(row);
            clientName_ = clients_.get(row)->name;
            break;
        }
    w.setRows(kClient, rt::queueRows(clients_, &ClientRow::name, &ClientRow::id));
    w.setSelected(kClient, selected);
    w.display(kClient);
}

void NoteForm::onEvent(const rt::WindowEvent& ev) {
    if (ev.event != rt::Ev::Accepted || ev.control != kClient) return;
    const int row = window().selected(kClient);
    // With no row selected, or one beyond the list, ID_CLI keeps its value.
    if (row >= 1 && static_cast<std::size_t>(row) <= clients_.count())
        MEM->ID_CLI = clients_.get(static_cast<std::size_t>(row))->id;
}

// A note names a client that exists.
bool NoteForm::onOk() {
    CLI->ID = MEM->ID_CLI;
    // Id 0 is refused without a lookup; otherwise the client is read again, which also catches one
    // removed since the list was filled.
    if (MEM->ID_CLI == 0 || CLI.get("BY_ID") != 0) {
        rt::beep();
        window().select(kOk);
        return false;
    }
    return true;
}

}  // namespace admin
