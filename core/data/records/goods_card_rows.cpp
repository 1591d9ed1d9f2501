/*
 * Declares the rows of a temporary goods card table, with keys by date, ID and ID_ that all admit
 * duplicates.
 */
#include "core/data/records/goods_card_rows.h"

#include "core/data/file_names.h"
#include "core/data/records/key_flags.h"

namespace core {

using rt::asc;
using rt::field;
using rt::key;
using R = GoodsCardRow;

const rt::RecordDecl<GoodsCardRow> goodsCardRowRecord{
    "_S",
    {field("DATE", &R::DATE), field("ACTION", &R::ACTION), field("KOL", &R::KOL), field("PRICE", &R::PRICE),
     field("ID", &R::ID), field("ID_", &R::ID_)},
    {key("BY_DATE", {asc(&R::DATE)}, keys::Dup), key("BY_ID", {asc(&R::ID)}, keys::Dup),
     key("BY_ID_", {asc(&R::ID_)}, keys::Dup)}};

// no password
const rt::FileDecl<GoodsCardRow> goodsCardFile{.record = goodsCardRowRecord, .path = &Tmp_S_File};
// Named TmpS because C++ reserves names such as _S; the label given to the store keeps the
// underscore.
rt::FileRef<GoodsCardRow> TmpS{goodsCardFile, "_S"};

}  // namespace core
