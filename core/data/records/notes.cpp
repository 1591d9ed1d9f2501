/*
 * Builds MEM, the enciphered notepad file, whose single key orders the notes by date.
 */
#include "core/data/records/notes.h"

#include "core/data/file_names.h"
#include "core/data/records/key_flags.h"

namespace core {

using rt::asc;
using rt::field;
using rt::key;
using R = Note;

// Several notes may share a date. Undated ones carry 0 and sort ahead: dates 5, 0 and 3 are read
// as 0, 3, 5.
const rt::RecordDecl<Note> noteRecord{
    "MEM",
    {field("DATE", &R::DATE), field("USR", &R::USR), field("ACTION", &R::ACTION),
     field("ID_CLI", &R::ID_CLI), field("ID_NAKL", &R::ID_NAKL), field("MANY", &R::MANY),
     field("Memo", &R::Memo)},
    // not optional: notes without a date are listed too (first)
    {key("BY_DATE", {asc(&R::DATE)}, keys::DupAll)}};

const rt::FileDecl<Note> noteFile{.record = noteRecord, .path = &Mem_File, .owner = true,
                                  .password = &DBPassword, .enciphered = true};
rt::FileRef<Note> MEM{noteFile, "MEM"};

}  // namespace core
