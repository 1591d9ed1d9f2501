#pragma once
// The identifiers of clients: an organisation has a multiple of 100, its subdivisions the
// next 99 numbers, so the organisation of client n is n - (n mod 100). The searches read the
// alias ACLI (open on this thread); they move its position and leave its buffer as found.

#include "platform/numeric/types.h"

#include <optional>

namespace refbooks {

inline constexpr rt::Long kBlock = 100;

constexpr rt::Long organisationOf(rt::Long id) { return id - id % kBlock; }
constexpr bool isOrganisation(rt::Long id) { return id % kBlock == 0; }

// The first identifier of the block after the greatest identifier in the file (100 for an
// empty file), even when lower blocks are free.
rt::Long nextOrganisationId();

// The next identifier in the block of organisation `head` (any identifier of the block will
// do): one more than the greatest identifier there. Nothing when the block is full.
std::optional<rt::Long> nextSubdivisionId(rt::Long head);

// A subdivision of the organisation exists (a client of the block other than the
// organisation itself).
bool hasSubdivisions(rt::Long organisation);

}  // namespace refbooks
