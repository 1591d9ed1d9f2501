#include "printing/cards/client_card_gathering.h"

#include "core/data/records.h"
#include "platform/errors/error_codes.h"
#include "platform/store/transaction.h"
#include "platform/text/cp1251.h"

#include <vector>

namespace printing::cards {

using namespace rt::literals;
using core::CLI;
using core::HN;
using core::KAS;
using core::OOP;

namespace {

// The exclusive locks of the card's files, given back on every way out.
class CardLocks {
public:
    ~CardLocks() { release(); }
    // One round over the files in the order every transaction takes them; a round that cannot
    // take them all gives back what it took. 0, or the code of the failed lock.
    int round(int waitSeconds) {
        for (rt::FileBase* f : rt::store::canonicalOrder({&CLI, &KAS, &HN})) {
            if (const int rc = f->lock(waitSeconds); rc != 0) {
                release();
                return rc;
            }
            taken_.push_back(f);
        }
        return 0;
    }
    void release() {
        for (rt::FileBase* f : taken_) f->unlock();
        taken_.clear();
    }

private:
    std::vector<rt::FileBase*> taken_;
};

// Reads every record of the file in stored order; false when a read fails.
template <class T, class F>
bool readAll(rt::FileRef<T>& file, std::string_view text, const GatherProgress& progress, F&& each) {
    if (progress.phase) progress.phase(text, static_cast<long>(file.records()));
    if (file.setStoredOrder() != 0) return false;
    long read = 0;
    for (;;) {
        const int rc = file.next();
        if (rc == rt::err::RecordNotAvailable) return true;
        if (rc != 0) return false;
        if (progress.step) progress.step(++read);
        each(*file);
    }
}

}  // namespace

Gathered gatherClientCard(ClientCard& card, const GatherProgress& progress, int maxRounds, int waitSeconds) {
    if (progress.phase) progress.phase("Захват файлов...."_cp, 50);
    CardLocks locks;
    int rounds = 0;
    for (;;) {
        const int rc = locks.round(waitSeconds);
        if (rc == 0) break;
        if (rc != rt::err::FileLocked) return Gathered::LockFailed;
        if (++rounds >= maxRounds) return Gathered::LocksBusy;
        if (progress.attempt) progress.attempt(rounds);
    }
    if (!readAll(KAS, "Обработка кассовых операций...."_cp, progress, [&](const auto& k) { card.addCash(k); }) ||
        !readAll(HN, "Обработка операций c товаром...."_cp, progress, [&](const auto& h) { card.addWaybill(h); }) ||
        !readAll(OOP, "Обработка критичных операций...."_cp, progress, [&](const auto& o) { card.addLog(o); }))
        return Gathered::ReadFailed;
    locks.release();
    if (progress.phase) progress.phase("Сортировка итогов...."_cp, 0);
    if (!card.finish()) return Gathered::TooLarge;
    if (progress.phase) progress.phase("Установка периода...."_cp, 0);
    return Gathered::Done;
}

}  // namespace printing::cards
