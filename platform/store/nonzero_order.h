#pragma once
// Reads in a key's order over only the records whose number field is not zero, for a loop
// that skips the others (the stock of one warehouse in the goods type order).
//
//   STV.setOrder("BY_TTV");
//   rt::store::onlyNonzero(STV, "Ost", 2);  // next and previous now skip Ost[2] = 0
//
// The order is declared beside the keys (rt::nonzeroOrder, record_decl.h) and kept by the file
// as a partial index over the key's column, which SQLite keeps current for every writer; the
// stored layout and its check know nothing of it. An open for writing makes the index in a
// file that lacks it (one of an earlier build) when no other station holds the file; without
// it the same records are read through the key's own index.
//
// False, and nothing changed, when the file declares no such order over its current order.
// It holds until the order is set again or the file closes.

#include <cstdint>
#include <string_view>

#include "platform/store/file_ref.h"

namespace rt::store {

bool onlyNonzero(FileBase& file, std::string_view field, std::uint32_t element = 1);

}  // namespace rt::store
