#pragma once
// TVK:Kassa: reports over the cash operations. Every operation goes to the report with its
// parties and Filter, whether it fits the choices of the parameter window TVK:Kassa:Select
// (shown before every print, never before a design). The period, the choices, Type_Doc and
// Filter belong to the run: two reports at once never change each other's.

#include "reportsources/sources/cash_source.h"
#include "reportsources/sources/kassa_criteria.h"

namespace reportsources {

class CashOperationsSource : public CashSource {
public:
    explicit CashOperationsSource(SourceFace face);

    // The run's criteria (the tests give them without the window).
    KassaCriteria criteria;

protected:
    DictionaryShape dictionaryShape() override;
    void bindNames(NameBinder& binder) override;
    bool prepare(bool design) override;
    void onRecord() override;

    // The parameter window on this thread; the tests replace it.
    virtual void askCriteria();
};

void TVK_Kassa();

}  // namespace reportsources
