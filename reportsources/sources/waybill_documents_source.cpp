/*
 * Feeds the report engine for printing one waybill. It adds to the shared waybill source a
 * dictionary tree, the picker as a report function, and the step that settles CurrentRec before
 * the run. The picker reports its choice through the HN buffer, so that buffer links the two.
 */
#include "reportsources/sources/waybill_documents_source.h"

#include "core/data/records.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "platform/text/cp1251.h"
#include "reportsources/sources/shared_names.h"

namespace reportsources {

using namespace rt::literals;

namespace {

// The picker on this thread; the waybill it leaves in the HN buffer.
rt::Long pickWaybill() {
    core::callNamed(core::Proc::Select_Nakl);
    return core::HN->ID;
}

}  // namespace

WaybillDocumentsSource::WaybillDocumentsSource(SourceFace face)
    : WaybillSource(core::Proc::TVK_PrintNakl, std::move(face)) {}

DictionaryShape WaybillDocumentsSource::dictionaryShape() {
    return {.kind = core::Proc::TVK_PrintNakl,
            .processed = {{&headerTable(),
                           kIconFile,
                           {{&lineTable(), kIconOneToMany, {{&goodsTable(), kIconManyToOne, {}}}}}}},
            .others = {{&clientTable(), kIconFile, {}}, {&clientAliasTable(), kIconFile, {}}},
            .data = dataNames(),
            .functions = {{"Выбор накладной для печати"_cp, "Select:Rec()", "@N14"},
                          amountInWordsName()}};
}

void WaybillDocumentsSource::bindNames(NameBinder& b) {
    WaybillSource::bindNames(b);
    bindPickOnce(b, pickWaybill);
}

bool WaybillDocumentsSource::prepare(bool design) {
    // Designing a form needs no waybill, so the picker stays shut and CurrentRec keeps its value.
    if (design) return true;
    // HN->ID 3 gives CurrentRec 3 without a picker; with 0 the picker runs and fills HN, which the
    // next line tests.
    vars_.CurrentRec = core::HN->ID != 0 ? core::HN->ID : pickWaybill();
    return core::HN->ID != 0;
}

void TVK_PrintNakl() { WaybillDocumentsSource(boxedFace()).start(); }

}  // namespace reportsources
