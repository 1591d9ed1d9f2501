/*
 * Ties the goods-id layout, its two keys and the path variable TempT_File together into the file
 * reference TempT. Neither key is unique, so a number or an id may repeat.
 */
#include "core/data/records/goods_id_list.h"

#include "core/data/file_names.h"
#include "core/data/records/key_flags.h"

namespace core {

using rt::asc;
using rt::field;
using rt::key;
using R = GoodsIdRow;

const rt::RecordDecl<GoodsIdRow> goodsIdRowRecord{
    "TT",
    {field("NO", &R::NO), field("ID", &R::ID)},
    {key("BY_NO", {asc(&R::NO)}, keys::Dup), key("BY_ID", {asc(&R::ID)}, keys::Dup)}};

// no password
const rt::FileDecl<GoodsIdRow> goodsIdListFile{.record = goodsIdRowRecord, .path = &TempT_File};
rt::FileRef<GoodsIdRow> TempT{goodsIdListFile, "TempT"};

}  // namespace core
