/*
 * Builds IDAUTO, the password-protected and enciphered file of identifier counters.
 */
#include "core/data/records/id_counters.h"

#include "core/data/file_names.h"
#include "core/data/records/key_flags.h"

namespace core {

using rt::asc;
using rt::field;
using rt::key;
using R = IdCounter;

// The key ignores case and admits no duplicates, so a base name that is not blank has at most one
// counter, however its letters are cased.
const rt::RecordDecl<IdCounter> idCounterRecord{
    "ID",
    {field("NAME_FILE", &R::NAME_FILE), field("ID", &R::ID)},
    {key("BY_NAME", {asc(&R::NAME_FILE)}, keys::Unique)}};

const rt::FileDecl<IdCounter> idCounterFile{.record = idCounterRecord, .path = &IDAUTO_file,
                                            .owner = true, .password = &DBPassword,
                                            .enciphered = true};
rt::FileRef<IdCounter> IDAUTO{idCounterFile, "IDAUTO"};

}  // namespace core
