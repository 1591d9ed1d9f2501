/*
 * Edits one line of a move in the HN, NData and STV buffers and leaves the posting of a save to
 * the engine. The amount and stock rows are worked out before the window opens and again whenever
 * goods are picked; an accepted quantity renews the amount. A save runs the checks, then the
 * engine call for the request, then conclude(), whose answer decides whether the window closes.
 */
#include "stock/moves/move_line_form.h"

#include "core/names/procedure_names.h"
#include "core/data/records.h"
#include "core/framework/procedure_table.h"
#include "platform/text/cp1251.h"
#include "platform/window/binding.h"
#include "platform/window/events.h"
#include "platform/window/message_box.h"
#include "stock/engine/line_amount.h"
#include "stock/engine/move_line_posting.h"
#include "stock/line_form_rows.h"
#include "stock/posting_outcome.h"

namespace stock {

using namespace rt::literals;
using core::HN;
using core::NData;
using core::STV;
namespace Request = core::Request;
namespace Response = core::Response;

MoveLineForm::MoveLineForm() : Procedure(core::Proc::Update_Move_STV_Data, {&HN, &NData, &STV}) {}

void MoveLineForm::layout(rt::Window& w) {
    w.setCaption("Перемещение товара"_cp);
    w.setSize(300, 220);
    goodsNameRow(w, kGoodsPrompt);
    button(kPick, "...", [this] { pickGoods(); });
    quantityRow(w, kQtyPrompt);
    w.prompt(kPricePrompt, "Цена:"_cp);
    w.readOnlyEntry(kPrice, rt::bind(NData->Price), "@n-14.2");
    unitBeside(w, kUnit);
    w.prompt(kSumPrompt, "Стоимость :"_cp);
    w.readOnlyEntry(kSum, rt::bind(sum_), "@n-14.2");

    openStockGroup(w, kRefGroup, kTotalPrompt, stock_);
    reservedRows(w, kReservedPrompt, today_);
    w.prompt(kPackPrompt, "В оптовой упаковке"_cp);
    w.readOnlyEntry(kPack, rt::bind(STV->Kol_O), "@n-10.3");
    w.sameRow();
    w.prompt(kPackUnit, "единиц"_cp);
    w.into(0);

    w.check(kIgnore, "Игнорировать заказы"_cp, rt::bind(ignoreReserv_));
    button(kSave, "Записать"_cp, [this] { save(); }).isDefault = true;  // Enter saves, as in the other line forms
    w.sameRow();
    button(kHelp, "Помощь"_cp, [] {});
    w.sameRow();
    button(kCancel, "Выход"_cp, [this] { finish(Response::Cancelled); });
}

bool MoveLineForm::beforeOpen() {
    ignoreReserv_ = 0;
    if (ProcRequest == Request::Insert) {
        // An insert must start with empty goods, because checksPass() takes STV->ID == 0 to mean
        // that nothing was picked.
        STV.clear();
        NData.clear();
    } else if (STV->ID != NData->ID_Tov) {
        // The goods of the line, when the caller left others in the buffer.
        STV->ID = NData->ID_Tov;
        // Goods that cannot be read leave a cleared record, so the form never shows another item's
        // name and stock.
        if (STV.get("BY_ID") != 0) STV.clear();
    }
    showAmount();
    showStock();
    return true;
}

void MoveLineForm::setup() {
    rt::Window& w = window();
    if (ProcRequest != Request::Insert) {
        w.setEnabled(kGoodsName, false);
        w.setEnabled(kPick, false);
    }
    if (ProcRequest == Request::Delete) {
        for (int n : {kQty, kPrice, kSum}) w.setEnabled(n, false);
        w.setText(kSave, "Удалить"_cp);
    }
}

int MoveLineForm::firstControl() const {
    return ProcRequest == Request::Insert ? kPick : (ProcRequest == Request::Delete ? kSave : kQty);
}

void MoveLineForm::onEvent(const rt::WindowEvent& ev) {
    // When the new amount does not fit, the focus goes back to the entry just accepted.
    if (ev.event == rt::Ev::Accepted && (ev.control == kQty || ev.control == kPrice) && !showAmount())
        window().select(ev.control);
}

// An index into the per-warehouse arrays, valid only after isWarehouse(HN->From) has passed.
std::size_t MoveLineForm::from() const { return static_cast<std::size_t>(HN->From); }

bool MoveLineForm::showAmount() {
    // The assignment runs inside shownAmountsFit, which reports a product too large for sum_. For
    // example, 4 at 12.50 gives 50.00, while 500000 at 9000000 needs 13 digits before the point
    // and sum_ has 11.
    const bool fit = shownAmountsFit([this] { sum_ = NData->Price.value() * NData->Kol.value(); });
    // beforeOpen() also comes through here, when there is no window to redraw yet.
    if (windowIsOpen()) window().display(kSum);
    return fit;
}

// The reference rows of the sending warehouse.
void MoveLineForm::showStock() {
    stock_ = isWarehouse(HN->From) ? STV->Ost[from()].value() : rt::Decimal(0);
    today_.take(*STV, HN->From);
}

// The picker answers through shared state: the goods in STV and the outcome in ResponseCode.
// RequestCode is overwritten here, so the rest of the form tests ProcRequest.
void MoveLineForm::pickGoods() {
    core::RequestCode() = Request::Select;
    core::callNamed(core::Proc::Select_STV_Res);
    if (core::ResponseCode() != Response::Completed) return;  // the line keeps its goods and price
    NData->ID_Tov = STV->ID;
    NData->Price = STV->Price_U.value();
    showStock();
    showAmount();
    window().display();
    window().select(kQty);
}

// The checks of "Записать" before any file work; false: refused with a beep.
bool MoveLineForm::checksPass() {
    // The quantity is tested before the goods, so an insert that lacks both puts the focus on the
    // quantity.
    if (NData->Kol.value().isZero()) {
        rt::beep();
        window().select(kQty);
        return false;
    }
    if (ProcRequest == Request::Insert && STV->ID == 0) {
        rt::beep();
        window().select(kPick);
        return false;
    }
    // A move whose sender is no warehouse has no stock to move.
    if (!isWarehouse(HN->From)) {
        rt::beep();
        return false;
    }
    return true;
}

void MoveLineForm::save() {
    // A delete skips the quantity and goods checks, but it still needs a real sending warehouse to
    // take the stock back.
    if (ProcRequest != Request::Delete && !checksPass()) return;
    if (ProcRequest == Request::Delete && !isWarehouse(HN->From)) {
        rt::beep();
        return;
    }
    const engine::LineInput in{*HN, *NData, *STV};
    const engine::Result r = ProcRequest == Request::Insert   ? engine::addMoveLine(in, ignoreReserv_ != 0)
                             : ProcRequest == Request::Change ? engine::changeMoveLine(in, ignoreReserv_ != 0)
                                                              : engine::deleteMoveLine(in);
    // No response means that the form stays open for correction, as after a reservation refusal.
    if (const auto response = conclude(r)) finish(*response);
}

void MoveLineForm::finish(rt::Long response) {
    ProcResponse = response;
    window().close();
}

}  // namespace stock
