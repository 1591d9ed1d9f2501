/*
 * Takes a sale line from the goods picker or the stored record to the posting, working directly in
 * the HN, NData and STV buffers. NData->Price_ holds the price without tax and NData->Price the
 * taxed one; an accepted price and the picker set both, and showAmounts() derives the two amounts
 * from them. save() passes through checksPass() first and then gives the three buffers to the
 * posting engine, whose result decides whether the form ends. The caller must have the waybill in
 * HN beforehand, as its warehouse, tax flag and payment state steer the form throughout.
 */
#include "stock/sales/sale_line_form.h"

#include "core/names/procedure_names.h"
#include "core/names/rights.h"
#include "core/data/records.h"
#include "core/login/login_state.h"
#include "core/framework/procedure_table.h"
#include "core/names/warehouses.h"
#include "core/thread_choices.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "platform/window/message_box.h"
#include "stock/engine/sale_line_posting.h"
#include "stock/engine/sale_rules.h"
#include "stock/line_form_rows.h"
#include "stock/posting_outcome.h"

namespace stock {

using namespace rt::literals;
using core::ASTV;
using core::HN;
using core::NData;
using core::STV;
using rt::Decimal;
namespace Request = core::Request;
namespace Response = core::Response;

void Update_OutData() {
    const rt::Long request = core::RequestCode();
    // Warehouse 1 to 3 is a move, warehouse 2 to client 100 a sale. The test reads HN as the
    // caller left it.
    if (request != Request::Insert && HN->From <= core::WarehouseCount && HN->To_ <= core::WarehouseCount) {
        core::callNamed(core::Proc::Update_Move_STV_Data);
        return;
    }
    core::callProcedure<SaleLineForm>(request);
}

// STP is read inside the transaction; it is opened here too, since not every caller has it.
SaleLineForm::SaleLineForm()
    : UpdateForm(core::Proc::Update_OutData, core::RecordFile(NData),
                 {&core::AHN, &core::CLI, &HN, &NData, &STV, &ASTV, &core::STP}) {
    keepCaption();
    keepNoPosition();
}

void SaleLineForm::layout(rt::Window& w) {
    w.setCaption("Регистрация продажи товаров"_cp);
    w.setSize(300, 230);
    goodsNameRow(w, kGoodsPrompt);
    button(kPick, "...", [this] { pickGoods(); });
    quantityRow(w, kQtyPrompt);
    w.prompt(kPricePrompt, "Цена:"_cp);
    // Bound to price_ and not to the record, since the tax check can put the taxed price in this
    // entry.
    w.entry(kPrice, rt::bind(price_), "@n-18.2");
    unitBeside(w, kUnit);
    w.check(kTax, "плюс 5% налог"_cp, rt::bind(plusTax_));
    w.prompt(kNetPrompt, "Стоимость б/н:"_cp);
    w.readOnlyEntry(kNet, rt::bind(netSum_), "@n-14.2");
    w.prompt(kSumPrompt, "Стоимость :"_cp);
    w.readOnlyEntry(kSum, rt::bind(sum_), "@n-18.2");

    openStockGroup(w, kRefGroup, kTotalPrompt, stock_);
    unitBeside(w, kStockUnit);
    w.prompt(kPackPrompt, "В оптовой упаковке"_cp);
    w.readOnlyEntry(kPack, rt::bind(STV->Kol_O), "@n-10.3");
    unitBeside(w, kPackUnit);
    reservedRows(w, kReservedPrompt, today_);
    w.into(0);

    w.check(kIgnore, "Игнорировать заказы"_cp, rt::bind(ignoreReserv_));
    okButton(kSave, "Записать"_cp);
    w.sameRow();
    w.button(kHelp, "Помощь"_cp);
    w.sameRow();
    cancelButton(kCancel, "Выход"_cp);
}

bool SaleLineForm::beforeOpen() {
    if (ProcRequest == Request::Insert) return true;
    STV->ID = NData->ID_Tov;
    // Goods that cannot be read leave an empty buffer, which checksPass() refuses to save.
    if (STV.get("BY_ID") != 0) STV.clear();
    price_ = NData->Price_.value();
    // Taken before the quantity can be edited; stockAllows() needs it for a change.
    opening_ = NData->Kol.value();
    showAmounts();
    showStock();
    return true;
}

void SaleLineForm::primeInsert() {
    // clear() wipes the waybill's ID along with the rest of the line, so it is carried across.
    const rt::Long waybill = NData->ID_HN;
    STV.clear();
    NData.clear();
    NData->ID_HN = waybill;
    price_ = 0;
    opening_ = 0;
    netSum_ = 0;
    sum_ = 0;
    showStock();
}

void SaleLineForm::setup() {
    rt::Window& w = window();
    if (ProcRequest != Request::Insert) {
        w.setEnabled(kGoodsName, false);
        w.setEnabled(kPick, false);
    }
    w.setEnabled(kSave, core::UserAccess[core::Right::Sales] != 0);
    if (ProcRequest == Request::Delete) {
        for (int n : {kQty, kPrice, kPick, kGoodsName, kNet}) w.setEnabled(n, false);
    }
    // Comes after the test of the sales right and can only disable, so neither condition undoes
    // the other.
    if (HN->Is_Pay != 0) w.setEnabled(kSave, false);
}

void SaleLineForm::onEvent(const rt::WindowEvent& ev) {
    if (ev.event != rt::Ev::Accepted) return;
    switch (ev.control) {
    case kQty:
        if (!showAmounts()) window().select(kQty);
        break;
    case kPrice:
        // Stores both prices before the amounts are worked out from them: 100 at 5% with UseNal 1
        // gives Price_ 100 and Price 105. If a price does not fit, the amounts are skipped and the
        // focus returns.
        if (!shownAmountsFit([&] {
                NData->Price = taxedPrice(price_.value(), STV->NNal.value(), HN->UseNal == 1);
                NData->Price_ = price_.value();
            }) ||
            !showAmounts())
            window().select(kPrice);
        break;
    case kTax:
        price_ = plusTax_ ? NData->Price.value() : NData->Price_.value();
        window().display(kPrice);
        break;
    default: break;
    }
}

int SaleLineForm::warehouse() const { return static_cast<int>(HN->From); }

bool SaleLineForm::showAmounts() {
    const bool fit = shownAmountsFit([this] {
        netSum_ = NData->Price_.value() * NData->Kol.value();
        sum_ = NData->Price.value() * NData->Kol.value();
    });
    // beforeOpen() also comes here, when there is no window to draw on yet.
    if (windowIsOpen()) {
        window().display(kNet);
        window().display(kSum);
    }
    return fit;
}

// The reference rows of the waybill's warehouse (nothing for a party that is no warehouse).
void SaleLineForm::showStock() { today_.take(*STV, warehouse()); }

void SaleLineForm::pickGoods() {
    STV->Name = ASTV->Name.view();
    core::RequestCode() = Request::Select;
    core::callNamed(core::Proc::Select_STV_Out);
    if (core::ResponseCode() != Response::Completed) return;  // the line keeps its goods and price
    NData->ID_Tov = STV->ID;
    // A price number without a column leaves price_ as it was.
    if (const auto p = priceOfColumn(*STV, core::PriceNo())) price_ = *p;
    NData->Price_ = price_.value();
    NData->Price = taxedPrice(price_.value(), STV->NNal.value(), HN->UseNal == 1);
    const rt::Long w = core::No_Quelt();
    // The bounds keep the index to the rows 1 to 9; another warehouse number shows 0.
    stock_ = (w >= 1 && w <= 9) ? STV->Ost[static_cast<std::size_t>(w)].value() : Decimal(0);
    showStock();
    showAmounts();
    window().display();
    window().select(kQty);
}

// The checks of "Записать" before the transaction; false: refused (told or beeped).
bool SaleLineForm::checksPass() {
    if (STV->ID == 0 || rt::isBlank(STV->Name.view())) return false;
    if (!lineMayBePosted(window(), kQty)) return false;
    if (ProcRequest == Request::Delete) return true;
    const int w = warehouse();
    // The line's opening quantity has already left the stock, so a change may use it again: with 3
    // free and 5 on the line, 8 passes. The range of w is tested first, as a client's ID must not
    // reach the stock lookup.
    const Decimal before = ProcRequest == Request::Change ? opening_.value() : Decimal(0);
    if (w < 1 || w > 8 || !stockAllows(*STV, w, NData->Kol.value(), before, ignoreReserv_ != 0)) {
        rt::beep();
        window().select(kQty);
        return false;
    }
    return true;
}

void SaleLineForm::save() {
    if (!checksPass()) {
        core::NavigationCode() = core::Navigation::None;
        return;
    }
    const engine::LineInput in{*HN, *NData, *STV};
    const engine::Result r = ProcRequest == Request::Insert   ? engine::addSaleLine(in, ignoreReserv_ != 0)
                             : ProcRequest == Request::Change ? engine::changeSaleLine(in)
                                                              : engine::deleteSaleLine(in);
    // No response means the form stays open for a correction, as when an amount overflows.
    if (const auto response = conclude(r)) finish(*response);
    if (windowIsOpen() && ProcResponse != Response::Completed) core::NavigationCode() = core::Navigation::None;
}

void SaleLineForm::finish(rt::Long response) {
    ProcResponse = response;
    window().close();
}

}  // namespace stock
