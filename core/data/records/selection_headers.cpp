/*
 * Builds HS, the file of selection headers, which opens without a password.
 */
#include "core/data/records/selection_headers.h"

#include "core/data/file_names.h"
#include "core/data/records/key_flags.h"

namespace core {

using rt::asc;
using rt::field;
using rt::key;
using R = SelectionHeader;

// Names are unique with case ignored, so two selections cannot differ in letter case alone; a
// blank name stays out of BY_NAME and may repeat.
const rt::RecordDecl<SelectionHeader> selectionHeaderRecord{
    "HS",
    {field("ID", &R::ID), field("NAME", &R::NAME), field("DATE", &R::DATE), field("LOCKS", &R::LOCKS),
     field("HIDES", &R::HIDES)},
    {key("BY_ID", {asc(&R::ID)}, keys::Primary), key("BY_NAME", {asc(&R::NAME)}, keys::Unique)}};

// no password
const rt::FileDecl<SelectionHeader> selectionHeaderFile{.record = selectionHeaderRecord,
                                                        .path = &HS_File};
rt::FileRef<SelectionHeader> HS{selectionHeaderFile, "HS"};

}  // namespace core
