#pragma once
// TVK:Nakl: reports over many waybills. The records: every waybill with its parties and its
// lines with their goods; no preparation, CurrentRec stays 0 and there is no Select:Rec().

#include "reportsources/sources/waybill_source.h"

namespace reportsources {

class WaybillListSource : public WaybillSource {
public:
    explicit WaybillListSource(SourceFace face);

protected:
    DictionaryShape dictionaryShape() override;
    void joinHeaders(rt::View& headers) override;
};

void TVK_Nakl();

}  // namespace reportsources
