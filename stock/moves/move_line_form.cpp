#include "stock/moves/move_line_form.h"

#include "core/data/new_id.h"
#include "core/data/records.h"
#include "core/framework/procedure_table.h"
#include "platform/errors/error_state.h"
#include "platform/store/transaction.h"
#include "platform/text/cp1251.h"
#include "platform/window/binding.h"
#include "platform/window/events.h"
#include "platform/window/message_box.h"
#include "stock/moves/move_amount.h"

#include <chrono>

namespace stock {

using namespace rt::literals;
using core::HN;
using core::NData;
using core::STV;
using rt::Decimal;
namespace Request = core::Request;
namespace Response = core::Response;

namespace {

constexpr std::string_view kUpdateCaption = "Обновление данных"_cp;

std::string trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return std::string(s.substr(b, e - b));
}

}  // namespace

MoveLineForm::MoveLineForm() : Procedure("Update:Move:STV:Data", {&HN, &NData, &STV}) {}

void MoveLineForm::layout(rt::Window& w) {
    w.setCaption("Перемещение товара"_cp);
    w.setSize(300, 220);
    w.prompt(kGoodsPrompt, "Наименование товара:"_cp);
    w.readOnlyEntry(kGoodsName, rt::bind(STV->Name), "@s40");
    w.sameRow();
    button(kPick, "...", [this] { pickGoods(); });
    w.prompt(kQtyPrompt, "Количество:"_cp);
    w.entry(kQty, rt::bind(NData->Kol), "@n-11.3");
    w.prompt(kPricePrompt, "Цена:"_cp);
    w.readOnlyEntry(kPrice, rt::bind(NData->Price), "@n-14.2");
    w.sameRow();
    w.readOnlyEntry(kUnit, rt::bind(STV->Ed_R), "@s6");
    w.prompt(kSumPrompt, "Стоимость :"_cp);
    w.readOnlyEntry(kSum, rt::bind(sum_), "@n-14.2");

    w.group(kRefGroup, "Справочно"_cp);
    w.into(kRefGroup);
    w.prompt(kTotalPrompt, "Полный остаток"_cp);
    w.readOnlyEntry(kTotal, rt::bind(STV->Ost[9]), "@n-12.3");
    w.sameRow();
    w.readOnlyEntry(kTotalUnit, rt::bind(STV->Ed_R), "@s6");
    w.prompt(kStockPrompt, "Остаток на складе"_cp);
    w.readOnlyEntry(kStock, rt::bind(stock_), "@n-12.3");
    w.prompt(kReservedPrompt, "Заказано на сегодня"_cp);
    w.readOnlyEntry(kReserved, rt::bind(reserved_), "@n-12.3");
    w.prompt(kFreePrompt, "Свободно на сегодня"_cp);
    w.readOnlyEntry(kFree, rt::bind(free_), "@n-12.3");
    w.prompt(kPackPrompt, "В оптовой упаковке"_cp);
    w.readOnlyEntry(kPack, rt::bind(STV->Kol_O), "@n-10.3");
    w.sameRow();
    w.prompt(kPackUnit, "единиц"_cp);
    w.into(0);

    w.check(kIgnore, "Игнорировать заказы"_cp, rt::bind(ignoreReserv_));
    button(kSave, "Записать"_cp, [this] { save(); });
    w.sameRow();
    button(kHelp, "Помощь"_cp, [] {});
    w.sameRow();
    button(kCancel, "Выход"_cp, [this] { finish(Response::Cancelled); });
}

bool MoveLineForm::beforeOpen() {
    ignoreReserv_ = 0;
    if (ProcRequest == Request::Insert) {
        STV.clear();
        NData.clear();
    } else if (STV->ID != NData->ID_Tov) {
        // The goods of the line, when the caller left others in the buffer.
        STV->ID = NData->ID_Tov;
        if (STV.get("BY_ID") != 0) STV.clear();
    }
    sum_ = NData->Price.value() * NData->Kol.value();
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
    if (ev.event == rt::Ev::Accepted && (ev.control == kQty || ev.control == kPrice)) showAmount();
}

std::size_t MoveLineForm::from() const { return static_cast<std::size_t>(HN->From); }

void MoveLineForm::showAmount() {
    sum_ = NData->Price.value() * NData->Kol.value();
    if (windowIsOpen()) window().display(kSum);
}

// The reference rows of the sending warehouse.
void MoveLineForm::showStock() {
    if (isWarehouse(HN->From)) {
        stock_ = STV->Ost[from()].value();
        reserved_ = STV->Reserv[from()].value();
        free_ = STV->Ost[from()].value() - STV->Reserv[from()].value();
    } else {
        stock_ = 0;
        reserved_ = 0;
        free_ = 0;
    }
}

void MoveLineForm::pickGoods() {
    core::RequestCode() = Request::Select;
    core::callNamed("Select:STV:Res");
    NData->ID_Tov = STV->ID;
    NData->Price = STV->Price_U.value();
    showStock();
    showAmount();
    window().display();
    window().select(kQty);
}

// The checks of "Записать" before any file work; false: refused with a beep.
bool MoveLineForm::checksPass() {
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
    if (ProcRequest != Request::Delete && !checksPass()) return;
    if (ProcRequest == Request::Delete && !isWarehouse(HN->From)) {
        rt::beep();
        return;
    }
    switch (ProcRequest) {
    case Request::Insert: saveInsert(); break;
    case Request::Change: saveChange(); break;
    case Request::Delete: saveDelete(); break;
    default: break;
    }
}

bool MoveLineForm::begin() {
    if (rt::store::begin({&HN, &STV, &NData}, std::chrono::seconds(2)) == 0) return true;
    rt::message("Не могу начать транзакцию"_cp, kUpdateCaption);
    return false;
}

void MoveLineForm::lockFiles(bool withLines) {
    HN.lock(1);
    STV.lock(1);
    if (withLines) NData.lock(1);
}

void MoveLineForm::unlockFiles() {
    HN.unlock();
    STV.unlock();
    NData.unlock();
}

void MoveLineForm::refuse(std::string_view text, std::string_view caption) {
    unlockFiles();
    if (rt::store::inTransaction()) rt::store::rollback();
    rt::message(text, caption);
}

void MoveLineForm::fail(std::string_view text, bool withError) {
    const std::string error = withError ? rt::errorText() : std::string();
    unlockFiles();
    if (rt::store::inTransaction()) rt::store::rollback();
    rt::message(std::string("Ошибка обновления записи "_cp) + trimmed(text) + " " + error);
    finish(Response::Cancelled);
}

void MoveLineForm::finish(rt::Long response) {
    ProcResponse = response;
    window().close();
}

void MoveLineForm::saveInsert() {
    const rt::Long goods = STV->ID;
    const Decimal quantity = NData->Kol.value(), price = NData->Price.value();
    const Decimal amount = lineAmount(quantity, price);
    const std::size_t w = from();
    if (!begin()) return;
    NData->ID = core::GetNewID(NData);
    NData->ID_Tov = goods;
    NData->ID_HN = HN->ID;
    NData->OST = quantity;
    if (NData.add() != 0) {
        const std::string error = rt::errorText();
        return refuse(std::string("Ошибка заполнения базы NDATA "_cp) + error, kUpdateCaption);
    }
    lockFiles(false);
    // The goods as stored now, under the lock: the picker's copy may be old and the file's
    // current record another one.
    STV->ID = goods;
    if (STV.get("BY_ID") != 0) {
        const std::string error = rt::errorText();
        return refuse(std::string("Ошибка записи в файл  STV"_cp) + error);
    }
    STV->Ost[w] = STV->Ost[w].value() - quantity;
    if (STV->Ost[w].value().sign() < 0) return refuse("На складе нет требуемого количества!"_cp);
    if (ignoreReserv_ == 0 && STV->Ost[w].value() < STV->Reserv[w].value())
        return refuse(
            "Часть товара входит в заказанный на сегодня! Со склада нельзя перевести указанное количество."_cp);
    if (STV.put() != 0) {
        const std::string error = rt::errorText();
        return refuse(std::string("Ошибка записи в файл  STV"_cp) + error);
    }
    if (HN.get("BY_ID") != 0) {
        const std::string error = rt::errorText();
        return refuse(std::string("Ошибка записи в файл HN "_cp) + error);
    }
    if (HN->Current.value().isZero() && !HN->Total.value().isZero())
        return refuse(std::string("Ошибка записи в файл HN "_cp) +
                      std::string("Накладная уже принята получателем. Изменение запрещено."_cp));
    HN->Total = HN->Total.value() + amount;
    HN->Current = HN->Current.value() + amount;
    if (HN.put() != 0) {
        const std::string error = rt::errorText();
        return refuse(std::string("Ошибка записи в файл HN "_cp) + error);
    }
    if (rt::store::commit() != 0) {
        const std::string error = rt::errorText();
        return refuse(std::string("Ошибка записи в файл HN "_cp) + error);
    }
    unlockFiles();
    finish(Response::Completed);
}

void MoveLineForm::saveChange() {
    const Decimal q1 = NData->Kol.value(), p1 = NData->Price.value();
    const rt::Long line = NData->ID;
    if (HN.get("BY_ID") != 0) return fail("HN:");
    if (HN->Current.value().isZero()) {
        rt::message("Товар был принят получателем!"_cp, "Операция запрещена"_cp);
        return finish(Response::Cancelled);
    }
    if (NData.get("BY_ID") != 0) return fail("NDATA:");
    if (NData->Kol.value() == q1 && NData->Price.value() == p1) return finish(Response::Cancelled);
    // What the operator typed stays in the buffer while the form is open.
    const auto keepEdited = [&] {
        NData->Kol = q1;
        NData->Price = p1;
    };
    keepEdited();
    if (!begin()) return;
    lockFiles(true);
    if (HN.get("BY_ID") != 0) return fail("HN:");
    // The stored line, read under the lock: the old quantity and price.
    NData->ID = line;
    if (NData.get("BY_ID") != 0) return fail("NDATA:");
    const Decimal q0 = NData->Kol.value(), p0 = NData->Price.value();
    const Decimal s0 = lineAmount(q0, p0), s1 = lineAmount(q1, p1);
    HN->Total = HN->Total.value() - s0 + s1;
    HN->Current = HN->Current.value() - s0 + s1;
    if (HN->Current.value().sign() < 0)
        return fail("Операция невозможна по превышению сыммы оплаты данной накладной."_cp, false);
    if (HN.put() != 0) return fail("HN:");
    const std::size_t w = from();
    STV->ID = NData->ID_Tov;
    if (STV.get("BY_ID") != 0) return fail("STV:");
    const Decimal stock = STV->Ost[w].value() + q0 - q1;
    if (stock.sign() < 0) return fail("Общий остаток товара не позволяет выполнить эту операцию"_cp, false);
    STV->Ost[w] = stock;
    if (ignoreReserv_ == 0 && STV->Ost[w].value() < STV->Reserv[w].value()) {
        refuse("Часть товара входит в заказанный на сегодня ! Со склада нельзя перевести указанное количество."_cp);
        keepEdited();
        return;
    }
    if (STV.put() != 0) return fail("STV:");
    NData->OST = NData->OST.value() - q0 + q1;
    if (NData->OST.value().sign() < 0)
        return fail("Получение отрицательного остатка для этого пункта накладной. Операция запрещена."_cp, false);
    NData->Kol = q1;
    NData->Price = p1;
    if (NData.put() != 0) return fail("NDATA:");
    if (rt::store::commit() != 0) return fail("NDATA:");
    unlockFiles();
    finish(Response::Completed);
}

void MoveLineForm::saveDelete() {
    const rt::Long line = NData->ID;
    if (!begin()) return;
    lockFiles(true);
    if (HN.get("BY_ID") != 0) return fail("HN:");
    // The line as stored: its quantity and amount are what goes back.
    NData->ID = line;
    if (NData.get("BY_ID") != 0) return fail("NDATA:");
    const Decimal amount = lineAmount(NData->Kol.value(), NData->Price.value());
    HN->Total = HN->Total.value() - amount;
    HN->Current = HN->Current.value() - amount;
    if (HN->Current.value().sign() < 0)
        return fail("Операция невозможна по превышению суммы оплаты данной накладной."_cp, false);
    if (HN.put() != 0) return fail("HN:");
    const std::size_t w = from();
    STV->ID = NData->ID_Tov;
    if (STV.get("BY_ID") != 0) return fail("STV:");
    STV->Ost[w] = STV->Ost[w].value() + NData->Kol.value();
    if (STV.put() != 0) return fail("STV:");
    if (NData->OST.value() != NData->Kol.value())
        return fail("Получение отрицательного остатка для этого пункта накладной. Операция запрещена."_cp, false);
    if (NData.erase() != 0) return fail("NDATA:");
    if (rt::store::commit() != 0) return fail("NDATA:");
    unlockFiles();
    finish(Response::Completed);
}

}  // namespace stock
