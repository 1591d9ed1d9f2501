#pragma once
// HS: headers of goods selections.

#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"
#include "platform/text/fixed_string.h"

namespace core {

struct SelectionHeader {
    rt::Long ID;
    rt::String<20> NAME;
    rt::Long DATE;           // last change
    rt::String<40> LOCKS;    // user who protected it; blank: not protected
    rt::String<40> HIDES;    // hide mark; blank: shown
};

extern const rt::RecordDecl<SelectionHeader> selectionHeaderRecord;
extern const rt::FileDecl<SelectionHeader> selectionHeaderFile;
extern rt::FileRef<SelectionHeader> HS;

}  // namespace core
