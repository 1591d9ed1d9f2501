#include "stock/moves/move_acceptance.h"

#include "core/data/records.h"
#include "core/start_settings.h"
#include "platform/errors/error_state.h"
#include "platform/numeric/decimal.h"
#include "platform/store/transaction.h"
#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "platform/window/message_box.h"
#include "stock/moves/move_amount.h"

#include <chrono>

namespace stock {

using namespace rt::literals;
using core::HN;
using core::NData;
using core::STV;
namespace Response = core::Response;

void Move_End() {
    const rt::Long request = core::RequestCode();
    if (rt::message("Произвести прием товара ?"_cp, "Прием товара."_cp, rt::Icon::Question,
                    rt::Button::Yes | rt::Button::No) != rt::Button::Yes) {
        core::ResponseCode() = Response::Cancelled;
        return;
    }
    core::callProcedure<MoveAcceptance>(request);
}

MoveAcceptance::MoveAcceptance() : Procedure("Move:End", {&HN, &NData, &STV}) {}

void MoveAcceptance::layout(rt::Window& w) {
    w.setCaption("Идет прием товара..."_cp);
    w.setSize(200, 60);
    w.progress(kProgress);
    button(kStop, "Остановить!"_cp, [this] { failWith("Прием остановлен по требованию оператора."_cp); });
}

void MoveAcceptance::onOpened() {
    if (!start()) leave();
    NData.clear();
    NData->ID_HN = HN->ID;
    NData.setOrderAt("BY_HN");
    window().at(kProgress).low = rt::Decimal(0);
    window().at(kProgress).high = rt::Decimal(static_cast<long>(NData.records()));
    window().setProgress(kProgress, 0);
    window().setTimer(1);
}

bool MoveAcceptance::start() {
    if (rt::store::begin({&HN, &STV, &NData}, std::chrono::seconds(5)) != 0) {
        rt::message(std::string("Начало транзакции:"_cp) + rt::errorText());
        return false;
    }
    active_ = true;
    if (!lockAll()) {
        rt::store::rollback();
        active_ = false;
        rt::message("Не могу захватить файлы!"_cp);
        return false;
    }
    // The header as stored, under the locks.
    if (HN.get("BY_ID") != 0) failWith(std::string("Line 18: ") + rt::errorText());
    if (!isWarehouse(HN->To_)) failWith("Получатель перемещения не является складом."_cp);
    return true;
}

bool MoveAcceptance::lockAll() {
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (NData.lock(1) == 0) {
            if (STV.lock(1) == 0) {
                if (HN.lock(1) == 0) return true;
                STV.unlock();
            }
            NData.unlock();
        }
    }
    return false;
}

void MoveAcceptance::unlockAll() {
    NData.unlock();
    STV.unlock();
    HN.unlock();
}

void MoveAcceptance::onEvent(const rt::WindowEvent& ev) {
    if (ev.event == rt::Ev::Timer && active_) step();
}

bool MoveAcceptance::step() {
    ++ticks_;
    window().setProgress(kProgress, ticks_);
    const int rc = NData.next();
    if (rc != 0 || NData->ID_HN != HN->ID) {
        if (HN->Current.value().isZero()) {
            succeed();
        } else {
            const std::string pro = "Pro : " + std::to_string(ticks_) + "  ";
            failWith(pro + (rc != 0 ? "Line 4: " : "Line 12: ") + rt::errorText());
        }
        return false;
    }
    HN->Current = HN->Current.value() - lineAmount(NData->Kol.value(), NData->Price.value());
    NData->OST = 0;
    if (NData.put() != 0) {
        failWith(std::string("Line 21: ") + rt::errorText());
        return false;
    }
    STV->ID = NData->ID_Tov;
    if (STV.get("BY_ID") != 0) {
        failWith(std::string("Line 28: ") + rt::errorText());
        return false;
    }
    const std::size_t to = static_cast<std::size_t>(HN->To_);
    STV->Ost[to] = STV->Ost[to].value() + NData->Kol.value();
    if (STV.put() != 0) {
        failWith(std::string("Line 34: ") + rt::errorText());
        return false;
    }
    return true;
}

void MoveAcceptance::succeed() {
    HN->To_Man = core::Usr.view();
    HN->Is_Pay = 1;
    if (HN.put() != 0) failWith(std::string("Line 18: ") + rt::errorText());
    if (rt::store::commit() != 0) failWith(std::string("Line 18: ") + rt::errorText());
    active_ = false;
    unlockAll();
    ProcResponse = Response::Completed;
    leave();
}

void MoveAcceptance::failWith(std::string_view text) {
    if (active_) rt::store::rollback();
    active_ = false;
    unlockAll();
    if (windowIsOpen()) window().setTimer(0);
    rt::message(text, "Ошибка!"_cp);
    ProcResponse = Response::Cancelled;
    leave();
}

// Closed in the middle of the pass: nothing of it survives.
void MoveAcceptance::onReturn() {
    if (active_) {
        rt::store::rollback();
        active_ = false;
        unlockAll();
    }
}

}  // namespace stock
