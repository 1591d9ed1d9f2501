#include "refbooks/clients/client_ids.h"

#include "core/data/records/clients.h"

#include <limits>

namespace refbooks {

using core::ACLI;

namespace {

// The greatest identifier not above `id`; nothing when there is none.
std::optional<rt::Long> lastUpTo(rt::Long id) {
    ACLI.clear();
    ACLI->ID = id;
    if (ACLI.setOrderAt("BY_ID") != 0 || ACLI.previous() != 0) return std::nullopt;
    return ACLI->ID;
}

}  // namespace

rt::Long nextOrganisationId() {
    const auto last = lastUpTo(std::numeric_limits<rt::Long>::max());
    return last ? organisationOf(*last) + kBlock : kBlock;
}

std::optional<rt::Long> nextSubdivisionId(rt::Long head) {
    const rt::Long first = organisationOf(head);
    const auto last = lastUpTo(first + kBlock - 1);
    // The organisation itself may be gone (another station): the block starts anew.
    const rt::Long found = last && *last >= first ? *last : first;
    if (found + 1 >= first + kBlock) return std::nullopt;
    return found + 1;
}

bool hasSubdivisions(rt::Long organisation) {
    ACLI.clear();
    ACLI->ID = organisation + 1;
    if (ACLI.setOrderAt("BY_ID") != 0 || ACLI.next() != 0) return false;
    // Only a client of this block counts: the next one may belong to a later organisation.
    return ACLI->ID < organisation + kBlock && !isOrganisation(ACLI->ID);
}

}  // namespace refbooks
