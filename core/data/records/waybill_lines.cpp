/*
 * Builds NData, the enciphered waybill lines file.
 */
#include "core/data/records/waybill_lines.h"

#include "core/data/file_names.h"
#include "core/data/records/key_flags.h"

namespace core {

using rt::asc;
using rt::field;
using rt::key;
using R = WaybillLine;

// The lines of one waybill are reached through BY_HN and those of one goods item through BY_TOV,
// so both let values repeat. BY_HN holds ID_HN alone and sets no order among the lines of a
// waybill.
const rt::RecordDecl<WaybillLine> waybillLineRecord{
    "ND",
    {field("ID", &R::ID), field("ID_HN", &R::ID_HN), field("ID_Tov", &R::ID_Tov), field("Kol", &R::Kol),
     field("OST", &R::OST), field("Price", &R::Price), field("Price_", &R::Price_)},
    {key("BY_ID", {asc(&R::ID)}, keys::Primary), key("BY_HN", {asc(&R::ID_HN)}, keys::Dup),
     key("BY_TOV", {asc(&R::ID_Tov)}, keys::Dup)}};

const rt::FileDecl<WaybillLine> waybillLineFile{.record = waybillLineRecord, .path = &NData_file,
                                                .owner = true, .password = &DBPassword,
                                                .enciphered = true};
rt::FileRef<WaybillLine> NData{waybillLineFile, "NData"};

}  // namespace core
