/*
 * Declares the report's temporary table, with one key by date that lets several rows share a day.
 */
#include "core/data/records/client_card_rows.h"

#include "core/data/file_names.h"
#include "core/data/records/key_flags.h"

namespace core {

using rt::asc;
using rt::field;
using rt::key;
using R = ClientCardRow;

const rt::RecordDecl<ClientCardRow> clientCardRowRecord{
    "_T",
    {field("DATE", &R::DATE), field("TOTAL", &R::TOTAL), field("ID_KAS_IN", &R::ID_KAS_IN),
     field("ID_KAS_OUT", &R::ID_KAS_OUT), field("ID_FROM", &R::ID_FROM), field("ID_TO_", &R::ID_TO_),
     field("ID_OOP", &R::ID_OOP), field("ID_FIC", &R::ID_FIC)},
    {key("BY_DATE", {asc(&R::DATE)}, keys::Dup)}};

// no password
const rt::FileDecl<ClientCardRow> clientCardFile{.record = clientCardRowRecord, .path = &Tmp_T_File};
// Built on the address of Tmp_T_File, not on a fixed name, so each report can put its own fresh
// name there.
rt::FileRef<ClientCardRow> TmpT{clientCardFile, "_T"};

}  // namespace core
