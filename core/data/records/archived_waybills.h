#pragma once
// BN: archived waybills, the header and the lines kept as byte images in two BLOBs.

#include "platform/numeric/decimal_field.h"
#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"
#include "platform/store/memo_blob.h"

namespace core {

struct ArchivedWaybill {
    rt::Long DATEA;  // date of archiving
    rt::Long TIMEA;
    rt::Long NND;    // lines in DND
    rt::Long ID;
    rt::Long NO;
    rt::Long FROM;
    rt::Long TO_;
    rt::DecimalField<9, 2> TOTAL;
    rt::Byte ARCHIVE;
    rt::Blob HN_DATA;  // the HN record from offset 1 in 1204 bytes
    rt::Blob DND;      // NData records in 50-byte slots
};

extern const rt::RecordDecl<ArchivedWaybill> archivedWaybillRecord;
extern const rt::FileDecl<ArchivedWaybill> archivedWaybillFile;
extern rt::FileRef<ArchivedWaybill> BN;

}  // namespace core
