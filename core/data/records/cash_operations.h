#pragma once
// KAS: cash operations; records 1 to 3 hold running totals (alias AKAS).

#include "platform/numeric/decimal_field.h"
#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"
#include "platform/text/fixed_string.h"

namespace core {

struct CashOperation {
    rt::Long ID;
    rt::Byte Prov;  // 0 new, 1 posted, 2 made from a sale waybill
    rt::Long Date;
    rt::Long Time;
    rt::Long Date_Kas;
    rt::String<10> No_Kas;
    rt::Byte Nal;  // 0 cash, 1 non-cash
    rt::DecimalField<13, 2> Many;
    rt::DecimalField<11, 2> NDS;
    rt::Long ID_IN;
    rt::String<40> Family_In;
    rt::Long ID_OUT;
    rt::String<40> Family_Out;
    rt::String<1024> Plat;
    rt::String<20> VID_Plateg;
    rt::Long DATE_POL;
    rt::String<10> VID_OP;
    rt::String<10> NAZN_PL;
    rt::String<10> Kod;
    rt::String<10> OCH;
    rt::String<10> REZ;
    rt::Long CHECK;  // payment type
};

extern const rt::RecordDecl<CashOperation> cashOperationRecord;
extern const rt::FileDecl<CashOperation> cashOperationFile;
extern rt::FileRef<CashOperation> KAS;
extern rt::FileRef<CashOperation> AKAS;

}  // namespace core
