#pragma once
// TempT: goods-id list kept in step with STV (prefix TT).

#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"
#include "platform/text/fixed_string.h"

namespace core {

struct GoodsIdRow {
    rt::Short NO;
    rt::String<20> ID;  // STV:ID as left-aligned digits
};

extern const rt::RecordDecl<GoodsIdRow> goodsIdRowRecord;
extern const rt::FileDecl<GoodsIdRow> goodsIdListFile;
extern rt::FileRef<GoodsIdRow> TempT;

}  // namespace core
