#pragma once
// The choices of a cash-operations report and whether an operation fits them (Filter):
// a cash date within the period (0 never fits), the posting state (2 posted: KAS:Prov 0 does
// not fit; 3 not posted: KAS:Prov 1 does not fit), cash (KAS:Nal 0) only when "Наличные" is
// ticked and non-cash (KAS:Nal 1) only when "Безналичные" is.

#include <string>

#include "core/data/records/cash_operations.h"
#include "platform/numeric/types.h"

namespace reportsources {

struct KassaChoices {
    rt::Long cash = 0;       // "Наличные" ticked
    rt::Long nonCash = 0;    // "Безналичные" ticked
    rt::Byte postState = 0;  // 1 all, 2 posted, 3 not posted; 0 none chosen
};

struct KassaCriteria {
    rt::Long startDate = 0;
    rt::Long endDate = 0;
    KassaChoices choices;
};

bool kassaMatch(const KassaCriteria& c, const core::CashOperation& op);

// The last choices made in the parameter window anywhere in the program; each run takes
// its own copy.
extern KassaChoices lastKassaChoices;
// The document type's text the last "Начать" gave, where a run's starts.
extern std::string lastKassaTypeDoc;

}  // namespace reportsources
