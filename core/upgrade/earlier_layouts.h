#pragma once
// The record layouts that data files had before the current ones, each declared under the
// same table name as its current layout so that opening an old file with it succeeds and
// opening it with the current layout fails with 47.

#include "platform/numeric/decimal_field.h"
#include "platform/numeric/types.h"
#include "platform/store/memo_blob.h"
#include "platform/store/record_decl.h"
#include "platform/text/array1.h"
#include "platform/text/fixed_string.h"

namespace core {

// STV versions 1 to 3: the goods record with a 20-character manufacturer; version 2 adds
// the country and a 20-character customs number, version 3 widens that to 40.
namespace earlier {
using Dec73 = rt::DecimalField<7, 3>;
using Dec92 = rt::DecimalField<9, 2>;
using Dec93 = rt::DecimalField<9, 3>;
using Dec52 = rt::DecimalField<5, 2>;
using Prices = rt::Array1<Dec92, 4>;
using Stock = rt::Array1<Dec93, 9>;
}  // namespace earlier

#define QUELT_GOODS_V1_FIELDS(X)                                                                 \
    X(rt::Long, ID) X(rt::String<20>, ID_TTV) X(rt::Long, No_Qlt) X(rt::Long, No_Place)        \
    X(rt::Byte, Archive) X(rt::ULong, Mask) X(rt::String<40>, Name) X(rt::String<20>, Pro)      \
    X(rt::String<6>, OKDP) X(rt::Byte, NDS) X(rt::String<6>, Ed_R) X(rt::String<6>, Ed_O)       \
    X(earlier::Dec73, Kol_O) X(rt::String<20>, Kol_R) X(earlier::Dec92, Price_R)               \
    X(earlier::Dec92, Price_O) X(earlier::Dec92, Price_M) X(earlier::Dec92, Price_U)           \
    X(earlier::Prices, Price_) X(rt::Byte, Stop_M) X(rt::Byte, Sk) X(earlier::Stock, Ost)      \
    X(earlier::Stock, Reserv) X(rt::Byte, Type_Pay) X(rt::Byte, Check_Date)                    \
    X(rt::Long, Last_Date) X(rt::Byte, Out_Prior) X(earlier::Dec52, NNal)                      \
    X(rt::String<8>, NSert) X(rt::Long, DSert) X(rt::String<20>, NNSert) X(rt::String<40>, OSert)
#define QUELT_MEMBER(type, name) type name;

struct GoodsV1 {
    QUELT_GOODS_V1_FIELDS(QUELT_MEMBER)
};
struct GoodsV2 {
    QUELT_GOODS_V1_FIELDS(QUELT_MEMBER)
    rt::String<40> Country;
    rt::String<20> NoGTD;
};
struct GoodsV3 {
    QUELT_GOODS_V1_FIELDS(QUELT_MEMBER)
    rt::String<40> Country;
    rt::String<40> NoGTD;
};
#undef QUELT_MEMBER

// HN version 1: the additional information was a MEMO beside the record.
struct WaybillHeaderV1 {
    rt::Long ID;
    rt::Long No;
    rt::Long Date_N;
    rt::Long Date;
    rt::Long Time;
    rt::Long From;
    rt::Long To_;
    rt::String<20> From_Man;
    rt::String<40> To_Man;
    rt::String<40> Visa_Man;
    rt::String<6> Dov_No;
    rt::Long Dov_Date;
    rt::DecimalField<9, 2> Total;
    rt::DecimalField<9, 2> Current;
    rt::Byte Archive;
    rt::Byte Pay_Type;
    rt::Long Date_Pay;
    rt::Byte Is_Pay;
    rt::Long N_Ch;
    rt::Long D_Ch;
    rt::Byte UseNal;
    rt::Memo<1024> Dop_Data;
};

// NData version 1: the open quantity as text.
struct WaybillLineV1 {
    rt::Long ID;
    rt::Long ID_HN;
    rt::Long ID_Tov;
    rt::DecimalField<9, 3> Kol;
    rt::String<20> OST;
    rt::DecimalField<11, 2> Price;
    rt::DecimalField<11, 2> Price_;
};

// IDAUTO version 1: the same fields as now.
struct IdCounterV1 {
    rt::String<8> NAME_FILE;
    rt::Long ID;
};

// BN version 1: the archive data, a copy of the version-1 header, the lines and the
// header's MEMO.
struct ArchivedWaybillV1 {
    rt::Long DATEA;
    rt::Long TIMEA;
    rt::Long NND;
    rt::Long ID;
    rt::Long NO;
    rt::Long DATE_N;
    rt::Long DATE;
    rt::Long TIME;
    rt::Long FROM;
    rt::Long TO_;
    rt::String<20> FROM_MAN;
    rt::String<40> TO_MAN;
    rt::String<40> VISA_MAN;
    rt::String<6> DOV_NO;
    rt::Long DOV_DATE;
    rt::DecimalField<9, 2> TOTAL;
    rt::DecimalField<9, 2> CURRENT;
    rt::Byte ARCHIVE;
    rt::Byte PAY_TYPE;
    rt::Long DATE_PAY;
    rt::Byte IS_PAY;
    rt::Long N_CH;
    rt::Long D_CH;
    rt::Byte USENAL;
    rt::Blob DND;
    rt::Memo<1024> DOP_DATA;
};

extern const rt::RecordDecl<GoodsV1> goodsV1Record;
extern const rt::RecordDecl<GoodsV2> goodsV2Record;
extern const rt::RecordDecl<GoodsV3> goodsV3Record;
extern const rt::RecordDecl<WaybillHeaderV1> waybillHeaderV1Record;
extern const rt::RecordDecl<WaybillLineV1> waybillLineV1Record;
extern const rt::RecordDecl<IdCounterV1> idCounterV1Record;
extern const rt::RecordDecl<ArchivedWaybillV1> archivedWaybillV1Record;

}  // namespace core
