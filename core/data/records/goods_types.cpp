/*
 * Builds TTV, the goods types file, from its layout, its keys and the shared password.
 */
#include "core/data/records/goods_types.h"

#include "core/data/file_names.h"
#include "core/data/records/key_flags.h"

namespace core {

using rt::asc;
using rt::field;
using rt::key;
using R = GoodsType;

// Identifiers must differ, while names may repeat and sort with case counted; a zero ID or a blank
// name is left out of its key.
const rt::RecordDecl<GoodsType> goodsTypeRecord{
    "TTV",
    {field("ID", &R::ID), field("Name", &R::Name)},
    {key("BY_ID", {asc(&R::ID)}, keys::Primary), key("BY_NAME", {asc(&R::Name)}, keys::DupCase)}};

// protected by the password but not enciphered
const rt::FileDecl<GoodsType> goodsTypeFile{.record = goodsTypeRecord, .path = &Ttv_file,
                                            .owner = true, .password = &DBPassword};
rt::FileRef<GoodsType> TTV{goodsTypeFile, "TTV"};

}  // namespace core
