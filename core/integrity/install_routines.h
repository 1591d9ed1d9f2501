#pragma once

namespace core {

// Gives every update form the key-saving, write and delete routines of its file
// (core/framework/file_routines.h). Start-up calls it once.
void installIntegrityRoutines();

}  // namespace core
