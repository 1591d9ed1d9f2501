#pragma once
// The parties of a waybill or cash operation as the reports see them: a client's record, or
// for a party of 9 or below (the firm's own warehouse or console) a blank client record that
// holds the firm's data (name, bank, accounts, codes, address, telephone; each cut to its
// field, the identifier 0, the memo blank).

#include "core/data/records/clients.h"
#include "platform/numeric/types.h"
#include "platform/view/kept_records.h"

namespace reportsources {

inline bool firmParty(rt::Long id) { return id <= 9; }

void fillFirmData(core::Client& rec);

// The party into the file's buffer: the client by its identifier (false when it cannot be
// read; through `kept` when given, a look-up of the file by BY_ID) or the firm's data.
bool readParty(rt::FileRef<core::Client>& file, rt::Long id, rt::KeptRecords* kept = nullptr);

}  // namespace reportsources
