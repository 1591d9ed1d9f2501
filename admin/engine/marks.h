#pragma once
// The marks of the archive and restore lists, set in bulk, each pass in one transaction over
// its file (begun within 1 second; otherwise refused with "Не могу начать транзакцию,
// попробуйте позже.", nothing changed):
//   markWaybills(true)   HN:Archive 1 on every paid header with a client above 100, the
//                        headers the archive list shows;
//   markWaybills(false)  HN:Archive 0 on every paid header;
//   markArchived(true)   BN:ARCHIVE 0 (to restore) on every archive record; false: 1.
// And one mark toggled by the lists' change button (a plain write of the current record):
//   toggleWaybill        HN:Archive 0 becomes 1, any other value 0;
//   toggleArchived       BN:ARCHIVE likewise.

#include "core/posting_result.h"

namespace admin::engine {

core::posting::Result markWaybills(bool on);
core::posting::Result markArchived(bool marked);

void toggleWaybill();
void toggleArchived();

}  // namespace admin::engine
