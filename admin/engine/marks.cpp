/*
 * Sets or clears archive marks on waybill headers (HN) and archive records (BN). The two bulk
 * functions hand markAll a lambda that works on the file's current record, and markAll walks the
 * file inside one transaction, writing just the records the lambda accepts. The two toggles start
 * no transaction and rely on the caller having the wanted record current.
 */
#include "admin/engine/marks.h"

#include "core/data/file_use.h"
#include "core/data/records/archived_waybills.h"
#include "core/data/records/waybill_headers.h"
#include "platform/errors/error_codes.h"
#include "platform/store/transaction.h"
#include "platform/text/cp1251.h"

#include <functional>

namespace admin::engine {

using namespace rt::literals;
using core::BN;
using core::HN;
namespace posting = core::posting;

namespace {

// Every record of the file in id order, `set` deciding and changing each one to write.
template <class T>
posting::Result markAll(rt::FileRef<T>& file, const std::function<bool()>& set) {
    core::FileUse use{file};
    rt::store::Transaction tx({&file}, {.timeout = std::chrono::seconds(1)});
    if (!tx)
        return posting::refusal(posting::Refusal::Busy, "Не могу начать транзакцию, попробуйте позже."_cp,
                                "Ошибка"_cp, posting::Icon::Stop, tx.error());
    file.clear();
    file.setOrder("BY_ID");
    for (;;) {
        const int rc = file.next();
        if (rc != 0) break;
        // `set` reads and changes the global record buffer itself, so on true the buffer already
        // holds what put writes.
        if (set()) file.put();
    }
    if (tx.commit() != 0)
        return posting::refusal(posting::Refusal::Failed, "Не могу начать транзакцию, попробуйте позже."_cp,
                                "Ошибка"_cp, posting::Icon::Stop, tx.error());
    return posting::done();
}

rt::Byte toggled(rt::Byte mark) { return mark == 0 ? 1 : 0; }

}  // namespace

posting::Result markWaybills(bool on) {
    return markAll(HN, [on] {
        // Unpaid headers are skipped in both directions; the party test applies only when marking,
        // so a paid header with From 3 and To_ 40 is not marked but can still be unmarked.
        if (HN->Is_Pay != 1 || (on && HN->From <= 100 && HN->To_ <= 100)) return false;
        HN->Archive = on ? 1 : 0;
        return true;
    });
}

posting::Result markArchived(bool marked) {
    return markAll(BN, [marked] {
        BN->ARCHIVE = marked ? 0 : 1;
        return true;
    });
}

void toggleWaybill() {
    HN->Archive = toggled(HN->Archive);
    HN.put();
}

void toggleArchived() {
    BN->ARCHIVE = toggled(BN->ARCHIVE);
    BN.put();
}

}  // namespace admin::engine
