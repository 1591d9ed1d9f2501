#pragma once
// HN: waybill headers of receipts, sales and moves (alias AHN).

#include "platform/numeric/decimal_field.h"
#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"
#include "platform/text/fixed_string.h"

namespace core {

struct WaybillHeader {
    rt::Long ID;
    rt::Long No;      // number as printed
    rt::Long Date_N;  // date of the waybill
    rt::Long Date;    // date written
    rt::Long Time;    // time written
    rt::Long From;    // sending party
    rt::Long To_;     // receiving party
    rt::String<20> From_Man;
    rt::String<40> To_Man;
    rt::String<40> Visa_Man;
    rt::String<6> Dov_No;
    rt::Long Dov_Date;
    rt::String<1024> Dop_Data;
    rt::DecimalField<9, 2> Total;
    rt::DecimalField<9, 2> Current;
    rt::Byte Archive;
    rt::Byte Pay_Type;
    rt::Long Date_Pay;
    rt::Byte Is_Pay;  // 0 open, 1 presented, 2 paid at the cash desk
    rt::Long N_Ch;
    rt::Long D_Ch;
    rt::Byte UseNal;
};

extern const rt::RecordDecl<WaybillHeader> waybillHeaderRecord;
extern const rt::FileDecl<WaybillHeader> waybillHeaderFile;
extern rt::FileRef<WaybillHeader> HN;
extern rt::FileRef<WaybillHeader> AHN;

}  // namespace core
