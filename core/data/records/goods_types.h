/*
 * Lays out a goods type as an identifier and a name, and shares one file reference to the types,
 * TTV.
 */
#pragma once
// TTV: goods types.

#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"
#include "platform/text/fixed_string.h"

namespace core {

struct GoodsType {
    rt::Long ID;
    rt::String<40> Name;
};

extern const rt::RecordDecl<GoodsType> goodsTypeRecord;
extern const rt::FileDecl<GoodsType> goodsTypeFile;
extern rt::FileRef<GoodsType> TTV;

}  // namespace core
