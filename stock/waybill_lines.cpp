/*
 * Describes a list of one waybill's lines.
 */
#include "stock/waybill_lines.h"

#include "core/data/records.h"

namespace stock {

core::SortOrder waybillLines(rt::Long& resetId, const std::string& resetName) {
    return {.key = "BY_HN",
            .filter = "NData:ID_HN = " + resetName,
            .range = 1,
            .prime = [&resetId] {
                // Held by reference: the variable must outlive the returned order.
                resetId = core::HN->ID;
                core::NData->ID_HN = core::HN->ID;
            }};
}

}  // namespace stock
