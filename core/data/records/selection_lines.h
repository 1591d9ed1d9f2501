#pragma once
// SEL: the goods of each selection.

#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"

namespace core {

struct SelectionLine {
    rt::Long ID_HS;  // the selection (HS:ID)
    rt::Long NO;     // goods type of the goods
    rt::Long ID;     // the goods (STV:ID)
};

extern const rt::RecordDecl<SelectionLine> selectionLineRecord;
extern const rt::FileDecl<SelectionLine> selectionLineFile;
extern rt::FileRef<SelectionLine> SEL;

}  // namespace core
