#pragma once
// USR_: users and their rights.

#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"
#include "platform/text/array1.h"
#include "platform/text/fixed_string.h"

namespace core {

struct User {
    rt::String<20> FAMILY;    // the login name
    rt::String<20> PASSWORD;  // as typed
    rt::Array1<rt::Byte, 8> ACCESS;  // rights, 1 = granted
};

extern const rt::RecordDecl<User> userRecord;
extern const rt::FileDecl<User> userFile;
extern rt::FileRef<User> USR_;

}  // namespace core
