#pragma once
// The sort order of a list of one waybill's lines: key BY_HN with its range on the waybill of
// the HN buffer, and the filter over the bound name `resetName` (the list binds it to
// `resetId`, which the range's priming sets).

#include "core/framework/page_list.h"
#include "platform/numeric/types.h"

#include <string>

namespace stock {

core::SortOrder waybillLines(rt::Long& resetId, const std::string& resetName = "BRW1::Sort1:Reset:HN:ID");

}  // namespace stock
