#include "stock/receipts/receipt_line_form.h"

#include "core/data/new_id.h"
#include "core/data/records.h"
#include "core/framework/lock_in_order.h"
#include "core/login/login_state.h"
#include "core/framework/procedure_table.h"
#include "core/params/parameter_globals.h"
#include "core/start_settings.h"
#include "platform/errors/error_state.h"
#include "platform/profile/profile.h"
#include "platform/store/transaction.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "stock/receipts/receipt_rules.h"

#include <chrono>
#include <string>

namespace stock {

using namespace rt::literals;
using core::ACLI;
using core::CLI;
using core::HN;
using core::NData;
using core::STP;
using core::STV;
using rt::Decimal;
namespace Request = core::Request;
namespace Response = core::Response;

namespace {

constexpr std::string_view kUpdateCaption = "Обновление данных"_cp;
constexpr std::string_view kCalcKey = "CalcViewIn";

std::string cut32(std::string s) {
    if (s.size() > 32) s.resize(32);
    return s;
}

std::string trimmedRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::size_t at(rt::Long n) { return static_cast<std::size_t>(n); }

}  // namespace

// STP is read inside the transaction and by the calculator; it is opened here too rather
// than relied on from the callers.
ReceiptLineForm::ReceiptLineForm()
    : UpdateForm("Update:InData", core::RecordFile(NData), {&ACLI, &CLI, &HN, &NData, &STV, &STP}) {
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
    w.sameRow();
    w.readOnlyEntry(kUnit, rt::bind(STV->Ed_R), "@s6");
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
        const int n = static_cast<int>(k - 1);
        w.readOnlyEntry(kCalcLabel + n, rt::bind(calcLabel_[k]), "@s10");
        w.sameRow();
        w.readOnlyEntry(kCalcValue + n, rt::bind(calcValue_[k]), "@n-14.2");
    }
    w.into(0);
}

bool ReceiptLineForm::beforeOpen() {
    if (ProcRequest == Request::Insert) return true;
    // The lists leave the line's goods in STV; read them when another record is there.
    if (STV->ID != NData->ID_Tov || STV->ID == 0) {
        STV->ID = NData->ID_Tov;
        if (STV.get("BY_ID") != 0) STV.clear();
    }
    return true;
}

void ReceiptLineForm::primeInsert() {
    STV.clear();
    NData.clear();
}

void ReceiptLineForm::setup() {
    rt::Window& w = window();
    calcShown_ = rt::getProfileInt(core::kIniFile, core::Usr.view(), kCalcKey, 0) == 1 ? 1 : 0;
    showCalculator(calcShown_ != 0);
    if (ProcRequest != Request::Insert) {
        for (int n : {kPick, kName, kDuplicate}) w.setEnabled(n, false);
    }
    if (ProcRequest == Request::Delete) {
        for (int n : {kQty, kPrice, kCost}) w.setEnabled(n, false);
    }
    cost_ = NData->Price.value() * NData->Kol.value();
    w.setEnabled(kSave, core::UserAccess[2] != 0 && HN->Is_Pay == 0);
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

void ReceiptLineForm::computeCalculator() {
    const core::Parameter saved = *STP;
    for (std::size_t k = 1; k <= 10; ++k) {
        STP->ID = static_cast<rt::Long>(3000 + k);
        if (STP.get("BY_ID") != 0) {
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
    rt::putProfileInt(core::kIniFile, core::Usr.view(), kCalcKey, calcShown_);
}

void ReceiptLineForm::pickGoods() {
    core::RequestCode() = Request::Select;
    core::callNamed("Select:STV");
    takeGoodsPrices();
    window().display();
    window().select(kQty);
}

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
    switch (ev.control) {
    case kQty: showCost(); break;
    case kPrice:
        showCost();
        if (duplicate_) {
            book_ = NData->Price.value();
            extraPricesFromBook();
        }
        computeCalculator();
        break;
    case kBook:
        if (book_.value() != STV->Price_U.value()) extraPricesFromBook();
        computeCalculator();
        break;
    default: break;
    }
}

// The checks of "Записать" before the transaction; false: refused (told or beeped).
bool ReceiptLineForm::checksPass() {
    if (HN->Is_Pay == 1) {
        rt::message("Накладная предъявленая к оплате. Изменение данных запрещено!"_cp);
        return false;
    }
    if (NData->Kol.value().isZero()) {
        rt::beep();
        window().select(kQty);
        return false;
    }
    if (NData->Price.value().isZero()) {
        rt::beep();
        window().select(kPrice);
        return false;
    }
    NData->Price_ = priceWithoutTax(NData->Price.value(), STV->NNal.value(), HN->UseNal == 1);
    if (ProcRequest == Request::Insert && STV->ID == 0) {
        rt::beep();
        window().select(kPick);
        return false;
    }
    return true;
}

void ReceiptLineForm::save() {
    if (checksPass()) {
        headerBefore_ = *HN;
        goodsBefore_ = *STV;
        switch (ProcRequest) {
        case Request::Insert: saveInsert(); break;
        case Request::Change: saveChange(); break;
        case Request::Delete: saveDelete(); break;
        default: break;
        }
    }
    if (windowIsOpen() && ProcResponse != Response::Completed) core::NavigationCode() = core::Navigation::None;
}

void ReceiptLineForm::writeFormPrices(core::Goods& g, bool withRates) const {
    g.Price_R = retail_.value();
    g.Price_O = wholesale_.value();
    g.Price_U = book_.value();
    for (std::size_t k = 1; k <= 4; ++k) g.Price_[k] = extra_[k].value();
    g.Country = country_.view();
    g.NoGTD = customs_.view();
    if (withRates) {
        g.NDS = vat_;
        g.NNal = tax_.value();
    }
}

bool ReceiptLineForm::begin() {
    if (rt::store::begin({&CLI, &HN, &STV, &NData}, std::chrono::seconds(2)) == 0) return true;
    if (rt::store::inTransaction()) rt::store::rollback();
    rt::message("Не могу начать транзакцию"_cp, kUpdateCaption, rt::Icon::Stop);
    return false;
}

bool ReceiptLineForm::lockAll(const std::vector<rt::FileBase*>& files) {
    if (core::lockInOrder(files)) return true;
    rt::store::rollback();
    rt::message("Не могу захватить файлы"_cp, kUpdateCaption, rt::Icon::Stop);
    return false;
}

void ReceiptLineForm::abandon(std::string_view text, std::string_view caption, rt::Icon icon) {
    rt::store::rollback();
    *HN = headerBefore_;
    *STV = goodsBefore_;
    rt::message(text, caption, icon);
}

void ReceiptLineForm::fail(std::string_view text) {
    const std::string error = rt::errorText();
    abandon(trimmedRight(std::string("Ошибка обновления записи "_cp) + std::string(text) + " " + error));
    finish(Response::Cancelled);
}

void ReceiptLineForm::finish(rt::Long response) {
    ProcResponse = response;
    window().close();
}

void ReceiptLineForm::saveInsert() {
    const Decimal kol = NData->Kol.value(), price = NData->Price.value(), price_ = NData->Price_.value();
    const std::size_t to = at(HN->To_);
    if (to < 1 || to > 8) {  // no receiving warehouse: nothing could be posted
        rt::beep();
        return;
    }
    if (!begin()) return;
    if (!lockAll({&CLI, &HN, &STV})) return;
    const Decimal cost = lineCost(kol, price);
    if (duplicate_) {
        STV->ID = core::GetNewID(STV);
        for (std::size_t n = 1; n <= 8; ++n) STV->Ost[n] = 0;
        for (std::size_t n = 1; n <= 9; ++n) STV->Reserv[n] = 0;  // a new record has no orders
        STV->Ost[9] = kol;
        STV->Ost[to] = kol;
        STV->Price_M = price;
        writeFormPrices(*STV, false);
        if (STV.add() != 0) {
            const std::string error = rt::errorText();
            return abandon(std::string("Ошибка записи в файл  STV"_cp) + cut32(error));
        }
    } else {
        // The stock as stored now, not as the picker read it.
        if (STV.get("BY_ID") != 0) {
            const std::string error = rt::errorText();
            return abandon(std::string("Ошибка записи в файл  STV"_cp) + cut32(error));
        }
        STV->Ost[9] = STV->Ost[9].value() + kol;
        STV->Ost[to] = STV->Ost[to].value() + kol;
        if (const auto refusal = applyMaxPrice(*STV, price)) {
            abandon(*refusal);
            return finish(Response::Cancelled);
        }
        writeFormPrices(*STV, false);
        if (STV.put() != 0) {
            const std::string error = rt::errorText();
            return abandon(std::string("Ошибка записи в файл  STV"_cp) + cut32(error));
        }
    }
    NData->ID = core::GetNewID(NData);
    NData->ID_Tov = STV->ID;
    NData->ID_HN = HN->ID;
    NData->Kol = kol;
    NData->Price = price;
    NData->Price_ = price_;
    NData->OST = kol;
    if (NData.add() != 0) {
        const std::string error = rt::errorText();
        return abandon(std::string("Ошибка заполнения базы NDATA "_cp) + error, kUpdateCaption, rt::Icon::Stop);
    }
    if (HN.get("BY_ID") != 0) {
        // Abort ends the program; Ignore goes on to the write, which cannot be done.
        rt::stop(rt::errorText());
        const std::string error = rt::errorText();
        return abandon(std::string("Ошибка записи в файл HN "_cp) + cut32(error));
    }
    HN->Total = HN->Total.value() + cost;
    HN->Current = HN->Current.value() + cost;
    HN->To_Man = core::Usr.view();
    if (HN.put() != 0) {
        const std::string error = rt::errorText();
        return abandon(std::string("Ошибка записи в файл HN "_cp) + cut32(error));
    }
    ACLI->ID = HN->From;
    if (ACLI.get("BY_ID") != 0) {
        const std::string error = rt::errorText();
        return abandon(std::string("Ошибка чтения файла CLI "_cp) + error);
    }
    STP->ID = HN->Pay_Type;
    if (STP.get("BY_ID") != 0 || !validPayPair(STP->No)) {
        const std::string error = rt::errorText();
        return abandon(std::string("Ошибка чтения файла STP "_cp) + error);
    }
    if (const auto refusal = receiptInsertRefusal(*ACLI, cost, static_cast<int>(STP->No), rt::clip(STP->Data.view()))) {
        abandon(*refusal);
        return finish(Response::Cancelled);
    }
    if (rt::store::commit() != 0) {
        const std::string error = rt::errorText();
        return abandon(std::string("Ошибка заполнения базы NDATA "_cp) + error, kUpdateCaption, rt::Icon::Stop);
    }
    finish(Response::Completed);
}

void ReceiptLineForm::saveChange() {
    const Decimal q1 = NData->Kol.value(), p1 = NData->Price.value(), p1_ = NData->Price_.value();
    if (NData.get("BY_ID") != 0) return fail("NDATA:");
    const Decimal q0 = NData->Kol.value(), p0 = NData->Price.value();
    const std::size_t to = at(HN->To_);
    const std::vector<rt::FileBase*> files{&CLI, &HN, &STV, &NData};
    if (!begin()) return;
    if (!lockAll(files)) return;
    const Decimal s0 = lineCost(q0, p0), s1 = lineCost(q1, p1);
    if (HN.get("BY_ID") != 0) return fail("HN:");
    HN->Total = HN->Total.value() - s0 + s1;
    HN->Current = HN->Current.value() - s0 + s1;
    if (HN->Current.value().sign() < 0)
        return fail("Операция невозможна по превышению сыммы оплаты данной накладной."_cp);
    HN->To_Man = core::Usr.view();
    if (HN.put() != 0) return fail("HN:");
    STV->ID = NData->ID_Tov;
    if (STV.get("BY_ID") != 0) return fail("STV:");
    if (to < 1 || to > 8) return fail("HN:");
    const Decimal total = STV->Ost[9].value() - q0 + q1, here = STV->Ost[to].value() - q0 + q1;
    if (total.sign() < 0 || here.sign() < 0)
        return fail("Общий остаток товара не позволяет выполнить эту операцию"_cp);
    STV->Ost[9] = total;
    STV->Ost[to] = here;
    if (const auto refusal = applyMaxPrice(*STV, p1)) return fail(*refusal);
    writeFormPrices(*STV, true);
    if (STV.put() != 0) return fail("STV:");
    CLI->ID = HN->From;
    if (CLI.get("BY_ID") != 0) return fail("CLI:");
    STP->ID = HN->Pay_Type;
    if (STP.get("BY_ID") != 0 || !validPayPair(STP->No)) return fail("STP:");
    if (const auto refusal = receiptChangeRefusal(*CLI, s0, s1, static_cast<int>(STP->No))) return fail(*refusal);
    NData->OST = NData->OST.value() - q0 + q1;
    if (NData->OST.value().sign() < 0)
        return fail("Получение отрицательного остатка для этого пункта накладной. Операция запрещена."_cp);
    NData->Kol = q1;
    NData->Price = p1;
    NData->Price_ = p1_;
    if (NData.put() != 0) return fail("NDATA:");
    if (rt::store::commit() != 0) return fail("NDATA:");
    finish(Response::Completed);
}

void ReceiptLineForm::saveDelete() {
    // The line as stored gives what goes back.
    if (NData.get("BY_ID") != 0) return fail("NDATA:");
    const Decimal kol = NData->Kol.value();
    const Decimal cost = lineCost(kol, NData->Price.value());
    const std::size_t to = at(HN->To_);
    if (!begin()) return;
    if (!lockAll({&CLI, &HN, &STV, &NData})) return;
    if (HN.get("BY_ID") != 0) return fail("HN:");
    HN->Total = HN->Total.value() - cost;
    HN->Current = HN->Current.value() - cost;
    if (HN->Current.value().sign() < 0)
        return fail("Операция невозможна по превышению суммы оплаты данной накладной."_cp);
    HN->To_Man = core::Usr.view();
    if (HN.put() != 0) return fail("HN:");
    STV->ID = NData->ID_Tov;
    if (STV.get("BY_ID") != 0) return fail("STV:");
    if (to < 1 || to > 8) return fail("HN:");
    if (STV->Ost[9].value() < kol || STV->Ost[to].value() < kol)
        return fail("Общий остаток товара не позволяет выполнить эту операцию"_cp);
    STV->Ost[9] = STV->Ost[9].value() - kol;
    STV->Ost[to] = STV->Ost[to].value() - kol;
    if (STV.put() != 0) return fail("STV:");
    CLI->ID = HN->From;
    if (CLI.get("BY_ID") != 0) return fail("CLI:");
    STP->ID = HN->Pay_Type;
    if (STP.get("BY_ID") != 0) return fail("STP:");
    if (NData.erase() != 0) return fail("NDATA:");
    if (rt::store::commit() != 0) return fail("NDATA:");
    finish(Response::Completed);
}

}  // namespace stock
