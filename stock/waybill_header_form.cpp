/*
 * Builds the parts common to the waybill header forms and decides whether a request for a header
 * may open one. The user's edits and the stored waybill pass through the one HN buffer, so
 * takeStoredState merges them when the embedded lines list calls back. runWaybillHeader passes
 * moves on, refuses a request without a fitting warehouse, opens the form and offers the lines
 * after a saved insert. Requests and results travel in the thread's request and response codes.
 */
#include "stock/waybill_header_form.h"

#include "core/data/records.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "core/thread_choices.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"
#include "stock/engine/line_amount.h"

namespace stock {

using namespace rt::literals;
using core::HN;
namespace Request = core::Request;
namespace Response = core::Response;

WaybillHeaderForm::WaybillHeaderForm(std::string name, std::vector<core::RecordFile> files, std::string lineForm,
                                     bool netPriceColumn,
                                     std::function<void(const core::WaybillHeader& stored)> takeStored)
    : UpdateForm(std::move(name), HN, std::move(files)),
      lines_(std::move(lineForm), netPriceColumn, [this] { takeStoredState(); }),
      take_(std::move(takeStored)) {
    embed(lines_.list());
    setActionTexts("Создание новой накладной"_cp, "Редактирование заголовка накладной"_cp, "Удаление накладной"_cp);
    setDittoKey(rt::Key::ctrl(rt::Key::Grave));
}

bool WaybillHeaderForm::takeStoredState() {
    // The read overwrites the buffer, so the edits are copied first and put back even when it
    // fails. With From_Man edited and Total stored as 840, the form keeps the new From_Man and
    // shows 840.
    const core::WaybillHeader edited = *HN;
    const bool read = HN.get("BY_ID") == 0;
    const core::WaybillHeader stored = *HN;
    *HN = edited;
    if (!read) return false;
    HN->Is_Pay = stored.Is_Pay;
    HN->Total = stored.Total.value();
    HN->Current = stored.Current.value();
    HN->UseNal = stored.UseNal;
    if (take_) take_(stored);
    // Runs after the stored fields are in the buffer and before the redraw, so the window shows
    // the merged state.
    tookStored(edited);
    if (windowIsOpen()) window().display();
    return true;
}

void WaybillHeaderForm::layoutCreated(rt::Window& w, int first) {
    w.prompt(first, "Дата создания накладной"_cp);
    w.entry(first + 1, rt::bind(HN->Date), "@d6").enabled = false;
    dittoField(first + 1, HN->Date);
    w.sameRow();
    w.prompt(first + 2, "Время создания накладной:"_cp);
    w.entry(first + 3, rt::bind(HN->Time), "@t1").enabled = false;
    dittoField(first + 3, HN->Time);
}

void WaybillHeaderForm::openTab(rt::Window& w, int sheet, int tab, std::string_view caption) {
    w.into(sheet);
    w.tab(tab, caption);
    w.into(tab);
}

void WaybillHeaderForm::layoutLinesTab(rt::Window& w, int sheet, int tab, int list) {
    openTab(w, sheet, tab, "Данные накладной"_cp);
    lines_.layout(w, list);
}

void WaybillHeaderForm::layoutOkExit(rt::Window& w, int ok, int exit) {
    // Leaves the tab filled last, so that the buttons belong to the window and not to that tab.
    w.into(0);
    okButton(ok, "OK");
    w.sameRow();
    cancelButton(exit, "Выход"_cp);
}

void WaybillHeaderForm::bindLines() { bindLocal("BRW6::Sort1:Reset:HN:ID", lines_.resetId); }

void runWaybillHeader(const std::function<void(rt::Long request)>& openForm, rt::Long ownWarehouse,
                      std::string_view noWarehouse, std::string_view notThisKind, std::string_view linesBrowse) {
    const rt::Long request = core::RequestCode();
    // HN must already hold the waybill unless this is an insert. A waybill from 1 to 2 goes on as
    // a move, one from 1 to 400 stays here.
    if (request != Request::Insert && HN->From < 100 && HN->To_ < 100) {
        core::callNamed(core::Proc::Update_Move_STV);
        return;
    }
    const bool refused = request == Request::Insert ? !isWarehouse(core::No_Quelt()) : !isWarehouse(ownWarehouse);
    if (refused) {
        rt::message(request == Request::Insert ? noWarehouse : notThisKind);
        core::ResponseCode() = Response::Cancelled;
        return;
    }
    openForm(request);
    if (request != Request::Insert || core::ResponseCode() != Response::Completed) return;
    if (rt::message("Открыть накладную?"_cp, "Изменение данных накладной"_cp, rt::Icon::Question,
                    rt::Button::Yes | rt::Button::No, rt::Button::Yes) == rt::Button::Yes) {
        // The thread still holds Insert, which the lines browse must not take for its own request.
        core::RequestCode() = Request::None;
        core::callNamed(linesBrowse);
    }
    // The browse may leave another response, but the header was saved, and that is what the caller
    // asks about.
    core::ResponseCode() = Response::Completed;
}

}  // namespace stock
