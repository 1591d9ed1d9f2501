/*
 * Lays out a note as fixed fields followed by a memo text, and shares the file reference MEM.
 */
#pragma once
// MEM: the notepad.

#include "platform/numeric/decimal_field.h"
#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"
#include "platform/store/memo_blob.h"
#include "platform/text/fixed_string.h"

namespace core {

struct Note {
    rt::Long DATE;
    rt::String<40> USR;  // blank: for everybody
    rt::Byte ACTION;
    rt::Long ID_CLI;
    rt::Long ID_NAKL;
    // Thirteen digits, two of them after the point, stored in 13 / 2 + 1 = 7 bytes.
    rt::DecimalField<13, 2> MANY;
    rt::Memo<1024> Memo;
};

extern const rt::RecordDecl<Note> noteRecord;
extern const rt::FileDecl<Note> noteFile;
extern rt::FileRef<Note> MEM;

}  // namespace core
