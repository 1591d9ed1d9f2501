/*
 * Lays out one goods record in memory and announces the globals that read and write it.
 * goodsRecord in goods.cpp lists the members by stored name, so a new member needs its entry
 * there. A file written under another layout is not opened as it stands: OpenDataFile sends it
 * through the upgrade first.
 */
#pragma once
// STV: the goods reference book (alias ASTV).

#include "platform/numeric/decimal_field.h"
#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"
#include "platform/text/array1.h"
#include "platform/text/fixed_string.h"

namespace core {

struct Goods {
    rt::Long ID;
    rt::String<20> ID_TTV;  // TTV:ID as left-aligned digits
    rt::Long No_Qlt;        // warehouse mask
    rt::Long No_Place;      // console mask
    rt::Byte Archive;
    rt::ULong Mask;
    rt::String<40> Name;
    rt::String<40> Pro;
    rt::String<6> OKDP;
    rt::Byte NDS;
    rt::String<6> Ed_R;
    rt::String<6> Ed_O;
    rt::DecimalField<7, 3> Kol_O;
    rt::String<20> Kol_R;
    rt::DecimalField<9, 2> Price_R;
    rt::DecimalField<9, 2> Price_O;
    rt::DecimalField<9, 2> Price_M;
    rt::DecimalField<9, 2> Price_U;
    rt::Array1<rt::DecimalField<9, 2>, 4> Price_;
    rt::Byte Stop_M;
    rt::Byte Sk;
    // Counted from 1, with the total kept beside its parts: 5 in [1] and 2 in [3] go with 7 in
    // [9].
    rt::Array1<rt::DecimalField<9, 3>, 9> Ost;     // [9]: all warehouses
    rt::Array1<rt::DecimalField<9, 3>, 9> Reserv;
    rt::Byte Type_Pay;
    rt::Byte Check_Date;
    rt::Long Last_Date;
    rt::Byte Out_Prior;
    rt::DecimalField<5, 2> NNal;
    rt::String<8> NSert;
    rt::Long DSert;
    rt::String<20> NNSert;
    rt::String<40> OSert;
    rt::String<40> Country;
    rt::String<40> NoGTD;
};

extern const rt::RecordDecl<Goods> goodsRecord;
extern const rt::FileDecl<Goods> goodsFile;
extern rt::FileRef<Goods> STV;
extern rt::FileRef<Goods> ASTV;

}  // namespace core
