#pragma once
// The rows of the designer's dictionary tree, top to bottom: the data source's files and
// fields, the calculated fields and totals, and the standard operators and functions.

#include <memory>
#include <vector>

#include "platform/numeric/types.h"
#include "platform/text/fixed_string.h"
#include "reportengine/model/report_model.h"

namespace reportengine {

enum class LevelIcon : rt::Short { Root = 1, Folder = 2, Relation = 3, RelationOpen = 4, Name = 5 };

struct LevelQueueRow {
    rt::Byte MARKFLAG = 0;
    rt::String<100> DISPLAY;
    LevelIcon ICON = LevelIcon::Name;
    rt::Long LEVEL = 0;  // the depth; negative: the folder is closed
    rt::String<64> FIELDNAME;  // the name inserted into an expression
    rt::String<20> FIELDPICTURE;
    rt::String<30> COLUMNHEADING;
    std::shared_ptr<ReportVariable> USERVARIABLE;  // a calculated field's or total's row
    rt::Byte MEMORYALLOCATED = 0;                  // 1: the row owns its variable
};

using LevelQueue = std::vector<LevelQueueRow>;

}  // namespace reportengine
