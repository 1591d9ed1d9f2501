/*
 * Edits the header of a sales waybill directly in the shared HN buffer. primeInsert fills a new
 * waybill, setup decides which controls may be used, and onOpened loads the choice lists. onEvent
 * carries choices into HN, and onOk applies the tax choice and checks buyer and payment before
 * saving. Presenting and the cash desk go through the engine and can write the waybill without OK;
 * they then set written_ and bring the form into line with what was stored.
 */
#include "stock/sales/sale_header_form.h"

#include "core/data/new_id.h"
#include "core/data/records.h"
#include "core/names/procedure_names.h"
#include "core/names/rights.h"
#include "core/login/login_state.h"
#include "core/framework/procedure_table.h"
#include "core/start_settings.h"
#include "core/thread_choices.h"
#include "platform/datetime/date.h"
#include "platform/profile/profile.h"
#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "platform/window/message_box.h"
#include "stock/engine/cash_desk_mark.h"
#include "stock/engine/waybill_number.h"
#include "stock/engine/waybill_presenting.h"
#include "stock/posting_outcome.h"
#include "stock/engine/line_amount.h"

#include <string>

namespace stock {

using namespace rt::literals;
using core::CLI;
using core::HN;
using core::KAS;
namespace Request = core::Request;
namespace Response = core::Response;

namespace {

// primeInsert reads the operator's choice under this key and applyTax passes the same key on, so
// the two must stay the same.
constexpr std::string_view kTaxKey = "РАСХОД_НАЛ"_cp;
constexpr std::string_view kPayTypeKey = "РАСХОД_НАКЛ"_cp;

}  // namespace

void Update_HN_Out() {
    // A receipt is no sale, and a sale needs its sending warehouse.
    runWaybillHeader([](rt::Long request) { core::callProcedure<SaleHeaderForm>(request); }, HN->From,
                     "Не выбран склад, с которого отпускается товар."_cp,
                     "Эта накладная не является накладной продажи."_cp, core::Proc::Browse_OutData);
}

SaleHeaderForm::SaleHeaderForm()
    : PartyHeaderForm(core::Proc::Update_HN_Out, kPayTypeKey, core::Proc::Update_OutData,
                      [](const core::WaybillHeader& stored) { HN->From_Man = stored.From_Man.view(); }) {}

void SaleHeaderForm::layout(rt::Window& w) {
    w.setCaption("Заголовок продажи"_cp);
    w.setSize(460, 330);
    layoutCreated(w, kDatePrompt);

    w.sheet(kSheet);
    openTab(w, kSheet, kHeaderTab, "Заголовок накладной"_cp);
    layoutHeaderTab(w);
    openTab(w, kSheet, kPayTab, "Оплаты "_cp);
    layoutPayTab(w);
    layoutLinesTab(w, kSheet, kLinesTab, kLines);
    layoutButtons(w, kOk);
}

void SaleHeaderForm::layoutHeaderTab(rt::Window& w) {
    w.prompt(kNoPrompt, "Номер накладной"_cp);
    w.entry(kNo, rt::bind(HN->No), "@n6");
    dittoField(kNo, HN->No);
    w.sameRow();
    w.prompt(kDateNPrompt, "от"_cp);
    w.entry(kDateN, rt::bind(HN->Date_N), "@d6");
    dittoField(kDateN, HN->Date_N);
    w.prompt(kWarehousePrompt, "Склад"_cp);
    // Not typed in: the warehouse changes through chooseWarehouse, which keeps HN->From and this
    // text together.
    w.readOnlyEntry(kWarehouse, rt::bind(warehouse_), "@s100");
    w.prompt(kBuyerPrompt, "Покупатель"_cp);
    w.dropList(kBuyers, rt::bind(buyer_), rt::textRows({}), "160L(2)~Подразделение~@s40@"_cp);
    w.sameRow();
    w.button(kLookUp, {}, "LOOKUP.ICO").tooltip = "Выбрать покупателя из справочника клиентов"_cp;
    w.prompt(kFromManPrompt, "Отпустил:"_cp);
    // Read only, because onOk puts the current operator here.
    w.readOnlyEntry(kFromMan, rt::bind(HN->From_Man), "@s40");
    dittoField(kFromMan, HN->From_Man);
    w.prompt(kToManPrompt, "Получил:"_cp);
    w.entry(kToMan, rt::bind(HN->To_Man), "@s40");
    dittoField(kToMan, HN->To_Man);
    w.prompt(kVisaPrompt, "Разрешил"_cp);
    w.combo(kVisa, rt::bind(HN->Visa_Man), rt::textRows({}), "@s40");
    dittoField(kVisa, HN->Visa_Man);
    w.prompt(kDovNoPrompt, "Доверенность "_cp);
    w.entry(kDovNo, rt::bind(HN->Dov_No), "@s6");
    dittoField(kDovNo, HN->Dov_No);
    w.sameRow();
    w.prompt(kDovDatePrompt, "Дата доверенности:"_cp);
    w.entry(kDovDate, rt::bind(HN->Dov_Date), "@d6");
    dittoField(kDovDate, HN->Dov_Date);
    w.group(kSums, "Суммы"_cp);
    w.into(kSums);
    w.prompt(kTotalPrompt, "Сумма накладной"_cp);
    w.readOnlyEntry(kTotal, rt::bind(HN->Total), "@n-13.2");
    dittoField(kTotal, HN->Total);
    w.sameRow();
    button(kPresent, "Предъявить к оплате"_cp, [this] { present(); });
    // Leaves the sums group, so that the fields below lie on the tab itself.
    w.into(kHeaderTab);
    w.prompt(kDopPrompt, "Дополнительные сведения"_cp);
    w.textBox(kDop, rt::bind(HN->Dop_Data), 3);
    dittoField(kDop, HN->Dop_Data);
}

void SaleHeaderForm::layoutPayTab(rt::Window& w) {
    layoutPayment(w, kPayTypePrompt);
    w.prompt(kOperatorPrompt, "Оператор:"_cp);
    w.readOnlyEntry(kOperator, rt::bind(HN->From_Man), "@s40");
}

void SaleHeaderForm::primeInsert() {
    HN->ID = core::GetNewID(HN);
    HN->Time = rt::clockTime();
    HN->From = core::No_Quelt();
    HN->Date = rt::today();
    HN->Date_N = rt::today();
    HN->No = engine::takeWaybillNumber();
    // Without a stored choice the default 1 switches the tax on; any value but 0 becomes 1.
    tax_ = static_cast<rt::Byte>(rt::getProfileInt(core::kIniFile, core::Usr.clip(), kTaxKey, 1) != 0);
    HN->Pay_Type = payment_.lastType();
    // To_Default begins with the client's number, which serves as the key for the read. Number 0
    // or an unknown client gives a beep and an empty CLI, so that no earlier client stays in the
    // buffer.
    CLI->ID = leadingNumber(core::To_Default.view());
    if (CLI->ID != 0 && CLI.get("BY_ID") == 0) {
        buyer_ = CLI->Name.view();
    } else {
        rt::beep();
        CLI.clear();
    }
}

void SaleHeaderForm::setup() {
    rt::Window& w = window();
    bindLines();
    buyers_.attach(w, kBuyers);
    managers_.attach(w, kVisa);
    const bool sales = core::UserAccess[core::Right::Sales] != 0;
    w.setEnabled(kOk, sales);
    // Read-only without the right (a sale opened from the goods card): the switch would reprice
    // and "В кассу" would mark the waybill.
    w.setEnabled(kTax, sales);
    w.setEnabled(kCash, sales);
    // A new waybill keeps the choice primeInsert made; a stored one shows its own.
    if (ProcRequest != Request::Insert) tax_ = HN->UseNal;
    w.setEnabled(kLinesTab, ProcRequest != Request::Insert);
    showWarehouse();
    // Presenting from a form open for delete would post a waybill about to go.
    w.setEnabled(kPresent, ProcRequest == Request::Change && sales && HN->Is_Pay != 1);
    // Has to follow the calls above, which would otherwise enable OK and the tax box again for a
    // presented waybill.
    if (HN->Is_Pay == 1) {
        for (int n : postingControls()) w.setEnabled(n, false);
    }
    payment_.setup();
    if (ProcRequest == Request::Insert)
        alertWarehouseKeys();
}

void SaleHeaderForm::onOpened() {
    // The first list that cannot be filled ends the form as cancelled, and the lists after it are
    // not tried.
    if (!buyers_.fill(buyer_, HN->To_) || !managers_.fill(HN->Visa_Man) || !payment_.fill()) {
        ProcResponse = Response::Cancelled;
        leave();
    }
    window().display();
}

void SaleHeaderForm::showWarehouse() {
    warehouse_ = warehouseName(HN->From);
    // setup calls this too, when the window may not be open yet; then only the text is set.
    if (windowIsOpen()) window().display(kWarehouse);
}

void SaleHeaderForm::chooseWarehouse(rt::Long n) {
    HN->From = n;
    // The thread's warehouse changes along with the waybill, so the next new waybill starts from
    // it as well.
    core::No_Quelt() = static_cast<rt::Byte>(n);
    showWarehouse();
}

void SaleHeaderForm::onEvent(const rt::WindowEvent& ev) {
    rt::Window& w = window();
    if (warehouseKey(ev)) return;
    if (ev.event != rt::Ev::Accepted || payment_.accepted(ev.control)) return;
    switch (ev.control) {
    case kLookUp: lookUpParty(buyers_, buyer_, HN->To_); break;
    case kBuyers:
        // 0 means that no buyer is chosen, and HN->To_ then keeps its value.
        if (const rt::Long id = buyers_.chosen()) HN->To_ = id;
        break;
    case kVisa:
        if (w.enabled(kVisa)) managers_.accepted(HN->Visa_Man);
        break;
    case kTax:
        // While all fields are being accepted together the choice is left to onOk, which calls
        // applyTax itself.
        if (w.inAcceptAll()) break;
        w.setHourglass(true);
        applyTax();
        forceRefresh = true;
        RefreshWindow();
        w.setHourglass(false);
        break;
    default: break;
    }
}

void SaleHeaderForm::applyTax() {
    if (takeTaxChoice(kTaxKey)) window().display();
}

bool SaleHeaderForm::onOk() {
    rt::Window& w = window();
    applyTax();
    // Presented meanwhile (the repricing found it so): nothing of the form is written.
    if (ProcRequest == Request::Change && HN->Is_Pay == 1) return false;
    HN->From_Man = core::Usr.view();
    // Deleting needs neither a buyer nor a payment type, so an incomplete waybill can still be
    // removed.
    if (ProcRequest == Request::Delete) return true;
    // A waybill without a buyer would read as a move when opened again.
    if (buyers_.empty() || buyers_.chosen() == 0) {
        rt::message("Выберите покупателя."_cp);
        w.select(kBuyers);
        return false;
    }
    return payment_.complete();
}

void SaleHeaderForm::present() {
    rt::Window& w = window();
    // A tax choice not yet applied has to reprice the lines first, or the waybill would be posted
    // with a total that does not match it. Answering No below does not take the repricing back.
    if (tax_ != HN->UseNal) applyTax();
    if (rt::message("Предъявить накладную к оплате? возможность изменения данных накладной будет закрыта"_cp,
                    "К оплате?"_cp, rt::Icon::Question, rt::Button::Yes | rt::Button::No) != rt::Button::Yes)
        return;
    // The engine returns the waybill as stored in this copy, and HN takes it over only on success.
    core::WaybillHeader written{};
    const engine::Result out = engine::presentSale(*HN, core::Usr.view(), written);
    if (out.done()) {
        *HN = written;
        written_ = true;
        // The same controls that setup disables for a waybill already presented.
        for (int n : postingControls()) w.setEnabled(n, false);
        w.display();
        return;
    }
    // A refusal by a limit ends the form: nothing of it is saved.
    if (const auto response = conclude(out)) {
        ProcResponse = *response;
        w.close();
    }
}

void SaleHeaderForm::toCashDesk() {
    // Clears what an earlier cash entry left before amount, buyer and receiver are filled in for
    // the new one.
    KAS.clear();
    KAS->Many = HN->Total.value();
    KAS->ID_OUT = HN->To_;
    KAS->Family_Out = HN->To_Man.view();
    KAS->Prov = 2;
    core::RequestCode() = Request::Insert;
    core::callNamed(core::Proc::Update_KAS);
    // A cancelled cash entry marks nothing, and a waybill whose Is_Pay is already set is not
    // marked again.
    if (core::ResponseCode() != Response::Completed || HN->Is_Pay != 0) return;
    // A new waybill has no stored row yet, so the engine is told so, and the method ends before
    // anything is read back.
    const bool stored = ProcRequest != Request::Insert;
    const engine::Result out = engine::markPaidAtCashDesk(*HN, stored);
    if (!out.done()) {
        conclude(out);
        return;
    }
    if (!stored) return;
    written_ = true;
    takeStoredState();
}

}  // namespace stock
