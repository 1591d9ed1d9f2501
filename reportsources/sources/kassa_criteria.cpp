/*
 * Tests a cash operation against the criteria one condition at a time, and holds the choices that
 * outlast a run.
 */
#include "reportsources/sources/kassa_criteria.h"

namespace reportsources {

KassaChoices lastKassaChoices;
std::string lastKassaTypeDoc;

bool kassaMatch(const KassaCriteria& c, const core::CashOperation& op) {
    if (op.Date_Kas == 0 || op.Date_Kas < c.startDate || op.Date_Kas > c.endDate) return false;
    // Posting states 0 and 1 pass both tests, whatever Prov holds.
    if (c.choices.postState == 2 && op.Prov == 0) return false;
    if (c.choices.postState == 3 && op.Prov == 1) return false;
    if (c.choices.cash == 0 && op.Nal == 0) return false;
    if (c.choices.nonCash == 0 && op.Nal == 1) return false;
    return true;
}

}  // namespace reportsources
