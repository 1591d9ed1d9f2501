/*
 * Describes the stored layout and keys of cash operations, then the file, then the two globals
 * that work on it; the definitions are initialised from top to bottom, so each must stay below the
 * one it uses.
 */
#include "core/data/records/cash_operations.h"

#include "core/data/file_names.h"
#include "core/data/records/key_flags.h"

namespace core {

using rt::asc;
using rt::desc;
using rt::field;
using rt::key;
using R = CashOperation;

// BY_DATE_CREATE runs newest first by Date and then Time, while BY_DATE goes by Date_Kas, another
// field. An operation with a later Date_Kas than Date can therefore stand at different places in
// the two.
const rt::RecordDecl<CashOperation> cashOperationRecord{
    "KAS",
    {field("ID", &R::ID), field("Prov", &R::Prov), field("Date", &R::Date), field("Time", &R::Time),
     field("Date_Kas", &R::Date_Kas), field("No_Kas", &R::No_Kas), field("Nal", &R::Nal),
     field("Many", &R::Many), field("NDS", &R::NDS), field("ID_IN", &R::ID_IN),
     field("Family_In", &R::Family_In), field("ID_OUT", &R::ID_OUT), field("Family_Out", &R::Family_Out),
     field("Plat", &R::Plat), field("VID_Plateg", &R::VID_Plateg), field("DATE_POL", &R::DATE_POL),
     field("VID_OP", &R::VID_OP), field("NAZN_PL", &R::NAZN_PL), field("Kod", &R::Kod),
     field("OCH", &R::OCH), field("REZ", &R::REZ), field("CHECK", &R::CHECK)},
    {key("BY_ID", {asc(&R::ID)}, keys::Primary),
     key("BY_DATE_CREATE", {desc(&R::Date), desc(&R::Time)}, keys::Dup),
     key("BY_DATE", {desc(&R::Date_Kas)}, keys::Dup),
     key("BY_IN", {asc(&R::ID_IN)}, keys::Dup),
     key("BY_OUT", {asc(&R::ID_OUT)}, keys::Dup)}};

const rt::FileDecl<CashOperation> cashOperationFile{.record = cashOperationRecord, .path = &Kas_File,
                                                    .owner = true, .password = &DBPassword,
                                                    .enciphered = true};
rt::FileRef<CashOperation> KAS{cashOperationFile, "KAS"};
// Shares the declaration with KAS, so a change to path, password or layout reaches both.
rt::FileRef<CashOperation> AKAS{cashOperationFile, "AKAS"};

}  // namespace core
