#pragma once
// NData: waybill lines (prefix ND).

#include "platform/numeric/decimal_field.h"
#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"

namespace core {

struct WaybillLine {
    rt::Long ID;
    rt::Long ID_HN;   // the waybill
    rt::Long ID_Tov;  // the goods
    rt::DecimalField<9, 3> Kol;
    rt::DecimalField<9, 3> OST;  // open quantity
    rt::DecimalField<11, 2> Price;
    rt::DecimalField<11, 2> Price_;  // without sales tax
};

extern const rt::RecordDecl<WaybillLine> waybillLineRecord;
extern const rt::FileDecl<WaybillLine> waybillLineFile;
extern rt::FileRef<WaybillLine> NData;

}  // namespace core
