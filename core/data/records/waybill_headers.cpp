/*
 * Builds the enciphered waybill header file and two references to it, HN and AHN, so that one can
 * keep its current record while the other reads elsewhere.
 */
#include "core/data/records/waybill_headers.h"

#include "core/data/file_names.h"
#include "core/data/records/key_flags.h"

namespace core {

using rt::asc;
using rt::desc;
using rt::field;
using rt::key;
using R = WaybillHeader;

// Each party side has two keys: one by Date and No falling, which lists the newest first, and one
// by Date_N rising. The party is the first part, so its waybills lie together and a reader stops
// when the party changes. An optional key drops a header when all its parts are 0: one without
// Date and Time is missing from BY_DATE but stays in BY_FROM through its party.
const rt::RecordDecl<WaybillHeader> waybillHeaderRecord{
    "HN",
    {field("ID", &R::ID), field("No", &R::No), field("Date_N", &R::Date_N), field("Date", &R::Date),
     field("Time", &R::Time), field("From", &R::From), field("To_", &R::To_),
     field("From_Man", &R::From_Man), field("To_Man", &R::To_Man), field("Visa_Man", &R::Visa_Man),
     field("Dov_No", &R::Dov_No), field("Dov_Date", &R::Dov_Date), field("Dop_Data", &R::Dop_Data),
     field("Total", &R::Total), field("Current", &R::Current), field("Archive", &R::Archive),
     field("Pay_Type", &R::Pay_Type), field("Date_Pay", &R::Date_Pay), field("Is_Pay", &R::Is_Pay),
     field("N_Ch", &R::N_Ch), field("D_Ch", &R::D_Ch), field("UseNal", &R::UseNal)},
    {key("BY_ID", {asc(&R::ID)}, keys::Primary),
     key("BY_NO", {asc(&R::No)}, keys::Dup),
     key("BY_DATE", {desc(&R::Date), desc(&R::Time)}, keys::Dup),
     key("BY_FROM", {asc(&R::From), desc(&R::Date), desc(&R::No)}, keys::Dup),
     key("BY_FROM_PAY", {asc(&R::From), asc(&R::Date_N)}, keys::Dup),
     key("BY_TO_PAY", {asc(&R::To_), asc(&R::Date_N)}, keys::Dup),
     key("BY_TO_", {asc(&R::To_), desc(&R::Date), desc(&R::No)}, keys::Dup),
     key("BY_DATE_N", {desc(&R::Date_N)}, keys::Dup)}};

const rt::FileDecl<WaybillHeader> waybillHeaderFile{.record = waybillHeaderRecord, .path = &HN_file,
                                                    .owner = true, .password = &DBPassword,
                                                    .enciphered = true};
rt::FileRef<WaybillHeader> HN{waybillHeaderFile, "HN"};
rt::FileRef<WaybillHeader> AHN{waybillHeaderFile, "AHN"};

}  // namespace core
