#pragma once
// TVK:PrintNakl: custom forms of one waybill (the waybill, its invoice, its certificates).
// The records: every waybill with its lines and their goods; the report's filter picks the
// waybill, through CurrentRec or Select:Rec(). Printing starts from the waybill in the
// thread's HN buffer, or else from the picker Select:Nakl; without a waybill nothing prints.
// Select:Rec() opens the picker once in a run and gives its choice at every evaluation.

#include "reportsources/sources/waybill_source.h"

namespace reportsources {

class WaybillDocumentsSource : public WaybillSource {
public:
    explicit WaybillDocumentsSource(SourceFace face);

protected:
    DictionaryShape dictionaryShape() override;
    void bindNames(NameBinder& binder) override;
    bool prepare(bool design) override;
};

// The procedure of the program.
void TVK_PrintNakl();

}  // namespace reportsources
