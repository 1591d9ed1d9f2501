/*
 * Builds TmpNData, the work file of a sales report, on the path that Tmp_NData_File holds when the
 * file is opened.
 */
#include "core/data/records/report_lines.h"

#include "core/data/file_names.h"
#include "core/data/records/key_flags.h"

namespace core {

using rt::asc;
using rt::field;
using rt::key;
using R = ReportLine;

// The line ID is unique, while a waybill or a goods id may occur on many lines; a zero value keeps
// a line out of that key.
const rt::RecordDecl<ReportLine> reportLineRecord{
    "_ND",
    {field("ID", &R::ID), field("ID_HN", &R::ID_HN), field("ID_TOV", &R::ID_TOV), field("KOL", &R::KOL),
     field("OST", &R::OST), field("PRICE", &R::PRICE), field("PRICE_", &R::PRICE_)},
    {key("BY_ID", {asc(&R::ID)}, keys::Primary), key("BY_HN", {asc(&R::ID_HN)}, keys::Dup),
     key("BY_TOV", {asc(&R::ID_TOV)}, keys::Dup)}};

// no password
const rt::FileDecl<ReportLine> reportLineFile{.record = reportLineRecord, .path = &Tmp_NData_File};
rt::FileRef<ReportLine> TmpNData{reportLineFile, "_NData"};

}  // namespace core
