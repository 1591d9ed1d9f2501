/*
 * Creates, changes and deletes internal moves. Update_Move_STV sends a delete request to
 * deleteMove and the others to the form, which adds the move's own fields to WaybillHeaderForm.
 * primeInsert fills a new header, layout binds the controls to HN, and setup shows the warehouses
 * and disables what may not change. The two warehouse lists hold only texts, so onEvent carries
 * their choice into HN, where onOk checks it.
 */
#include "stock/moves/move_header_form.h"

#include "core/data/new_id.h"
#include "core/data/records.h"
#include "core/names/messages.h"
#include "core/names/procedure_names.h"
#include "core/framework/file_routines.h"
#include "core/framework/procedure_table.h"
#include "core/login/login_state.h"
#include "core/standard_message.h"
#include "core/start_settings.h"
#include "core/thread_choices.h"
#include "platform/datetime/date.h"
#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "platform/window/message_box.h"
#include "stock/engine/waybill_number.h"
#include "stock/engine/line_amount.h"

#include <string>
#include <vector>

namespace stock {

using namespace rt::literals;
using core::ACLI;
using core::HN;
using core::NData;
using core::STV;
namespace Request = core::Request;
namespace Response = core::Response;

namespace {

// Stored in each new move's header; this form has no control to change it.
constexpr rt::Byte kMovePayType = 128;

// Row n of the list must be warehouse n: setup and onEvent use the list position as the warehouse
// number.
std::vector<std::string> warehouseNames() {
    std::vector<std::string> names;
    for (std::size_t n = 1; n <= 8; ++n) names.emplace_back(core::Qlt_Name[n].view());
    return names;
}

// The confirmation and the integrity routine's delete, repeated on request.
void deleteMove() {
    // Set first, so that declining the confirmation or the retry leaves the response cancelled.
    core::ResponseCode() = Response::Cancelled;
    if (core::StandardMessage(core::Msg::ConfirmDelete) != rt::Button::Ok) return;
    // Opened only after the confirmation and held over all retries.
    core::FileUse files{HN, NData};
    // Ends when the delete succeeds or the operator declines another try.
    for (;;) {
        if (core::IntegrityDelete(HN) == 0) {
            core::ResponseCode() = Response::Completed;
            return;
        }
        if (core::StandardMessage(core::Msg::DeleteFailedRetry) != rt::Button::Yes) return;
    }
}

}  // namespace

void Update_Move_STV() {
    const rt::Long request = core::RequestCode();
    // A delete needs no form, only its message boxes.
    if (request == Request::Delete) return deleteMove();
    core::callProcedure<MoveHeaderForm>(request);
}

// The sender and the receiver are shown, not typed: the stored ones (the acceptance names the
// receiver) are taken after a line form.
MoveHeaderForm::MoveHeaderForm()
    : WaybillHeaderForm(core::Proc::Update_Move_STV, {&ACLI, &HN, &NData, &STV}, core::Proc::Update_Move_STV_Data, false,
                        [](const core::WaybillHeader& stored) {
                            HN->From_Man = stored.From_Man.view();
                            HN->To_Man = stored.To_Man.view();
                        }) {}

void MoveHeaderForm::layout(rt::Window& w) {
    w.setCaption("Заголовок внутреннего перемещения"_cp);
    w.setSize(440, 300);
    layoutCreated(w, kDatePrompt);

    w.sheet(kSheet);
    openTab(w, kSheet, kHeaderTab, "Заголовок накладной"_cp);
    w.prompt(kNoPrompt, "Накладная "_cp);
    w.sameRow();
    w.prompt(kNoMark, "№:"_cp);
    w.entry(kNo, rt::bind(HN->No), "@n6");
    dittoField(kNo, HN->No);
    w.sameRow();
    w.prompt(kDateNPrompt, "Дата:"_cp);
    w.entry(kDateN, rt::bind(HN->Date_N), "@d6");
    dittoField(kDateN, HN->Date_N);
    w.prompt(kSenderPrompt, "Поставщик"_cp);
    // Shows the name in sender_; the number gets into HN:From through onEvent, and the receiver's
    // list works the same way.
    w.dropList(kSenders, rt::bind(sender_), rt::textRows(warehouseNames()), "100L(2)@s40@");
    w.prompt(kReceiverPrompt, "Получатель"_cp);
    w.dropList(kReceivers, rt::bind(receiver_), rt::textRows(warehouseNames()), "100L(2)@s40@");
    w.prompt(kFromManPrompt, "Отпустил:"_cp);
    w.readOnlyEntry(kFromMan, rt::bind(HN->From_Man), "@s20");
    dittoField(kFromMan, HN->From_Man);
    w.prompt(kToManPrompt, "Получил:"_cp);
    w.readOnlyEntry(kToMan, rt::bind(HN->To_Man), "@s40");
    dittoField(kToMan, HN->To_Man);
    w.prompt(kVisaPrompt, "Разрешил:"_cp);
    w.entry(kVisa, rt::bind(HN->Visa_Man), "@s40");
    dittoField(kVisa, HN->Visa_Man);
    w.group(kSums, "Суммы"_cp);
    w.into(kSums);
    w.prompt(kTotalPrompt, "Сумма накладной"_cp);
    // A typed total that does not fit HN:Total keeps the old one and is refused on accept.
    w.entry(kTotal,
            rt::Binding::number([] { return HN->Total.value(); },
                                [this](const rt::Decimal& v) { totalTooLarge_ = !HN->Total.tryAssign(v); }),
            "@n-13.2");
    dittoField(kTotal, HN->Total);
    w.into(kHeaderTab);
    w.prompt(kDopPrompt, "Дополнительные сведения:"_cp);
    w.textBox(kDop, rt::bind(HN->Dop_Data), 3);
    dittoField(kDop, HN->Dop_Data);
    layoutLinesTab(w, kSheet, kLinesTab, kLines);
    layoutOkExit(w, kOk, kExit);
}

// Sets no receiver, so the operator has to choose one: onOk refuses a zero HN:To_.
void MoveHeaderForm::primeInsert() {
    HN->ID = core::GetNewID(HN);
    HN->Time = rt::clockTime();
    HN->Date = rt::today();
    HN->Date_N = rt::today();
    // The thread's warehouse is the default sender; choosing another in the form changes both.
    HN->From = core::No_Quelt();
    HN->From_Man = core::Usr.view();
    HN->Pay_Type = kMovePayType;
    HN->No = engine::takeWaybillNumber();
}

void MoveHeaderForm::setup() {
    rt::Window& w = window();
    bindLines();
    // The number serves as list position and as index into Qlt_Name, so it must be within 1..8. A
    // sender of 3 selects row 3 and shows the third name.
    if (isWarehouse(HN->From)) {
        w.setSelected(kSenders, static_cast<int>(HN->From));
        sender_ = core::Qlt_Name[static_cast<std::size_t>(HN->From)].view();
    }
    // An existing move keeps its two warehouses, and its receiver is shown as well.
    if (ProcRequest == Request::Change) {
        w.setEnabled(kSenders, false);
        w.setEnabled(kReceivers, false);
        if (isWarehouse(HN->To_)) {
            w.setSelected(kReceivers, static_cast<int>(HN->To_));
            receiver_ = core::Qlt_Name[static_cast<std::size_t>(HN->To_)].view();
        }
    }
    // A new move starts without its lines tab, which is why firstControl gives the number there
    // and the list on a change.
    w.setEnabled(kLinesTab, ProcRequest != Request::Insert);
    // Any nonzero Is_Pay locks the total, and an accepted move has 1.
    if (HN->Is_Pay != 0) w.setEnabled(kTotal, false);
}

void MoveHeaderForm::tookStored(const core::WaybillHeader& before) {
    (void)before;
    // Accepted meanwhile: its total stays as the acceptance left it.
    if (HN->Is_Pay != 0) window().setEnabled(kTotal, false);
}

int MoveHeaderForm::firstControl() const { return ProcRequest == Request::Change ? kLines : kNo; }

void MoveHeaderForm::onEvent(const rt::WindowEvent& ev) {
    rt::Window& w = window();
    if (ev.event != rt::Ev::Accepted) return;
    // A disabled list is ignored, so an event from it cannot alter the warehouses of an existing
    // move.
    if (ev.control == kSenders && w.enabled(kSenders)) {
        const int n = w.selected(kSenders);
        // A position outside 1..8 leaves the earlier sender in place.
        if (isWarehouse(n)) {
            HN->From = n;
            // Keeps the thread's warehouse equal to the sender, as it is when a new move is
            // primed.
            core::No_Quelt() = static_cast<rt::Byte>(n);
        }
    } else if (ev.control == kReceivers && w.enabled(kReceivers)) {
        const int n = w.selected(kReceivers);
        if (isWarehouse(n)) HN->To_ = n;
    } else if (ev.control == kTotal && totalTooLarge_) {
        // Cleared before the message, so one refused entry is told once. HN:Total still holds the
        // old sum, and the redraw puts it back in place of the typed one.
        totalTooLarge_ = false;
        rt::message("Сумма накладной не помещается в поле суммы."_cp, "Ошибка"_cp);
        w.display(kTotal);
        w.select(kTotal);
    }
}

// The missing warehouses are tested before the equal ones: with both at 0 the sender gets the beep
// and the focus, and the message about equality is left for a real pair such as 3 and 3.
bool MoveHeaderForm::onOk() {
    rt::Window& w = window();
    if (HN->From == 0) {
        rt::beep();
        w.select(kSenders);
        return false;
    }
    if (HN->To_ == 0) {
        rt::beep();
        w.select(kReceivers);
        return false;
    }
    if (HN->From == HN->To_) {
        rt::message("Отправитель и получатель не могут быть одинаковы."_cp, "Ошибка"_cp);
        w.select(kReceivers);
        return false;
    }
    return true;
}

}  // namespace stock
