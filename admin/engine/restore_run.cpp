/*
 * Moves marked archive records back into the live files. runMarked drives the pass and calls
 * restore once for each marked id, then log after the last; a RestoreRun gathers the goods and
 * client totals between those calls. The steps work on the global record buffers BN, HN and NData,
 * and a failed step makes runMarked return before its commit.
 */
#include "admin/engine/restore_run.h"

#include "admin/engine/archive_layout.h"
#include "admin/engine/run_steps.h"
#include "core/data/records.h"
#include "platform/errors/error_state.h"
#include "platform/text/cp1251.h"

namespace admin::engine {

using namespace rt::literals;
using core::BN;
using core::HN;
using core::NData;
namespace posting = core::posting;

namespace {

class RestoreRun {
public:
    // The archive record `id` back into HN and NData.
    RunStep restore(rt::Long id) {
        BN.clear();
        // The id was noted during the earlier pass, so the record has to be read again; its fields
        // then serve the whole step up to the erase.
        BN->ID = id;
        if (BN.get("BY_ID") != 0) return failedOn("BN");
        const std::optional<std::string> header = headerOf(BN->HN_DATA.view());
        if (!header || HN.setImage(*header) != 0) return damaged();
        HN->Archive = 0;  // back unmarked
        if (HN.add() != 0)
            return {true, std::string("Накладная № "_cp) + std::to_string(HN->No) +
                              std::string(" скорее всего уже была восстановлена. "_cp) + rt::errorText() + "HN"};
        // A waybill without a warehouse and client pair still gets its header and lines back but
        // adds nothing to the totals.
        const std::optional<Parties> parties = partiesOf(HN->From, HN->To_);
        for (rt::Long k = 1; k <= BN->NND; ++k) {
            const std::optional<std::string> line = lineOf(BN->DND.view(), static_cast<std::size_t>(k));
            if (!line || NData.setImage(*line) != 0) return damaged();
            if (NData.add() != 0)
                return {true, std::string("Ошибка восстановления базы. Строка 84: "_cp) + rt::errorText() + "NData"};
            if (!parties) continue;
            rt::Decimal& at = goods_[NData->ID_Tov][static_cast<std::size_t>(parties->warehouse - 1)];
            // A sale of 5 from warehouse 2 adds 5 at index 1, a receipt of 5 there subtracts 5.
            // The log takes these signs as they stand, whereas the client totals are negated when
            // written.
            at = parties->direction == Direction::Sale ? at + NData->Kol.value() : at - NData->Kol.value();
        }
        // Erased only after the last line is added, as the loop reads NND and DND from this
        // record.
        if (BN.erase() != 0) return failedOn("BN");
        if (parties) {
            rt::Long pair = 0;
            if (RunStep s = paymentPair(HN->Pay_Type, HN->No, pair); s.failed) return s;
            addToClientTotals(clients_[parties->client], parties->direction, HN->Total.value(), pair);
        }
        return {};
    }

    RunStep log() { return writeRunLog(goods_, clients_, true, "RESTORE"); }

private:
    RunStep damaged() const {
        return {true, std::string("Запись архива накладной № "_cp) + std::to_string(BN->NO) +
                          std::string(" повреждена. "_cp) + "BN"};
    }

    GoodsTotals goods_;
    ClientTotals clients_;
};

}  // namespace

posting::Result restoreMarked(const RunHooks& hooks) {
    RestoreRun run;
    return runMarked({.file = BN,
                      .label = "BN",
                      .marked = [] { return BN->ARCHIVE == 0; },
                      .id = [] { return BN->ID; },
                      .move = [&run](rt::Long id) { return run.restore(id); },
                      .log = [&run] { return run.log(); },
                      .doneText = "Восстановление выполнено."_cp},
                     hooks);
}

}  // namespace admin::engine
