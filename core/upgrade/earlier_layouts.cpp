/*
 * Describes the earlier record layouts to the store at run time: a table name, the fields in
 * struct order and the keys. The three goods layouts draw their common fields from one macro list
 * and their keys from one template, while the others spell theirs out. A file declaration points
 * to one of these constants to read or write a file in that old layout.
 */
#include "core/upgrade/earlier_layouts.h"

#include "core/data/records/key_flags.h"

namespace core {

using rt::asc;
using rt::desc;
using rt::field;
using rt::key;

namespace {

// G is the template parameter of the function that expands this, so one macro serves the three
// goods structs. #name makes the member's spelling the field name, so renaming a member changes
// the layout too.
#define QUELT_FIELD_DECL(type, name) field(#name, &G::name),

// Puts the shared fields first and the extra ones after them, the order in which the structs
// declare them.
template <class G>
std::vector<rt::FieldDecl> goodsFields(std::vector<rt::FieldDecl> extra) {
    std::vector<rt::FieldDecl> f{QUELT_GOODS_V1_FIELDS(QUELT_FIELD_DECL)};
    f.insert(f.end(), extra.begin(), extra.end());
    return f;
}

// A template because &G::ID has a different type for each struct, though the keys are the same.
template <class G>
std::vector<rt::KeyDecl> goodsKeys() {
    return {key("BY_ID", {asc(&G::ID)}, keys::Primary), key("BY_TTV", {asc(&G::ID_TTV)}, keys::Dup),
            key("BY_NAME", {asc(&G::Name)}, keys::DupCase)};
}

#undef QUELT_FIELD_DECL

}  // namespace

const rt::RecordDecl<GoodsV1> goodsV1Record{"STV", goodsFields<GoodsV1>({}), goodsKeys<GoodsV1>()};
const rt::RecordDecl<GoodsV2> goodsV2Record{
    "STV", goodsFields<GoodsV2>({field("Country", &GoodsV2::Country), field("NoGTD", &GoodsV2::NoGTD)}),
    goodsKeys<GoodsV2>()};
// The field length comes from the member's type: NoGTD is 40 characters here and 20 in version 2,
// the one difference by which a probe can tell the two apart.
const rt::RecordDecl<GoodsV3> goodsV3Record{
    "STV", goodsFields<GoodsV3>({field("Country", &GoodsV3::Country), field("NoGTD", &GoodsV3::NoGTD)}),
    goodsKeys<GoodsV3>()};

namespace {
using H = WaybillHeaderV1;
}
// Descending key parts put the latest first among records with the same From: dates 80001 and
// 80002 come out as 80002, 80001.
const rt::RecordDecl<WaybillHeaderV1> waybillHeaderV1Record{
    "HN",
    {field("ID", &H::ID), field("No", &H::No), field("Date_N", &H::Date_N), field("Date", &H::Date),
     field("Time", &H::Time), field("From", &H::From), field("To_", &H::To_),
     field("From_Man", &H::From_Man), field("To_Man", &H::To_Man), field("Visa_Man", &H::Visa_Man),
     field("Dov_No", &H::Dov_No), field("Dov_Date", &H::Dov_Date), field("Total", &H::Total),
     field("Current", &H::Current), field("Archive", &H::Archive), field("Pay_Type", &H::Pay_Type),
     field("Date_Pay", &H::Date_Pay), field("Is_Pay", &H::Is_Pay), field("N_Ch", &H::N_Ch),
     field("D_Ch", &H::D_Ch), field("UseNal", &H::UseNal), field("Dop_Data", &H::Dop_Data)},
    {key("BY_ID", {asc(&H::ID)}, keys::Primary),
     key("BY_NO", {asc(&H::No)}, keys::Dup),
     key("BY_DATE", {desc(&H::Date), desc(&H::Time)}, keys::Dup),
     key("BY_FROM", {asc(&H::From), desc(&H::Date), desc(&H::No)}, keys::Dup),
     key("BY_FROM_PAY", {asc(&H::From), asc(&H::Date_N)}, keys::Dup),
     key("BY_TO_PAY", {asc(&H::To_), asc(&H::Date_N)}, keys::Dup),
     key("BY_TO_", {asc(&H::To_), desc(&H::Date), desc(&H::No)}, keys::Dup),
     key("BY_DATE_N", {desc(&H::Date_N)}, keys::Dup)}};

namespace {
using L = WaybillLineV1;
}
// OST is text here because its member is rt::String<20>; turning it into a number is left to the
// copy.
const rt::RecordDecl<WaybillLineV1> waybillLineV1Record{
    "ND",
    {field("ID", &L::ID), field("ID_HN", &L::ID_HN), field("ID_Tov", &L::ID_Tov), field("Kol", &L::Kol),
     field("OST", &L::OST), field("Price", &L::Price), field("Price_", &L::Price_)},
    {key("BY_ID", {asc(&L::ID)}, keys::Primary), key("BY_HN", {asc(&L::ID_HN)}, keys::Dup),
     key("BY_TOV", {asc(&L::ID_Tov)}, keys::Dup)}};

const rt::RecordDecl<IdCounterV1> idCounterV1Record{
    "ID",
    {field("NAME_FILE", &IdCounterV1::NAME_FILE), field("ID", &IdCounterV1::ID)},
    {key("BY_NAME", {asc(&IdCounterV1::NAME_FILE)}, keys::Unique)}};

namespace {
using B = ArchivedWaybillV1;
}
// Unlike the header's, BY_ID here is declared Unique and not Primary. DND and DOP_DATA, a blob and
// a memo, stand in the field list beside the fixed fields.
const rt::RecordDecl<ArchivedWaybillV1> archivedWaybillV1Record{
    "BN",
    {field("DATEA", &B::DATEA), field("TIMEA", &B::TIMEA), field("NND", &B::NND), field("ID", &B::ID),
     field("NO", &B::NO), field("DATE_N", &B::DATE_N), field("DATE", &B::DATE), field("TIME", &B::TIME),
     field("FROM", &B::FROM), field("TO_", &B::TO_), field("FROM_MAN", &B::FROM_MAN),
     field("TO_MAN", &B::TO_MAN), field("VISA_MAN", &B::VISA_MAN), field("DOV_NO", &B::DOV_NO),
     field("DOV_DATE", &B::DOV_DATE), field("TOTAL", &B::TOTAL), field("CURRENT", &B::CURRENT),
     field("ARCHIVE", &B::ARCHIVE), field("PAY_TYPE", &B::PAY_TYPE), field("DATE_PAY", &B::DATE_PAY),
     field("IS_PAY", &B::IS_PAY), field("N_CH", &B::N_CH), field("D_CH", &B::D_CH),
     field("USENAL", &B::USENAL), field("DND", &B::DND), field("DOP_DATA", &B::DOP_DATA)},
    {key("BY_ID", {asc(&B::ID)}, keys::Unique),
     key("BY_ARC", {asc(&B::DATEA)}, keys::Dup),
     key("BY_NO", {asc(&B::NO)}, keys::Dup),
     key("BY_DATE", {desc(&B::DATE), desc(&B::TIME)}, keys::Dup),
     key("BY_FROM", {asc(&B::FROM), desc(&B::DATE), desc(&B::NO)}, keys::Dup),
     key("BY_FROM_PAY", {asc(&B::FROM), asc(&B::DATE_N)}, keys::Dup),
     key("BY_TO_PAY", {asc(&B::TO_), asc(&B::DATE_N)}, keys::Dup),
     key("BY_TO_", {asc(&B::TO_), desc(&B::DATE), desc(&B::NO)}, keys::Dup),
     key("BY_DATE_N", {desc(&B::DATE_N)}, keys::Dup)}};

}  // namespace core
