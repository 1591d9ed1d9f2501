#pragma once
// TVK:Kassa:Select, the parameter window of the cash-operations reports: "Кассовые операции"
// with the period (today..today at every opening), "Наличные", "Безналичные" and "Тип
// документов" (the last choices made anywhere in the program). "Начать" with the start after
// the end refuses on the start date, without a document type on the group; otherwise it
// gives the run its criteria and the document type's text and closes. Closed any other way,
// the run keeps the criteria shown and the text of the last start. The choices shown are kept as the
// last ones however the window closes.

#include <string>

#include "core/framework/procedure.h"
#include "reportsources/sources/kassa_criteria.h"

namespace reportsources {

class KassaSelectWindow : public core::Procedure {
public:
    KassaSelectWindow(KassaCriteria& criteria, std::string& typeDoc);

    enum Control { kStartLabel = 1, kStart, kEndLabel, kEnd, kMoney, kCash, kNonCash, kKind, kAll, kPosted, kOpen, kRun };

private:
    void layout(rt::Window& w) override;
    int firstControl() const override { return kStart; }
    void onReturn() override;
    void start();

    KassaCriteria& criteria_;
    std::string& typeDoc_;
};

}  // namespace reportsources
