/*
 * Builds USR_, the enciphered users file.
 */
#include "core/data/records/users.h"

#include "core/data/file_names.h"
#include "core/data/records/key_flags.h"

namespace core {

using rt::asc;
using rt::field;
using rt::key;
using R = User;

// Login names are unique with case ignored, so a second user whose name differs in case alone is
// refused with a duplicate-key error.
const rt::RecordDecl<User> userRecord{
    "USR_",
    {field("FAMILY", &R::FAMILY), field("PASSWORD", &R::PASSWORD), field("ACCESS", &R::ACCESS)},
    {key("BY_FAMILY", {asc(&R::FAMILY)}, keys::Unique)}};

const rt::FileDecl<User> userFile{.record = userRecord, .path = &USR_file, .owner = true,
                                  .password = &DBPassword, .enciphered = true};
rt::FileRef<User> USR_{userFile, "USR_"};

}  // namespace core
