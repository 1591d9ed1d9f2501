#pragma once
// A read of a file narrowed by a range of another key than its order's, for a view whose
// filter bounds that key.
//
//   if (rt::store::narrow(HN, HN.key("BY_DATE"), low, high, 2000)) ... only those are read
//
// When at most atMost records have bytes of the key that begin with at least `low` and at
// most `high` (key prefixes as RecordLayout::keyPrefix makes them; empty: no end), next and
// previous of the calling thread's instance read from then on only those, in the current
// order (the store sorts them), until the order is set again or the file closes. False, and
// nothing changed, when there are more (or on a failure: reads then go on unnarrowed).

#include <string_view>

#include "platform/store/file_ref.h"

namespace rt::store {

bool narrow(FileBase& file, KeyId key, std::string_view low, std::string_view high, int atMost);

}  // namespace rt::store
