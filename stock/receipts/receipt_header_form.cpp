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
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "platform/window/message_box.h"
#include "stock/engine/waybill_number.h"
#include "stock/engine/waybill_presenting.h"
#include "stock/engine/waybill_repricing.h"
#include "stock/posting_outcome.h"
#include "stock/engine/line_amount.h"

#include <charconv>
#include <string>

namespace stock {

using namespace rt::literals;
using core::ACLI;
using core::CLI;
using core::HN;
using core::KAS;
using core::MN;
using core::NData;
using core::STP;
using core::STV;
namespace Request = core::Request;
namespace Response = core::Response;

namespace {

constexpr std::string_view kTaxKey = "ПРИХОД_НАЛ"_cp;
constexpr std::string_view kPayTypeKey = "ПРИХОД_НАКЛ"_cp;

std::string warehouseName(rt::Long n) {
    return isWarehouse(n) ? std::string(core::Qlt_Name[static_cast<std::size_t>(n)].view()) : std::string();
}

rt::Long number(std::string_view text) {
    const std::string_view t = rt::clip(text);
    rt::Long v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

}  // namespace

void Update_HN() {
    const rt::Long request = core::RequestCode();
    if (request != Request::Insert && HN->From < 100 && HN->To_ < 100) {
        core::callNamed(core::Proc::Update_Move_STV);
        return;
    }
    // A sale is no receipt, and a receipt needs its receiving warehouse.
    const bool refused = request == Request::Insert ? !isWarehouse(core::No_Quelt()) : !isWarehouse(HN->To_);
    if (refused) {
        rt::message(request == Request::Insert ? "Не выбран склад, на который поступает товар."_cp
                                               : "Эта накладная не является накладной поступления."_cp);
        core::ResponseCode() = Response::Cancelled;
        return;
    }
    core::callProcedure<ReceiptHeaderForm>(request);
    if (request != Request::Insert || core::ResponseCode() != Response::Completed) return;
    if (rt::message("Открыть накладную?"_cp, "Изменение данных накладной"_cp, rt::Icon::Question,
                    rt::Button::Yes | rt::Button::No, rt::Button::Yes) == rt::Button::Yes) {
        core::RequestCode() = Request::None;
        core::callNamed(core::Proc::Browse_InData);
    }
    core::ResponseCode() = Response::Completed;
}

ReceiptHeaderForm::ReceiptHeaderForm()
    : UpdateForm(core::Proc::Update_HN, HN, {&ACLI, &CLI, &HN, &KAS, &MN, &NData, &STP, &STV}),
      payment_(kPayTypeKey),
      lines_(core::Proc::Update_InData, true, [](const core::WaybillHeader& stored) { HN->To_Man = stored.To_Man.view(); }) {
    embed(lines_.list());
    setActionTexts("Создание новой накладной"_cp, "Редактирование заголовка накладной"_cp, "Удаление накладной"_cp);
    setDittoKey(rt::Key::ctrl(rt::Key::Grave));
}

void ReceiptHeaderForm::layout(rt::Window& w) {
    w.setCaption("Заголовок поступления"_cp);
    w.setSize(460, 340);
    w.prompt(kDatePrompt, "Дата создания накладной"_cp);
    w.entry(kDate, rt::bind(HN->Date), "@d6").enabled = false;
    dittoField(kDate, HN->Date);
    w.sameRow();
    w.prompt(kTimePrompt, "Время создания накладной:"_cp);
    w.entry(kTime, rt::bind(HN->Time), "@t1").enabled = false;
    dittoField(kTime, HN->Time);

    w.sheet(kSheet);
    w.into(kSheet);
    w.tab(kHeaderTab, "Заголовок накладной"_cp);
    w.into(kHeaderTab);
    layoutHeaderTab(w);
    w.into(kSheet);
    w.tab(kPayTab, "Оплаты"_cp);
    w.into(kPayTab);
    layoutPayTab(w);
    w.into(kSheet);
    w.tab(kLinesTab, "Данные накладной"_cp);
    w.into(kLinesTab);
    lines_.layout(w, kLines);

    w.into(0);
    okButton(kOk, "OK");
    w.sameRow();
    cancelButton(kExit, "Выход"_cp);
    w.sameRow();
    button(kCash, "В кассу"_cp, [this] { toCashDesk(); });
    w.sameRow();
    w.button(kHelp, "Помощь"_cp);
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
    w.dropList(kSuppliers, rt::bind(supplier_), rt::textRows({}), "160L(2)~Подразделение~@s40@");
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
    payment_.layout(w, kPayTypePrompt);
    dittoField(kDueDate, HN->Date_Pay);
    w.prompt(kChNoPrompt, "Номер счета:"_cp);
    w.entry(kChNo, rt::bind(HN->N_Ch), "@n6");
    dittoField(kChNo, HN->N_Ch);
    w.prompt(kChDatePrompt, "Дата выписки счета:"_cp);
    w.entry(kChDate, rt::bind(HN->D_Ch), "@d6");
    dittoField(kChDate, HN->D_Ch);
    w.check(kTax, "5% налог"_cp, rt::bind(tax_));
    w.prompt(kOperatorPrompt, "Оператор:"_cp);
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
    HN->No = engine::takeWaybillNumber();
    HN->Pay_Type = payment_.lastType();
    tax_ = static_cast<rt::Byte>(rt::getProfileInt(core::kIniFile, core::Usr.clip(), kTaxKey, 1) != 0);
    CLI->ID = number(core::From_Default.view());
    if (CLI->ID != 0 && CLI.get("BY_ID") == 0) {
        supplier_ = CLI->Name.view();
    } else {
        rt::beep();
    }
    CLI.clear();
    ACLI.clear();
}

void ReceiptHeaderForm::setup() {
    rt::Window& w = window();
    bindLocal("BRW6::Sort1:Reset:HN:ID", lines_.resetId);
    suppliers_.attach(w, kSuppliers);
    managers_.attach(w, kVisa);
    const bool receipts = core::UserAccess[core::Right::Receipts] != 0;
    w.setEnabled(kOk, receipts);
    w.setEnabled(kPresent, receipts);
    showReceiver();
    if (ProcRequest == Request::Insert) {
        w.setEnabled(kPresent, false);
        w.setEnabled(kLinesTab, false);
        for (char c = '1'; c <= '8'; ++c) w.alert(0, rt::Key::alt(c));
    } else {
        for (int n : {kFromMan, kVisa, kToMan}) w.setEnabled(n, false);
        tax_ = HN->UseNal;
    }
    // Presenting from a form open for delete would post a receipt about to go.
    if (ProcRequest == Request::Delete) w.setEnabled(kPresent, false);
    payment_.setup();
    if (HN->Is_Pay == 1)
        for (int n : {kOk, kPresent, kSuppliers, kPick}) w.setEnabled(n, false);
}

void ReceiptHeaderForm::onOpened() {
    if (!suppliers_.fill(supplier_, HN->From) || !payment_.fill() || !managers_.fill(HN->Visa_Man)) {
        ProcResponse = Response::Cancelled;
        leave();
    }
    window().display();
}

void ReceiptHeaderForm::showReceiver() {
    receiver_ = warehouseName(HN->To_);
    if (windowIsOpen()) window().display(kReceiver);
}

void ReceiptHeaderForm::chooseWarehouse(rt::Long n) {
    HN->To_ = n;
    core::No_Quelt() = static_cast<rt::Byte>(n);
    showReceiver();
}

void ReceiptHeaderForm::pickSupplier() {
    core::RequestCode() = Request::Select;
    core::callNamed(core::Proc::Browse_CLI);
    if (core::ResponseCode() != Response::Completed) return;
    supplier_ = CLI->Name.view();
    HN->From = CLI->ID;
    if (!suppliers_.fill(supplier_, HN->From)) {
        ProcResponse = Response::Cancelled;
        leave();
    }
    window().display();
}

void ReceiptHeaderForm::onEvent(const rt::WindowEvent& ev) {
    rt::Window& w = window();
    if (ev.event == rt::Ev::AlertKey && ev.control == 0 && ProcRequest == Request::Insert) {
        if ((ev.key & rt::Key::Modifiers) == rt::Key::Alt) {
            const int c = ev.key & 0xFF;
            if (c >= '1' && c <= '8') chooseWarehouse(c - '0');
        }
        return;
    }
    if (ev.event != rt::Ev::Accepted || payment_.accepted(ev.control)) return;
    switch (ev.control) {
    case kPick: pickSupplier(); break;
    case kSuppliers:
        if (const rt::Long id = suppliers_.chosen()) HN->From = id;
        break;
    case kVisa:
        if (w.enabled(kVisa)) managers_.accepted(HN->Visa_Man);
        break;
    default: break;
    }
}

void ReceiptHeaderForm::applyTax() {
    rt::putProfileInt(core::kIniFile, core::Usr.clip(), kTaxKey, tax_);
    if (ProcRequest == Request::Insert) {
        HN->UseNal = tax_;
        return;
    }
    if (tax_ == HN->UseNal) return;
    window().setHourglass(true);
    engine::RepricedTotals totals;
    const engine::Result out = engine::repriceWaybill(HN->ID, tax_ != 0, totals);
    window().setHourglass(false);
    if (!out.done()) {
        conclude(out);
        return;
    }
    HN->UseNal = tax_;
    HN->Total = totals.total;
    HN->Current = totals.current;
    forceRefresh = true;
    RefreshWindow();
}

bool ReceiptHeaderForm::onOk() {
    rt::Window& w = window();
    if (tax_ != HN->UseNal) applyTax();
    HN->To_Man = core::Usr.view();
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
        conclude(out);
        return;
    }
    *HN = written;
    written_ = true;
    for (int n : {kOk, kPresent, kSuppliers, kPick}) w.setEnabled(n, false);
    w.display();
}

void ReceiptHeaderForm::toCashDesk() {
    KAS.clear();
    KAS->Many = -HN->Total.value();
    KAS->ID_IN = HN->From;
    KAS->Family_In = HN->To_Man.view();
    core::RequestCode() = Request::Insert;
    core::callNamed(core::Proc::Update_KAS);
}

void ReceiptHeaderForm::onReturn() {
    if (written_ && ProcResponse != Response::Completed) ProcResponse = Response::Completed;
}

}  // namespace stock
