#pragma once
// _S: rows of the goods card report.
// A report creates the file under a fresh name kept in Tmp_S_File, fills it, reads it and
// removes it. C++ reserves names that begin with an underscore and a capital, so the global
// is TmpS; its label is _S.

#include "platform/numeric/decimal_field.h"
#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"
#include "platform/text/fixed_string.h"

namespace core {

struct GoodsCardRow {
    rt::Long DATE;
    rt::String<200> ACTION;
    rt::DecimalField<9, 3> KOL;
    rt::DecimalField<9, 2> PRICE;
    rt::Long ID;   // waybill header
    rt::Long ID_;  // critical-operation record
};

extern const rt::RecordDecl<GoodsCardRow> goodsCardRowRecord;
extern const rt::FileDecl<GoodsCardRow> goodsCardFile;
extern rt::FileRef<GoodsCardRow> TmpS;

}  // namespace core
