#pragma once
// _T: rows of the client card report.
// A report creates the file under a fresh name kept in Tmp_T_File, fills it, reads it and
// removes it. C++ reserves names that begin with an underscore and a capital, so the global
// is TmpT; its label is _T.

#include "platform/numeric/decimal_field.h"
#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"
#include "platform/text/fixed_string.h"

namespace core {

struct ClientCardRow {
    rt::Long DATE;
    rt::DecimalField<15, 2> TOTAL;
    // the source of the row; the others 0
    rt::Long ID_KAS_IN;
    rt::Long ID_KAS_OUT;
    rt::Long ID_FROM;
    rt::Long ID_TO_;
    rt::Long ID_OOP;
    rt::Long ID_FIC;
};

extern const rt::RecordDecl<ClientCardRow> clientCardRowRecord;
extern const rt::FileDecl<ClientCardRow> clientCardFile;
extern rt::FileRef<ClientCardRow> TmpT;

}  // namespace core
