#include "stock/sales/sale_line_form.h"

#include "core/data/new_id.h"
#include "core/data/records.h"
#include "core/framework/lock_in_order.h"
#include "core/login/login_state.h"
#include "core/framework/procedure_table.h"
#include "core/start_settings.h"
#include "platform/errors/error_state.h"
#include "platform/store/transaction.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "platform/window/message_box.h"
#include "stock/sales/sale_rules.h"
#include "core/thread_choices.h"

#include <chrono>
#include <string>

namespace stock {

using namespace rt::literals;
using core::AHN;
using core::ASTV;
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

std::string trimmedRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

void Update_OutData() {
    const rt::Long request = core::RequestCode();
    if (request != Request::Insert && HN->From < 9 && HN->To_ < 9) {
        core::callNamed("Update:Move:STV:Data");
        return;
    }
    core::callProcedure<SaleLineForm>(request);
}

// STP is read inside the transaction; it is opened here too, since not every caller has it.
SaleLineForm::SaleLineForm()
    : UpdateForm("Update:OutData", core::RecordFile(NData), {&AHN, &CLI, &HN, &NData, &STV, &ASTV, &STP}) {
    keepCaption();
}

void SaleLineForm::layout(rt::Window& w) {
    w.setCaption("Регистрация продажи товаров"_cp);
    w.setSize(300, 230);
    w.prompt(kGoodsPrompt, "Наименование товара:"_cp);
    w.readOnlyEntry(kGoodsName, rt::bind(STV->Name), "@s40");
    w.sameRow();
    button(kPick, "...", [this] { pickGoods(); });
    w.prompt(kQtyPrompt, "Количество:"_cp);
    w.entry(kQty, rt::bind(NData->Kol), "@n-11.3");
    w.prompt(kPricePrompt, "Цена:"_cp);
    w.entry(kPrice, rt::bind(price_), "@n-18.2");
    w.sameRow();
    w.readOnlyEntry(kUnit, rt::bind(STV->Ed_R), "@s6");
    w.check(kTax, "плюс 5% налог"_cp, rt::bind(plusTax_));
    w.prompt(kNetPrompt, "Стоимость б/н:"_cp);
    w.readOnlyEntry(kNet, rt::bind(netSum_), "@n-14.2");
    w.prompt(kSumPrompt, "Стоимость :"_cp);
    w.readOnlyEntry(kSum, rt::bind(sum_), "@n-18.2");

    w.group(kRefGroup, "Справочно"_cp);
    w.into(kRefGroup);
    w.prompt(kTotalPrompt, "Полный остаток"_cp);
    w.readOnlyEntry(kTotal, rt::bind(STV->Ost[9]), "@n-12.3");
    w.sameRow();
    w.readOnlyEntry(kTotalUnit, rt::bind(STV->Ed_R), "@s6");
    w.prompt(kStockPrompt, "Остаток на складе"_cp);
    w.readOnlyEntry(kStock, rt::bind(stock_), "@n-12.3");
    w.sameRow();
    w.readOnlyEntry(kStockUnit, rt::bind(STV->Ed_R), "@s6");
    w.prompt(kPackPrompt, "В оптовой упаковке"_cp);
    w.readOnlyEntry(kPack, rt::bind(STV->Kol_O), "@n-10.3");
    w.sameRow();
    w.readOnlyEntry(kPackUnit, rt::bind(STV->Ed_R), "@s6");
    w.prompt(kReservedPrompt, "Заказано на сегодня"_cp);
    w.readOnlyEntry(kReserved, rt::bind(reserved_), "@n-12.3");
    w.prompt(kFreePrompt, "Свободно на сегодня"_cp);
    w.readOnlyEntry(kFree, rt::bind(free_), "@n-12.3");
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
    if (STV.get("BY_ID") != 0) STV.clear();
    price_ = NData->Price_.value();
    opening_ = NData->Kol.value();
    netSum_ = NData->Price_.value() * NData->Kol.value();
    sum_ = NData->Price.value() * NData->Kol.value();
    showStock();
    return true;
}

void SaleLineForm::primeInsert() {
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
    w.setEnabled(kSave, core::UserAccess[3] != 0);
    if (ProcRequest == Request::Delete) {
        for (int n : {kQty, kPrice, kPick, kGoodsName, kNet}) w.setEnabled(n, false);
    }
    if (HN->Is_Pay != 0) w.setEnabled(kSave, false);
}

void SaleLineForm::onEvent(const rt::WindowEvent& ev) {
    if (ev.event != rt::Ev::Accepted) return;
    switch (ev.control) {
    case kQty: showAmounts(); break;
    case kPrice:
        NData->Price = taxedPrice(price_.value(), STV->NNal.value(), HN->UseNal == 1);
        NData->Price_ = price_.value();
        showAmounts();
        break;
    case kTax:
        price_ = plusTax_ ? NData->Price.value() : NData->Price_.value();
        window().display(kPrice);
        break;
    default: break;
    }
}

int SaleLineForm::warehouse() const { return static_cast<int>(HN->From); }

void SaleLineForm::showAmounts() {
    netSum_ = NData->Price_.value() * NData->Kol.value();
    sum_ = NData->Price.value() * NData->Kol.value();
    if (windowIsOpen()) {
        window().display(kNet);
        window().display(kSum);
    }
}

// The reference rows of the waybill's warehouse (nothing for a party that is no warehouse).
void SaleLineForm::showStock() {
    const int w = warehouse();
    if (w >= 1 && w <= 8) {
        reserved_ = STV->Reserv[static_cast<std::size_t>(w)].value();
        free_ = STV->Ost[static_cast<std::size_t>(w)].value() - STV->Reserv[static_cast<std::size_t>(w)].value();
    } else {
        reserved_ = 0;
        free_ = 0;
    }
}

void SaleLineForm::pickGoods() {
    STV->Name = ASTV->Name.view();
    core::RequestCode() = Request::Select;
    core::callNamed("Select:STV:Out");
    NData->ID_Tov = STV->ID;
    if (const auto p = priceOfColumn(*STV, core::PriceNo())) price_ = *p;
    NData->Price_ = price_.value();
    NData->Price = taxedPrice(price_.value(), STV->NNal.value(), HN->UseNal == 1);
    const rt::Long w = core::No_Quelt();
    stock_ = (w >= 1 && w <= 9) ? STV->Ost[static_cast<std::size_t>(w)].value() : Decimal(0);
    showStock();
    showAmounts();
    window().display();
    window().select(kQty);
}

// The checks of "Записать" before the transaction; false: refused (told or beeped).
bool SaleLineForm::checksPass() {
    if (STV->ID == 0 || rt::isBlank(STV->Name.view())) return false;
    if (HN->Is_Pay == 1) {
        rt::message("Накладная предъявленая к оплате. Изменение данных запрещено!"_cp);
        return false;
    }
    if (NData->Kol.value().isZero()) {
        rt::beep();
        window().select(kQty);
        return false;
    }
    if (ProcRequest == Request::Delete) return true;
    const int w = warehouse();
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
    switch (ProcRequest) {
    case Request::Insert: saveInsert(); break;
    case Request::Change: saveChange(); break;
    case Request::Delete: saveDelete(); break;
    default: break;
    }
    if (windowIsOpen() && ProcResponse != Response::Completed) core::NavigationCode() = core::Navigation::None;
}

bool SaleLineForm::begin(const std::vector<rt::FileBase*>& files) {
    if (rt::store::begin(files, std::chrono::seconds(2)) == 0) return true;
    if (rt::store::inTransaction()) rt::store::rollback();
    rt::message("Не могу начать транзакцию"_cp, kUpdateCaption);
    return false;
}

bool SaleLineForm::lockAll(const std::vector<rt::FileBase*>& files) {
    if (core::lockInOrder(files)) return true;
    rt::store::rollback();
    rt::message("Не могу захватить файлы"_cp, kUpdateCaption);
    return false;
}

void SaleLineForm::fail(std::string_view text, bool withError) {
    const std::string error = withError ? rt::errorText() : std::string();
    rt::store::rollback();
    rt::message(trimmedRight(std::string("Ошибка обновления записи "_cp) + std::string(text) + " " + error));
    finish(Response::Cancelled);
}

void SaleLineForm::abandon(std::string_view text, std::string_view caption) {
    rt::store::rollback();
    rt::message(text, caption);
}

void SaleLineForm::finish(rt::Long response) {
    ProcResponse = response;
    window().close();
}

void SaleLineForm::saveInsert() {
    const Decimal s = (NData->Kol.value() * NData->Price.value()).rounded(2);
    const std::size_t w = static_cast<std::size_t>(warehouse());
    if (!begin({&HN, &STV, &NData, &CLI})) return;
    NData->ID = core::GetNewID(NData);
    NData->ID_Tov = STV->ID;
    NData->ID_HN = HN->ID;
    NData->OST = NData->Kol.value();
    if (NData.add() != 0) {
        const std::string error = rt::errorText();
        abandon(std::string("Ошибка заполнения базы NDATA "_cp) + error, kUpdateCaption);
        return;
    }
    if (!lockAll({&HN, &STV, &CLI})) return;
    if (STV.get("BY_ID") != 0) {
        const std::string error = rt::errorText();
        abandon(std::string("Ошибка обновления записи "_cp) + "STV: " + error);
        return;
    }
    STV->Ost[w] = STV->Ost[w].value() - NData->Kol.value();
    STV->Ost[9] = STV->Ost[9].value() - NData->Kol.value();
    if (STV->Ost[w].value().sign() < 0 || STV->Ost[9].value().sign() < 0) {
        abandon("На складе нет требуемого количества!"_cp);
        return;
    }
    if (ignoreReserv_ == 0 && STV->Ost[w].value() < STV->Reserv[w].value()) {
        abandon("Часть товара входит в заказанный на сегодня! Со склада нельзя перевести указанное количество."_cp);
        return;
    }
    if (STV.put() != 0) {
        const std::string error = rt::errorText();
        abandon(std::string("Ошибка записи в файл  STV"_cp) + error);
        return;
    }
    // The header is read again: a failure is told and rolled back like the other reads.
    if (HN.get("BY_ID") != 0) {
        const std::string error = rt::errorText();
        abandon(std::string("Ошибка чтения файла HN "_cp) + error);
        return;
    }
    HN->Total = HN->Total.value() + s;
    HN->Current = HN->Current.value() + s;
    HN->From_Man = core::Usr.view();
    if (HN.put() != 0) {
        const std::string error = rt::errorText();
        abandon(std::string("Ошибка записи в файл HN "_cp) + error);
        return;
    }
    CLI->ID = HN->To_;
    if (CLI.get("BY_ID") != 0) {
        const std::string error = rt::errorText();
        abandon(std::string("Ошибка чтения файла CLI "_cp) + error);
        return;
    }
    STP->ID = HN->Pay_Type;
    if (STP.get("BY_ID") != 0 || !validPair(STP->No)) {
        const std::string error = rt::errorText();
        abandon(std::string("Ошибка чтения файла STP "_cp) + error);
        return;
    }
    if (const auto refusal = insertRefusal(*CLI, s, static_cast<int>(STP->No), rt::clip(STP->Data.view()))) {
        abandon(*refusal);
        finish(Response::Cancelled);
        return;
    }
    if (rt::store::commit() != 0) {
        const std::string error = rt::errorText();
        abandon(std::string("Ошибка записи в файл NDATA "_cp) + error, kUpdateCaption);
        return;
    }
    finish(Response::Completed);
}

void SaleLineForm::saveChange() {
    const Decimal q1 = NData->Kol.value(), p1 = NData->Price.value(), p1_ = NData->Price_.value();
    if (NData.get("BY_ID") != 0) {
        fail("NDATA:");
        return;
    }
    const Decimal q0 = NData->Kol.value(), p0 = NData->Price.value(), p0_ = NData->Price_.value();
    if (q1 == q0 && p1 == p0 && p1_ == p0_) {
        finish(Response::Cancelled);
        return;
    }
    const std::size_t w = static_cast<std::size_t>(warehouse());
    const std::vector<rt::FileBase*> files{&CLI, &HN, &STV, &NData};
    if (!begin(files)) return;
    if (!lockAll(files)) return;
    if (HN.get("BY_ID") != 0) return fail("HN:");
    if (STV.get("BY_ID") != 0) return fail("STV:");
    const Decimal s1 = (q1 * p1).rounded(2), s0 = (q0 * p0).rounded(2);
    HN->Total = HN->Total.value() - s0 + s1;
    HN->Current = HN->Current.value() - s0 + s1;
    if (HN->Total.value().sign() < 0)
        return fail("Операция невозможна по превышению сыммы оплаты данной накладной."_cp, false);
    HN->From_Man = core::Usr.view();
    if (HN.put() != 0) return fail("HN:");
    if (STV.get("BY_ID") != 0) return fail("STV:");
    STV->Ost[9] = STV->Ost[9].value() + q0 - q1;
    STV->Ost[w] = STV->Ost[w].value() + q0 - q1;
    if (STV->Ost[9].value().sign() < 0 || STV->Ost[w].value().sign() < 0)
        return fail("Общий остаток товара не позволяет выполнить эту операцию"_cp, false);
    if (STV.put() != 0) return fail("STV:");
    CLI->ID = HN->To_;
    if (CLI.get("BY_ID") != 0) return fail("CLI:");
    STP->ID = HN->Pay_Type;
    if (STP.get("BY_ID") != 0 || !validPair(STP->No)) return fail("STP:");
    if (const auto refusal = changeRefusal(*CLI, s0, s1, static_cast<int>(STP->No))) return fail(*refusal, false);
    NData->OST = NData->OST.value() - q0 + q1;
    if (NData->OST.value().sign() < 0)
        return fail("Получение отрицательного остатка для этого пункта накладной. Операция запрещена."_cp, false);
    NData->Kol = q1;
    NData->Price = p1;
    NData->Price_ = p1_;
    if (NData.put() != 0) return fail("NDATA:");
    if (rt::store::commit() != 0) return fail("NDATA:");
    finish(Response::Completed);
}

void SaleLineForm::saveDelete() {
    const std::vector<rt::FileBase*> files{&CLI, &HN, &STV, &NData};
    if (!begin(files)) return;
    if (!lockAll(files)) return;
    // The line as stored: its quantity and price are what goes back.
    if (NData.get("BY_ID") != 0) return fail("NDATA:");
    if (STV.get("BY_ID") != 0) return fail("STV:");
    const Decimal s0 = (NData->Kol.value() * NData->Price.value()).rounded(2);
    if (HN.get("BY_ID") != 0) return fail("HN:");
    HN->Total = HN->Total.value() - s0;
    HN->Current = HN->Current.value() - s0;
    if (HN->Total.value().sign() < 0)
        return fail("Операция невозможна по превышению суммы оплаты данной накладной."_cp, false);
    HN->From_Man = core::Usr.view();
    if (HN.put() != 0) return fail("HN:");
    if (STV.get("BY_ID") != 0) return fail("STV:");
    const std::size_t w = static_cast<std::size_t>(warehouse());
    STV->Ost[9] = STV->Ost[9].value() + NData->Kol.value();
    if (w >= 1 && w <= 8) STV->Ost[w] = STV->Ost[w].value() + NData->Kol.value();
    if (STV.put() != 0) return fail("STV:");
    if (NData.erase() != 0) return fail("NDATA:");
    if (rt::store::commit() != 0) return fail("NDATA:");
    finish(Response::Completed);
}

}  // namespace stock
