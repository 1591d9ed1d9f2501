#pragma once
// The organisations (clients whose identifier is a multiple of 100) for the head lists of the
// client list and form.

#include "platform/numeric/types.h"
#include "platform/text/fixed_string.h"
#include "platform/window/control.h"

#include <memory>
#include <vector>

namespace refbooks {

struct Organisation {
    rt::String<40> name;
    rt::Long id;
};

// Reads them by name from ACLI (open on this thread) through a view filtered on
// "ACLI:ID % 100 = 0"; a view that cannot be filtered shows standard message 36. False after
// a failed read, once standard message 35 with "ACLI" was shown.
bool readOrganisations(std::vector<Organisation>& out);

// The rows of a drop list: the names. The vector must outlive the rows.
std::shared_ptr<rt::RowSource> organisationRows(const std::vector<Organisation>& list);

}  // namespace refbooks
