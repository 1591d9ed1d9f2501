#pragma once
// TVK:PrintKas: custom forms of one cash operation (orders, payment orders and demands). The
// records: every cash operation with its parties; the report's filter picks the operation,
// through CurrentRec or Select:Rec(). Printing starts from the operation in the thread's KAS
// buffer when it is one (4 or above, 1 to 3 are the running totals), or else from the picker
// Select:Kas, whose answer is taken whatever it is. Select:Rec() opens the picker once in a
// run and gives its choice at every evaluation.

#include "reportsources/sources/cash_source.h"

namespace reportsources {

class CashDocumentsSource : public CashSource {
public:
    explicit CashDocumentsSource(SourceFace face);

protected:
    DictionaryShape dictionaryShape() override;
    void bindNames(NameBinder& binder) override;
    bool prepare(bool design) override;
};

void TVK_PrintKas();

}  // namespace reportsources
