#pragma once
// MN: managers, a pick list for the waybill headers.

#include "platform/store/file_ref.h"
#include "platform/text/fixed_string.h"

namespace core {

struct Manager {
    rt::String<40> NAME;
};

extern const rt::RecordDecl<Manager> managerRecord;
extern const rt::FileDecl<Manager> managerFile;
extern rt::FileRef<Manager> MN;

}  // namespace core
