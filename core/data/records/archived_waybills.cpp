/*
 * Ties the members of ArchivedWaybill to their stored field names and keys, and builds from that
 * the file declaration and the global BN, in this order because each definition uses the one
 * before it.
 */
#include "core/data/records/archived_waybills.h"

#include "core/data/file_names.h"
#include "core/data/records/key_flags.h"

namespace core {

using rt::asc;
using rt::desc;
using rt::field;
using rt::key;
using R = ArchivedWaybill;

// BY_FROM and BY_TO_ put the highest number first within one party: for FROM 5, NO 12 comes before
// NO 10. The two _PAY keys hold the party alone.
const rt::RecordDecl<ArchivedWaybill> archivedWaybillRecord{
    "BN",
    {field("DATEA", &R::DATEA), field("TIMEA", &R::TIMEA), field("NND", &R::NND), field("ID", &R::ID),
     field("NO", &R::NO), field("FROM", &R::FROM), field("TO_", &R::TO_), field("TOTAL", &R::TOTAL),
     field("ARCHIVE", &R::ARCHIVE), field("HN_DATA", &R::HN_DATA), field("DND", &R::DND)},
    // BY_ID is unique but not the primary key
    {key("BY_ID", {asc(&R::ID)}, keys::Unique),
     key("BY_ARC", {asc(&R::DATEA)}, keys::Dup),
     key("BY_NO", {asc(&R::NO)}, keys::Dup),
     key("BY_FROM", {asc(&R::FROM), desc(&R::NO)}, keys::Dup),
     key("BY_FROM_PAY", {asc(&R::FROM)}, keys::Dup),
     key("BY_TO_PAY", {asc(&R::TO_)}, keys::Dup),
     key("BY_TO_", {asc(&R::TO_), desc(&R::NO)}, keys::Dup)}};

const rt::FileDecl<ArchivedWaybill> archivedWaybillFile{
    .record = archivedWaybillRecord, .path = &BN_File, .owner = true, .password = &DBPassword,
    .enciphered = true};
rt::FileRef<ArchivedWaybill> BN{archivedWaybillFile, "BN"};

}  // namespace core
