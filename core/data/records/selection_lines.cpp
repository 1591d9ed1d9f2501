/*
 * Builds SEL, the file that links goods to selections and opens without a password.
 */
#include "core/data/records/selection_lines.h"

#include "core/data/file_names.h"
#include "core/data/records/key_flags.h"

namespace core {

using rt::asc;
using rt::field;
using rt::key;
using R = SelectionLine;

// Goods and selection are unique as a pair: goods 7 may stand in selections 10 and 11, but not
// twice in 10.
const rt::RecordDecl<SelectionLine> selectionLineRecord{
    "SEL",
    {field("ID_HS", &R::ID_HS), field("NO", &R::NO), field("ID", &R::ID)},
    {key("BY_HS", {asc(&R::ID_HS)}, keys::Dup),
     key("BY_ID", {asc(&R::ID), asc(&R::ID_HS)}, keys::Unique)}};

// no password
const rt::FileDecl<SelectionLine> selectionLineFile{.record = selectionLineRecord, .path = &Sel_File};
rt::FileRef<SelectionLine> SEL{selectionLineFile, "SEL"};

}  // namespace core
