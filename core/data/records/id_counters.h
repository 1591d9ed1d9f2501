#pragma once
// IDAUTO: the identifier counters, one record per data-file base name (prefix ID).

#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"
#include "platform/text/fixed_string.h"

namespace core {

struct IdCounter {
    rt::String<8> NAME_FILE;  // base name of the data file
    rt::Long ID;              // the last identifier issued
};

extern const rt::RecordDecl<IdCounter> idCounterRecord;
extern const rt::FileDecl<IdCounter> idCounterFile;
extern rt::FileRef<IdCounter> IDAUTO;

}  // namespace core
