/*
 * Feeds reports that range over many waybills, adding to the shared waybill source a dictionary
 * tree and the client joins of the header view.
 */
#include "reportsources/sources/waybill_list_source.h"

#include "core/data/records.h"
#include "core/names/procedure_names.h"
#include "platform/text/cp1251.h"
#include "reportsources/sources/shared_names.h"

namespace reportsources {

using namespace rt::literals;

WaybillListSource::WaybillListSource(SourceFace face) : WaybillSource(core::Proc::TVK_Nakl, std::move(face)) {}

DictionaryShape WaybillListSource::dictionaryShape() {
    return {.kind = core::Proc::TVK_Nakl,
            .processed = {{&headerTable(),
                           kIconFile,
                           {{&clientAliasTable(), kIconManyToOne, {}},
                            {&clientTable(), kIconManyToOne, {}},
                            {&lineTable(), kIconOneToMany, {{&goodsTable(), kIconManyToOne, {}}}}}}},
            .others = {{&clientTable(), kIconFile, {}}, {&clientAliasTable(), kIconFile, {}}},
            .data = dataNames(),
            .functions = {amountInWordsName()}};
}

// Called by buildWalk while it sets up the header view. To_ leads to the recipient in ACLI and
// From to the sender in CLI, matching the two many-to-one branches that dictionaryShape() hangs
// under the headers.
void WaybillListSource::joinHeaders(rt::View& headers) {
    headers.join(core::ACLI, "BY_ID", {"To_"});
    headers.join(core::CLI, "BY_ID", {"From"});
}

void TVK_Nakl() { WaybillListSource(boxedFace()).start(); }

}  // namespace reportsources
