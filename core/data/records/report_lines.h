#pragma once
// _NData: waybill lines picked for the sales report (prefix _ND; the first layout of NData).
// A report creates the file under a fresh name kept in Tmp_NData_File, fills it, reads it and
// removes it. C++ reserves names that begin with an underscore and a capital, so the global
// is TmpNData; its label is _NData.

#include "platform/numeric/decimal_field.h"
#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"
#include "platform/text/fixed_string.h"

namespace core {

struct ReportLine {
    rt::Long ID;
    rt::Long ID_HN;
    rt::Long ID_TOV;
    rt::DecimalField<9, 3> KOL;
    rt::String<20> OST;
    rt::DecimalField<11, 2> PRICE;
    rt::DecimalField<11, 2> PRICE_;
};

extern const rt::RecordDecl<ReportLine> reportLineRecord;
extern const rt::FileDecl<ReportLine> reportLineFile;
extern rt::FileRef<ReportLine> TmpNData;

}  // namespace core
