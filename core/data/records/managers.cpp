/*
 * Builds MN, the enciphered managers file, from a layout of one field.
 */
#include "core/data/records/managers.h"

#include "core/data/file_names.h"
#include "core/data/records/key_flags.h"

namespace core {

using rt::asc;
using rt::field;
using rt::key;
using R = Manager;

// DupAll lacks the optional flag, so a manager with a blank name is still listed, and equal names
// may repeat.
const rt::RecordDecl<Manager> managerRecord{
    "MN", {field("NAME", &R::NAME)}, {key("BY_NAME", {asc(&R::NAME)}, keys::DupAll)}};

const rt::FileDecl<Manager> managerFile{.record = managerRecord, .path = &MN_File, .owner = true,
                                        .password = &DBPassword, .enciphered = true};
rt::FileRef<Manager> MN{managerFile, "MN"};

}  // namespace core
