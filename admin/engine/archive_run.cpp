#include "admin/engine/archive_run.h"

#include "admin/engine/archive_layout.h"
#include "admin/engine/run_steps.h"
#include "core/data/records.h"
#include "platform/datetime/date.h"
#include "platform/errors/error_codes.h"
#include "platform/errors/error_state.h"
#include "platform/text/cp1251.h"

#include <vector>

namespace admin::engine {

using namespace rt::literals;
using core::BN;
using core::HN;
using core::NData;
namespace posting = core::posting;

namespace {

bool qualifies() { return HN->Archive == 1 && HN->Is_Pay == 1 && partiesOf(HN->From, HN->To_).has_value(); }

class ArchiveRun {
public:
    // The header `id`, its lines and its BN record.
    RunStep archive(rt::Long id) {
        HN.clear();
        HN->ID = id;
        if (HN.get("BY_ID") != 0) return failedOn("HN");
        const Parties parties = *partiesOf(HN->From, HN->To_);
        rt::Long pair = 0;
        if (RunStep s = paymentPair(HN->Pay_Type, HN->No, pair); s.failed) return s;

        std::vector<std::string> images, positions;
        NData.clear();
        NData->ID_HN = id;
        NData.setOrderAt("BY_HN");
        for (;;) {
            const int rc = NData.next();
            if (rc == rt::err::RecordNotAvailable || (rc == 0 && NData->ID_HN != id)) break;
            if (rc != 0) return failedOn("NData");
            images.push_back(NData.image());
            positions.push_back(NData.position());
            auto& kol = goods_[NData->ID_Tov];
            rt::Decimal& at = kol[static_cast<std::size_t>(parties.warehouse - 1)];
            at = parties.direction == Direction::Sale ? at - NData->Kol.value() : at + NData->Kol.value();
        }

        BN.clear();
        BN->DATEA = rt::today();
        BN->TIMEA = rt::clockTime();
        BN->NND = static_cast<rt::Long>(images.size());
        BN->ID = HN->ID;
        BN->NO = HN->No;
        BN->FROM = HN->From;
        BN->TO_ = HN->To_;
        BN->TOTAL = HN->Total;
        BN->ARCHIVE = HN->Archive;
        BN->HN_DATA = headerBlob(HN.image());
        BN->DND = linesBlob(images);
        if (BN.add() != 0)
            return {true, std::string("Накладная № "_cp) + std::to_string(HN->No) +
                              std::string(" скорее всего уже была архивирована. "_cp) + rt::errorText() + "BN"};
        for (const std::string& p : positions)
            if (NData.getAt(p) != 0 || NData.erase() != 0) return failedOn("NData");
        addToClientTotals(clients_[parties.client], parties.direction, HN->Total.value(), pair);
        if (HN.erase() != 0) return failedOn("HN");
        return {};
    }

    RunStep log() { return writeRunLog(goods_, clients_, false, "BACKUP"); }

private:
    GoodsTotals goods_;
    ClientTotals clients_;
};

}  // namespace

posting::Result archiveMarked(const RunHooks& hooks) {
    ArchiveRun run;
    return runMarked({.file = HN,
                      .label = "HN",
                      .marked = qualifies,
                      .id = [] { return HN->ID; },
                      .move = [&run](rt::Long id) { return run.archive(id); },
                      .log = [&run] { return run.log(); },
                      .doneText = "Архивация выполнена."_cp},
                     hooks);
}

}  // namespace admin::engine
