#include "printing/cards/client_card_gathering.h"

#include "core/data/records.h"
#include "platform/errors/error_codes.h"
#include "platform/errors/error_state.h"
#include "platform/text/cp1251.h"

#include <algorithm>

namespace printing::cards {

using namespace rt::literals;
using core::CLI;
using core::HN;
using core::KAS;
using core::OOP;

ClientCardGathering::ClientCardGathering(ClientCard& card, GatherProgress progress, int rounds, int waitSeconds)
    : card_(card), progress_(std::move(progress)), locks_({&CLI, &KAS, &HN}, {.rounds = rounds, .waitSeconds = waitSeconds}) {}

// Keeps the error of a failed read for its message: unlocking clears it.
void ClientCardGathering::release() {
    const rt::ErrorState failure = rt::errorState();
    locks_.release();
    rt::errorState() = failure;
}

// One round over the files in the order every transaction takes them; a round that cannot
// take them all gives back what it took. True when all are held.
bool ClientCardGathering::lockRound() {
    if (!begun_ && progress_.phase) progress_.phase("Захват файлов...."_cp, 50);
    begun_ = true;
    switch (locks_.round()) {
    case rt::store::Round::Taken: break;
    case rt::store::Round::Busy:
        if (progress_.attempt) progress_.attempt(locks_.roundsFailed());
        return false;
    case rt::store::Round::Exhausted: state_ = Gathered::LocksBusy; return false;
    case rt::store::Round::Failed: state_ = Gathered::LockFailed; return false;
    }
    phase_ = Phase::Cash;
    begun_ = false;
    return true;
}

namespace {
constexpr int kCollected = 0, kSpent = 1, kFailed = 2;
}

// Reads on through one key from the client's first record, keeping the records' positions;
// kCollected when the client's records under the key are all read.
template <class T>
int ClientCardGathering::collect(rt::FileRef<T>& file, const ClientKey<T>& key, StepClock& clock) {
    const rt::Long client = card_.params().client;
    if (!seeking_) {
        (*file).*key.client = client;
        if (file.setOrderAt(file.key(key.name), 1) != 0) return kFailed;
        seeking_ = true;
    }
    for (;;) {
        const int rc = file.next();
        if (rc == rt::err::RecordNotAvailable) break;
        if (rc != 0) return kFailed;
        if ((*file).*key.client != client) break;
        positions_.push_back(file.position());
        if (clock.spent()) return kSpent;
    }
    seeking_ = false;
    return kCollected;
}

// Reads on through the client's records of the file, first their positions under each key,
// then the records in stored order (positions of one table order as it), each once; true when
// all are read (the phase then is `then`), false when the step is over or the read failed.
template <class T, std::size_t N, class Add>
bool ClientCardGathering::read(rt::FileRef<T>& file, const ClientKey<T> (&keys)[N], std::string_view text, Add add,
                               Phase then, StepClock& clock) {
    if (!begun_) {
        if (progress_.phase) progress_.phase(text, 0);
        begun_ = true;
        key_ = 0;
        seeking_ = false;
        positions_.clear();
        taken_ = 0;
    }
    for (; key_ < N; ++key_) {
        const int rc = collect(file, keys[key_], clock);
        if (rc == kCollected) continue;
        if (rc == kFailed) state_ = Gathered::ReadFailed;
        return false;
    }
    if (key_ == N) {
        std::sort(positions_.begin(), positions_.end());
        positions_.erase(std::unique(positions_.begin(), positions_.end()), positions_.end());
        if (progress_.phase) progress_.phase(text, static_cast<long>(positions_.size()));
        ++key_;
    }
    while (taken_ < positions_.size()) {
        if (file.getAt(positions_[taken_++]) != 0) {
            state_ = Gathered::ReadFailed;
            return false;
        }
        if (progress_.step) progress_.step(static_cast<long>(taken_));
        add(*file);
        if (clock.spent()) return false;
    }
    phase_ = then;
    begun_ = false;
    return true;
}

Gathered ClientCardGathering::step(const StepBudget& budget) {
    static constexpr ClientKey<core::CashOperation> kCashKeys[] = {{"BY_IN", &core::CashOperation::ID_IN},
                                                                   {"BY_OUT", &core::CashOperation::ID_OUT}};
    static constexpr ClientKey<core::WaybillHeader> kWaybillKeys[] = {{"BY_FROM_PAY", &core::WaybillHeader::From},
                                                                      {"BY_TO_PAY", &core::WaybillHeader::To_}};
    static constexpr ClientKey<core::CriticalOperation> kLogKeys[] = {{"BY_CLI", &core::CriticalOperation::ID_CLI}};
    StepClock clock(budget);
    while (state_ == Gathered::Running) {
        bool more = true;
        switch (phase_) {
        case Phase::Lock: more = lockRound(); break;
        case Phase::Cash:
            more = read(KAS, kCashKeys, "Обработка кассовых операций...."_cp, [&](const auto& k) { card_.addCash(k); },
                        Phase::Waybills, clock);
            break;
        case Phase::Waybills:
            more = read(HN, kWaybillKeys, "Обработка операций c товаром...."_cp, [&](const auto& h) { card_.addWaybill(h); },
                        Phase::Log, clock);
            break;
        case Phase::Log:
            more = read(OOP, kLogKeys, "Обработка критичных операций...."_cp, [&](const auto& o) { card_.addLog(o); },
                        Phase::Finish, clock);
            break;
        case Phase::Finish:
            release();
            if (progress_.phase) progress_.phase("Сортировка итогов...."_cp, 0);
            if (!card_.finish()) {
                state_ = Gathered::TooLarge;
                break;
            }
            if (progress_.phase) progress_.phase("Установка периода...."_cp, 0);
            state_ = Gathered::Done;
            break;
        }
        if (!more) break;
    }
    if (state_ != Gathered::Running) release();
    return state_;
}

Gathered gatherClientCard(ClientCard& card, const GatherProgress& progress, int rounds, int waitSeconds) {
    ClientCardGathering g(card, progress, rounds, waitSeconds);
    Gathered got;
    while ((got = g.step()) == Gathered::Running) {
    }
    return got;
}

}  // namespace printing::cards
