/*
 * Edits one line of a receipt together with the prices of its goods. Quantity and price are bound
 * to NData, while the reference prices, rates, country and customs number are the form's own
 * copies, so the goods record in STV is left alone until posting. An accepted field goes through
 * onEvent, which recomputes the amounts depending on it. Saving runs checksPass and then post,
 * which hands the engine the three buffers and a goods record carrying the form's values; conclude
 * decides whether the form closes.
 */
#include "stock/receipts/receipt_line_form.h"

#include "core/names/procedure_names.h"
#include "core/names/rights.h"
#include "core/data/records.h"
#include "core/framework/kept_buffers.h"
#include "core/login/login_state.h"
#include "core/framework/procedure_table.h"
#include "core/params/parameter_globals.h"
#include "core/start_settings.h"
#include "platform/profile/profile.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "stock/engine/receipt_line_posting.h"
#include "stock/engine/receipt_rules.h"
#include "stock/line_form_rows.h"
#include "stock/posting_outcome.h"

#include <chrono>
#include <string>

namespace stock {

using namespace rt::literals;
namespace Request = core::Request;
namespace Response = core::Response;
using core::HN;
using core::NData;
using core::STP;
using core::STV;
using rt::Decimal;

namespace {

// Kept in the operator's section of the settings file: 1 while the calculator is shown, 0 while it
// is hidden.
constexpr std::string_view kCalcKey = "CalcViewIn";

}  // namespace

// STP is read inside the transaction and by the calculator; it is opened here too rather
// than relied on from the callers.
ReceiptLineForm::ReceiptLineForm()
    : UpdateForm(core::Proc::Update_InData, core::RecordFile(NData), {&core::ACLI, &core::CLI, &HN, &NData, &STV, &STP}) {
    keepCaption();
}

void ReceiptLineForm::layout(rt::Window& w) {
    w.setCaption("Поступление товаров"_cp);
    w.setSize(360, kShortHeight);
    button(kPick, "...", [this] { pickGoods(); });
    w.sameRow();
    w.prompt(kNamePrompt, "Наименование товара:"_cp);
    w.sameRow();
    w.readOnlyEntry(kName, rt::bind(STV->Name), "@s40");
    w.prompt(kQtyPrompt, "Количество"_cp);
    w.entry(kQty, rt::bind(NData->Kol), "@n-11.3");
    unitBeside(w, kUnit);
    w.prompt(kPricePrompt, "Цена"_cp);
    w.entry(kPrice, rt::bind(NData->Price), "@n-14.2");

    w.group(kRefGroup, "Цены справочника"_cp);
    w.into(kRefGroup);
    w.prompt(kBookPrompt, "Учетная:"_cp);
    w.entry(kBook, rt::bind(book_), "@n-13.2");
    w.prompt(kRetailPrompt, "Розничная:"_cp);
    w.entry(kRetail, rt::bind(retail_), "@n-13.2");
    w.prompt(kWholesalePrompt, "Оптовая:"_cp);
    w.entry(kWholesale, rt::bind(wholesale_), "@n-13.2");
    w.prompt(kMaxPrompt, "Mакс. поступления:"_cp);  // the label begins with a Latin M
    w.entry(kMax, rt::bind(max_), "@n-13.2");
    for (std::size_t k = 1; k <= 4; ++k) {
        // A prompt and its entry take two control numbers, hence the step of 2: the third price
        // has offset 4.
        const int offset = 2 * static_cast<int>(k - 1);
        w.prompt(kExtraPrompt + offset, rt::clip(core::ExtraPriceName[k].view()));
        w.entry(kExtra + offset, rt::bind(extra_[k]), "@n-13.2");
    }
    w.into(0);

    w.prompt(kVatPrompt, "Ставка НДС:"_cp);
    w.entry(kVat, rt::bind(vat_), "@n2");
    w.prompt(kTaxPrompt, "Ставка налога с продаж:"_cp);
    w.entry(kTax, rt::bind(tax_), "@n-6.2");
    w.prompt(kCostPrompt, "Стоимость (справочно):"_cp);
    w.readOnlyEntry(kCost, rt::bind(cost_), "@n-14.2");
    w.prompt(kCountryPrompt, "Страна происхождения:"_cp);
    w.entry(kCountry, rt::bind(country_), "@s40");
    w.prompt(kCustomsPrompt, "No гр. таможенной декл.:"_cp);
    w.entry(kCustoms, rt::bind(customs_), "@s40");
    w.check(kDuplicate, "Дублировать в справочнике"_cp, rt::bind(duplicate_));
    okButton(kSave, "Записать"_cp);
    w.sameRow();
    cancelButton(kCancel, "Выход"_cp);
    w.sameRow();
    button(kCalc, ">>>", [this] { toggleCalculator(); }).tooltip = "Расчеты цены"_cp;

    w.group(kCalcGroup, {});
    w.into(kCalcGroup);
    for (std::size_t k = 1; k <= 10; ++k) {
        // Labels and values are two separate runs of ten controls, so both count from 0 while the
        // arrays are used from 1.
        const int n = static_cast<int>(k - 1);
        w.readOnlyEntry(kCalcLabel + n, rt::bind(calcLabel_[k]), "@s10");
        w.sameRow();
        w.readOnlyEntry(kCalcValue + n, rt::bind(calcValue_[k]), "@n-14.2");
    }
    w.into(0);
}

bool ReceiptLineForm::beforeOpen() {
    // A new line has no goods to read yet.
    if (ProcRequest == Request::Insert) return true;
    // The lists leave the line's goods in STV; read them when another record is there.
    if (STV->ID != NData->ID_Tov || STV->ID == 0) {
        STV->ID = NData->ID_Tov;
        // Goods that cannot be found leave an empty buffer, not the data of whatever record was
        // there before.
        if (STV.get("BY_ID") != 0) STV.clear();
    }
    return true;
}

// STV is cleared along with the line so that its ID is 0 until goods are picked; checksPass
// depends on that.
void ReceiptLineForm::primeInsert() {
    STV.clear();
    NData.clear();
}

void ReceiptLineForm::setup() {
    rt::Window& w = window();
    // Only a stored 1 shows the calculator; a missing entry or another value hides it.
    calcShown_ = rt::getProfileInt(core::kIniFile, core::Usr.view(), kCalcKey, 0) == 1 ? 1 : 0;
    showCalculator(calcShown_ != 0);
    if (ProcRequest != Request::Insert) {
        for (int n : {kPick, kName, kDuplicate}) w.setEnabled(n, false);
    }
    if (ProcRequest == Request::Delete) {
        for (int n : {kQty, kPrice, kCost}) w.setEnabled(n, false);
    }
    // Price times quantity can be too large for cost_ even when both fit their own fields, so the
    // product is computed under the guard.
    shownAmountsFit([this] { cost_ = NData->Price.value() * NData->Kol.value(); });
    // A line can be saved only with the receipts right and while its receipt has not been
    // presented.
    w.setEnabled(kSave, core::UserAccess[core::Right::Receipts] != 0 && HN->Is_Pay == 0);
    // Must come before computeCalculator, which works from book_.
    takeGoodsPrices();
    vat_ = STV->NDS;
    tax_ = STV->NNal.value();
    computeCalculator();
    w.display();
}

// The form's copies of the goods' prices, country and customs number.
void ReceiptLineForm::takeGoodsPrices() {
    country_ = STV->Country.view();
    customs_ = STV->NoGTD.view();
    retail_ = STV->Price_R.value();
    wholesale_ = STV->Price_O.value();
    book_ = STV->Price_U.value();
    max_ = STV->Price_M.value();
    for (std::size_t k = 1; k <= 4; ++k) extra_[k] = STV->Price_[k].value();
}

// Row k comes from parameter 3000 + k, so the ten rows use 3001 to 3010. The label is the first
// ten characters of Data and the value is No percent of the book price: with a book price of 200
// and No 15 the row shows 30.
void ReceiptLineForm::computeCalculator() {
    // STP is a shared buffer that the loop overwrites; its record is put back afterwards.
    const core::Parameter saved = *STP;
    for (std::size_t k = 1; k <= 10; ++k) {
        STP->ID = static_cast<rt::Long>(3000 + k);
        if (STP.get("BY_ID") != 0) {
            // Both parts of the row are reset, so nothing remains from an earlier computation.
            calcLabel_[k] = std::string_view{};
            calcValue_[k] = 0;
            continue;
        }
        calcLabel_[k] = STP->Data.view().substr(0, 10);
        calcValue_[k] = book_.value() * Decimal(STP->No) / Decimal(100);
    }
    *STP = saved;
    if (windowIsOpen()) window().display();
}

void ReceiptLineForm::showCalculator(bool shown) {
    rt::Window& w = window();
    w.setSize(w.width(), shown ? kTallHeight : kShortHeight);
    w.setHidden(kCalcGroup, !shown);
}

void ReceiptLineForm::toggleCalculator() {
    calcShown_ = calcShown_ ? 0 : 1;
    showCalculator(calcShown_ != 0);
    window().setText(kCalc, calcShown_ ? "<<<" : ">>>");
    // Stored at once and not on saving, so the next opening follows the last toggle even when this
    // line is cancelled.
    rt::putProfileInt(core::kIniFile, core::Usr.view(), kCalcKey, calcShown_);
}

void ReceiptLineForm::pickGoods() {
    core::RequestCode() = Request::Select;
    core::callNamed(core::Proc::Select_STV);
    if (core::ResponseCode() != Response::Completed) return;  // the line keeps its goods and prices
    takeGoodsPrices();
    window().display();
    window().select(kQty);
}

// Each extra price is its percentage of the book price: 120 percent of 100.00 gives 120.00. Values
// typed into these fields are overwritten.
void ReceiptLineForm::extraPricesFromBook() {
    for (std::size_t k = 1; k <= 4; ++k)
        extra_[k] = Decimal(core::ExtraPricePct[k]) / Decimal(100) * book_.value();
}

void ReceiptLineForm::showCost() {
    cost_ = NData->Price.value() * NData->Kol.value();
    window().display(kCost);
}

void ReceiptLineForm::onEvent(const rt::WindowEvent& ev) {
    if (ev.event != rt::Ev::Accepted) return;
    // The operator has been told by now; the focus goes back to the field whose value made an
    // amount too large.
    if (!shownAmountsFit([&] { accepted(ev.control); })) window().select(ev.control);
}

void ReceiptLineForm::accepted(int control) {
    switch (control) {
    case kQty: showCost(); break;
    case kPrice:
        showCost();
        if (duplicate_) {
            // With duplication on, the entered price also becomes the book price, and the extra
            // prices follow it. This has to precede computeCalculator, which would otherwise use
            // the old book price.
            book_ = NData->Price.value();
            extraPricesFromBook();
        }
        computeCalculator();
        break;
    case kBook:
        // Compared with the price in the goods record, so merely passing through an unchanged
        // field keeps extra prices that do not match their percentages.
        if (book_.value() != STV->Price_U.value()) extraPricesFromBook();
        computeCalculator();
        break;
    default: break;
    }
}

// The checks of "Записать" before the transaction; false: refused (told or beeped).
bool ReceiptLineForm::checksPass() {
    if (!lineMayBePosted(window(), kQty)) return false;
    if (NData->Price.value().isZero()) {
        rt::beep();
        window().select(kPrice);
        return false;
    }
    // Set before posting because the engine is given NData as it stands.
    NData->Price_ = priceWithoutTax(NData->Price.value(), STV->NNal.value(), HN->UseNal == 1);
    // An ID still 0 from primeInsert means that no goods were picked.
    if (ProcRequest == Request::Insert && STV->ID == 0) {
        rt::beep();
        window().select(kPick);
        return false;
    }
    return true;
}

void ReceiptLineForm::save() {
    if (checksPass()) post();
    // The line was not posted and the form stays open, so a pending navigation is dropped.
    if (windowIsOpen() && ProcResponse != Response::Completed) core::NavigationCode() = core::Navigation::None;
}

void ReceiptLineForm::post() {
    if (ProcRequest == Request::Insert && !isWarehouse(HN->To_)) {  // nothing could be posted
        rt::beep();
        return;
    }
    // The lambda bounds the life of kept: after a refusal HN and STV are back as they were before
    // conclude shows its message.
    const engine::Result r = [&] {
        core::KeptBuffers kept{HN, STV};  // a refused posting leaves them as they were
        // A copy, so the engine receives the goods both as they are in STV and as the form wants
        // them.
        core::Goods prices = *STV;
        writeFormPrices(prices);
        const engine::LineInput in{*HN, *NData, *STV};
        // duplicate_ counts only for a new line, as setup disables its check box otherwise. A
        // delete passes no prices, so changes made to them in the form are not handed over.
        engine::Result posted = ProcRequest == Request::Insert   ? engine::addReceiptLine(in, prices, duplicate_ != 0)
                                : ProcRequest == Request::Change ? engine::changeReceiptLine(in, prices)
                                                                 : engine::deleteReceiptLine(in);
        // Done and unchanged both keep what the engine left in the buffers; only a refusal
        // restores them.
        if (!posted.refused()) kept.release();
        return posted;
    }();
    // No response means a refusal that the operator can correct, so the form stays open with its
    // entries.
    if (const auto response = conclude(r)) {
        ProcResponse = *response;
        window().close();
    }
}

// The form's prices, country, customs number and rates into the goods record.
void ReceiptLineForm::writeFormPrices(core::Goods& g) const {
    g.Price_R = retail_.value();
    g.Price_O = wholesale_.value();
    g.Price_U = book_.value();
    for (std::size_t k = 1; k <= 4; ++k) g.Price_[k] = extra_[k].value();
    g.Country = country_.view();
    g.NoGTD = customs_.view();
    g.NDS = vat_;
    g.NNal = tax_.value();
}

}  // namespace stock
