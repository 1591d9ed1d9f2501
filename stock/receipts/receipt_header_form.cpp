/*
 * Edits a receipt header through controls bound directly to the HN buffer, so typed values are in
 * the record before OK is pressed. primeInsert fills a new record, setup attaches the lists and
 * locks controls by right, request and Is_Pay, and onOpened fills the lists or leaves the form. OK
 * and presenting both apply a changed sales-tax choice first, since it can alter the lines and the
 * total that are then saved or posted. Other forms are reached through shared buffers and the
 * thread's request code.
 */
#include "stock/receipts/receipt_header_form.h"

#include "core/data/new_id.h"
#include "core/data/records.h"
#include "core/names/procedure_names.h"
#include "core/names/rights.h"
#include "core/framework/procedure_table.h"
#include "core/login/login_state.h"
#include "core/start_settings.h"
#include "core/thread_choices.h"
#include "platform/datetime/date.h"
#include "platform/profile/profile.h"
#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "platform/window/message_box.h"
#include "stock/engine/waybill_number.h"
#include "stock/engine/waybill_presenting.h"
#include "stock/posting_outcome.h"
#include "stock/engine/line_amount.h"

#include <string>

namespace stock {

using namespace rt::literals;
using core::ACLI;
using core::CLI;
using core::HN;
using core::KAS;
namespace Request = core::Request;
namespace Response = core::Response;

namespace {

// The tax key holds 0 or 1 in the operator's section of the settings file; the payment key is
// handed to the base form.
constexpr std::string_view kTaxKey = "ПРИХОД_НАЛ"_cp;
constexpr std::string_view kPayTypeKey = "ПРИХОД_НАКЛ"_cp;

}  // namespace

void Update_HN() {
    // A sale is no receipt, and a receipt needs its receiving warehouse.
    runWaybillHeader([](rt::Long request) { core::callProcedure<ReceiptHeaderForm>(request); }, HN->To_,
                     "Не выбран склад, на который поступает товар."_cp,
                     "Эта накладная не является накладной поступления."_cp, core::Proc::Browse_InData);
}

// The last argument takes To_Man over from the stored header, so a name written there while the
// lines were edited replaces the one in the buffer.
ReceiptHeaderForm::ReceiptHeaderForm()
    : PartyHeaderForm(core::Proc::Update_HN, kPayTypeKey, core::Proc::Update_InData,
                      [](const core::WaybillHeader& stored) { HN->To_Man = stored.To_Man.view(); }) {}

void ReceiptHeaderForm::layout(rt::Window& w) {
    w.setCaption("Заголовок поступления"_cp);
    w.setSize(460, 340);
    layoutCreated(w, kDatePrompt);

    w.sheet(kSheet);
    openTab(w, kSheet, kHeaderTab, "Заголовок накладной"_cp);
    layoutHeaderTab(w);
    openTab(w, kSheet, kPayTab, "Оплаты"_cp);
    layoutPayTab(w);
    layoutLinesTab(w, kSheet, kLinesTab, kLines);
    layoutButtons(w, kOk);
}

void ReceiptHeaderForm::layoutHeaderTab(rt::Window& w) {
    w.prompt(kNoPrompt, "Накладная "_cp);
    w.sameRow();
    w.prompt(kDateNPrompt, "№:"_cp);
    w.entry(kNo, rt::bind(HN->No), "@n6");
    dittoField(kNo, HN->No);
    w.sameRow();
    w.prompt(kDateNTo, "от"_cp);
    w.entry(kDateN, rt::bind(HN->Date_N), "@d6");
    dittoField(kDateN, HN->Date_N);
    w.prompt(kSupplierPrompt, "Поставщик"_cp);
    // The rows are empty here; the list gets them from suppliers_, attached in setup and filled in
    // onOpened.
    w.dropList(kSuppliers, rt::bind(supplier_), rt::textRows({}), "160L(2)~Подразделение~@s40@"_cp);
    w.sameRow();
    w.button(kPick, {}, "LOOKUP.ICO").tooltip = "Выбрать поставщика из справочника клиентов"_cp;
    w.prompt(kReceiverPrompt, "Получатель"_cp);
    w.readOnlyEntry(kReceiver, rt::bind(receiver_), "@s40");
    w.group(kMore, "Дополнительные сведения:"_cp);
    w.into(kMore);
    w.prompt(kFromManPrompt, "Отпустил:"_cp);
    w.entry(kFromMan, rt::bind(HN->From_Man), "@s40");
    dittoField(kFromMan, HN->From_Man);
    w.prompt(kVisaPrompt, "Разрешил:"_cp);
    w.combo(kVisa, rt::bind(HN->Visa_Man), rt::textRows({}), "@s40");
    dittoField(kVisa, HN->Visa_Man);
    w.prompt(kToManPrompt, "Через кого:"_cp);
    w.entry(kToMan, rt::bind(HN->To_Man), "@s40");
    dittoField(kToMan, HN->To_Man);
    w.into(kHeaderTab);
    w.group(kSupply, "Накладная на поставку"_cp);
    w.into(kSupply);
    w.group(kSums, "Суммы"_cp);
    w.into(kSums);
    w.prompt(kTotalPrompt, "Сумма накладной"_cp);
    w.readOnlyEntry(kTotal, rt::bind(HN->Total), "@n-13.2");
    dittoField(kTotal, HN->Total);
    w.sameRow();
    button(kPresent, "Предъявлено к оплате"_cp, [this] { present(); });
    w.into(kHeaderTab);
    w.prompt(kDopPrompt, "Дополнительные сведения"_cp);
    w.textBox(kDop, rt::bind(HN->Dop_Data), 3);
    dittoField(kDop, HN->Dop_Data);
}

void ReceiptHeaderForm::layoutPayTab(rt::Window& w) {
    layoutPayment(w, kPayTypePrompt);
    w.prompt(kOperatorPrompt, "Оператор:"_cp);
    // The same field as kToMan on the header tab, so an old text read back from this control would
    // replace a name set in code.
    w.entry(kOperator, rt::bind(HN->To_Man), "@s40");
    dittoField(kOperator, HN->To_Man);
}

void ReceiptHeaderForm::primeInsert() {
    HN->ID = core::GetNewID(HN);
    HN->Time = rt::clockTime();
    HN->To_ = core::No_Quelt();
    HN->Date = rt::today();
    HN->To_Man = core::Usr.view();
    HN->Date_N = rt::today();
    // With 7 in the station's series the receipt gets number 7, and the series stands at 8 once it
    // is saved.
    HN->No = engine::takeWaybillNumber();
    HN->Pay_Type = payment_.lastType();
    // An operator with no stored choice starts with the tax on; a nonzero value is reduced to 1,
    // so tax_ can be compared with UseNal.
    tax_ = static_cast<rt::Byte>(rt::getProfileInt(core::kIniFile, core::Usr.clip(), kTaxKey, 1) != 0);
    // The default names a client by its leading number, "300" giving 300. A result of 0 or an
    // unknown client only beeps, and the supplier is then found from the primed HN->From.
    CLI->ID = leadingNumber(core::From_Default.view());
    if (CLI->ID != 0 && CLI.get("BY_ID") == 0) {
        supplier_ = CLI->Name.view();
    } else {
        rt::beep();
    }
    // CLI was only borrowed for the lookup, so the client found is not left behind as if it were a
    // current record.
    CLI.clear();
    ACLI.clear();
}

// The right is applied first and the later steps only take away from OK and presenting. Is_Pay
// comes last, so a presented receipt stays locked even for an operator who holds the receipts
// right.
void ReceiptHeaderForm::setup() {
    rt::Window& w = window();
    bindLines();
    suppliers_.attach(w, kSuppliers);
    managers_.attach(w, kVisa);
    const bool receipts = core::UserAccess[core::Right::Receipts] != 0;
    w.setEnabled(kOk, receipts);
    w.setEnabled(kPresent, receipts);
    showReceiver();
    if (ProcRequest == Request::Insert) {
        // A receipt not yet saved has no stored header to post or to attach lines to.
        w.setEnabled(kPresent, false);
        w.setEnabled(kLinesTab, false);
        alertWarehouseKeys();
    } else {
        for (int n : {kFromMan, kVisa, kToMan}) w.setEnabled(n, false);
        // The stored choice is the starting point: onOk and present compare tax_ with UseNal to
        // see whether the operator changed it.
        tax_ = HN->UseNal;
    }
    // Presenting from a form open for delete would post a receipt about to go.
    if (ProcRequest == Request::Delete) w.setEnabled(kPresent, false);
    payment_.setup();
    if (HN->Is_Pay == 1)
        for (int n : postingControls()) w.setEnabled(n, false);
}

void ReceiptHeaderForm::onOpened() {
    // Stops at the first list that cannot be filled and gives up with Cancelled, rather than let
    // the operator choose from an incomplete form.
    if (!suppliers_.fill(supplier_, HN->From) || !payment_.fill() || !managers_.fill(HN->Visa_Man)) {
        ProcResponse = Response::Cancelled;
        leave();
    }
    window().display();
}

void ReceiptHeaderForm::showReceiver() {
    receiver_ = warehouseName(HN->To_);
    // The text is set in either case; it is drawn only when there is a window to draw in.
    if (windowIsOpen()) window().display(kReceiver);
}

void ReceiptHeaderForm::chooseWarehouse(rt::Long n) {
    HN->To_ = n;
    // primeInsert reads No_Quelt, so the next new receipt on this thread starts with the same
    // receiver.
    core::No_Quelt() = static_cast<rt::Byte>(n);
    showReceiver();
}

void ReceiptHeaderForm::onEvent(const rt::WindowEvent& ev) {
    rt::Window& w = window();
    // Comes before the test for accepted controls, since a warehouse key can be pressed in
    // whatever field has the focus.
    if (warehouseKey(ev)) return;
    if (ev.event != rt::Ev::Accepted || payment_.accepted(ev.control)) return;
    switch (ev.control) {
    case kPick: lookUpParty(suppliers_, supplier_, HN->From); break;
    case kSuppliers:
        // An id of 0 means that no row is chosen, and HN->From keeps its value.
        if (const rt::Long id = suppliers_.chosen()) HN->From = id;
        break;
    case kVisa:
        // setup disables this field on a saved receipt, whose Visa_Man must then stay as stored.
        if (w.enabled(kVisa)) managers_.accepted(HN->Visa_Man);
        break;
    default: break;
    }
}

void ReceiptHeaderForm::applyTax() {
    window().setHourglass(true);
    const bool repriced = takeTaxChoice(kTaxKey);
    window().setHourglass(false);
    // Without a repricing the lines and the total are as shown, so the refresh is spared.
    if (!repriced) return;
    forceRefresh = true;
    RefreshWindow();
}

bool ReceiptHeaderForm::onOk() {
    rt::Window& w = window();
    // A new receipt with UseNal still 0 and a choice of 1 differs here too, which is how the
    // choice gets into the record before it is written.
    if (tax_ != HN->UseNal) applyTax();
    // Presented meanwhile (the repricing found it so): nothing of the form is written.
    if (ProcRequest == Request::Change && HN->Is_Pay == 1) return false;
    HN->To_Man = core::Usr.view();
    // The accept-all pass reads "Оператор:" back into HN:To_Man: it shows the operator first.
    w.display(kOperator);
    // A receipt about to be deleted needs neither a supplier nor a complete payment.
    if (ProcRequest == Request::Delete) return true;
    // A receipt without a supplier would read as a move when opened again.
    if (suppliers_.empty() || suppliers_.chosen() == 0) {
        rt::message("Выберите поставщика."_cp);
        w.select(kSuppliers);
        return false;
    }
    return payment_.complete();
}

void ReceiptHeaderForm::present() {
    rt::Window& w = window();
    if (tax_ != HN->UseNal) applyTax();
    HN->To_Man = core::Usr.view();
    core::WaybillHeader written{};
    const engine::Result out = engine::presentReceipt(*HN, core::Usr.view(), written);
    if (!out.done()) {
        // Called for its message alone: the response it returns is not used, and the form stays
        // open after a refusal.
        conclude(out);
        return;
    }
    *HN = written;
    // The receipt has changed on file, so leaving by "Выход" afterwards answers Completed and not
    // Cancelled.
    written_ = true;
    for (int n : postingControls()) w.setEnabled(n, false);
    w.display();
}

void ReceiptHeaderForm::toCashDesk() {
    KAS.clear();
    // Negative because the money leaves the cash desk: a total of 200.00 is primed as -200.00.
    KAS->Many = -HN->Total.value();
    KAS->ID_IN = HN->From;
    KAS->Family_In = HN->To_Man.view();
    core::RequestCode() = Request::Insert;
    core::callNamed(core::Proc::Update_KAS);
}

}  // namespace stock
