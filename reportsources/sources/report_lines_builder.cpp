#include "reportsources/sources/report_lines_builder.h"

#include <algorithm>
#include <chrono>

#include "core/data/records.h"
#include "core/login/login_state.h"
#include "platform/errors/error_codes.h"
#include "platform/errors/error_state.h"
#include "platform/errors/error_texts.h"
#include "platform/store/read_scope.h"
#include "platform/store/transaction.h"
#include "platform/thread/scheduler.h"
#include "platform/thread/time_slice.h"
#include "platform/view/kept_records.h"
#include "reportengine/run/report_run.h"
#include "reportsources/frame/record_walk.h"

namespace reportsources {

namespace {

BuildOutcome failure(int code, const rt::FileBase& file) {
    return {code, rt::errorTextFor(code), file.label(), 0};
}

// Other program threads run once a time slice; the yield also ends the slice's reads, so other
// stations' writers of the files read wait no longer than a slice.
constexpr std::chrono::milliseconds kSlice{40};

bool inSelection(rt::Long goods) {
    core::SEL->ID = goods;
    core::SEL->ID_HS = core::CurrentSel;
    return core::SEL.get("BY_ID") == 0;
}

}  // namespace

int progressPercent(long done, long total) {
    if (total <= 0) return 0;
    return static_cast<int>(std::clamp(done * 100 / total, 0L, 100L));
}

BuildOutcome buildReportLines(rt::FileRef<core::ReportLine>& out, const MovementChoices& choices,
                              const std::function<void(int)>& progress) {
    using core::HN;
    using core::NData;
    using core::STV;
    rt::store::Transaction tx({&out}, {.locks = {&out}, .timeout = std::chrono::seconds(5), .lockRounds = 1,
                                       .lockWaitSeconds = 5});
    if (!tx) return failure(tx.error(), out);
    if (out.empty() != 0) return failure(rt::errorCode(), out);
    // The shared files are read in one read transaction a slice; the temporary file's writes
    // belong to the transaction and keep it.
    rt::store::ReadScope reads;
    rt::TimeSlice slice(kSlice, reportengine::kRecordsPerSlice);
    rt::KeptRecords headers(HN, HN.key("BY_ID"));  // a waybill's header read once for all its lines
    headers.setLimitBytes(kJoinedBytes);
    BuildOutcome done;
    const long goods = STV.records();
    long seen = 0;
    STV.clear();
    STV.setOrder("BY_TTV");
    int rc;
    while ((rc = STV.next()) == 0) {
        if (progress) progress(progressPercent(++seen, goods));
        if (slice.over()) rt::yield();
        if (choices.useSelection == 1 && !inSelection(STV->ID)) continue;
        NData.clear();
        NData->ID_Tov = STV->ID;
        NData.setOrderAt("BY_TOV");
        int lr;
        while ((lr = NData.next()) == 0 && NData->ID_Tov == STV->ID) {
            HN.clear();
            HN->ID = NData->ID_HN;
            if (headers.get() != 0) HN.clear();
            if (movementFits(choices, *HN)) {
                out.clear();
                out->ID = NData->ID;
                out->ID_HN = NData->ID_HN;
                out->ID_TOV = NData->ID_Tov;
                out->KOL = NData->Kol;
                out->PRICE = NData->Price;
                out->PRICE_ = NData->Price_;
                if (out.add() != 0) return failure(rt::errorCode(), out);
                ++done.lines;
            }
            if (slice.over()) rt::yield();
        }
        if (lr != 0 && lr != rt::err::RecordNotAvailable) return failure(lr, NData);
    }
    if (rc != rt::err::RecordNotAvailable) return failure(rc, STV);
    if (tx.commit() != 0) return failure(tx.error(), out);
    return done;
}

}  // namespace reportsources
