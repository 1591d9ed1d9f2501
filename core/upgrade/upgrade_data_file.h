#pragma once
// UpgradeDataFile: converts a data file written in an earlier record layout to the current
// one before it is used. Called with the file closed; on return it is closed again, either
// untouched or converted.
//
// A file that opens with its current declaration is only opened and closed. Otherwise (the
// open fails with 47) the file is recognised by its path (versioned_files.h), its version is
// taken from the version table L_UPG (label, and "?????" or the path in upper case when the
// path came from the argument) or, without a record there, found by opening it with each
// earlier layout in turn; then its records are copied into "FileUpg.$$$" (conversions.h).
//
// Rules kept here:
// - Conversions in one folder take turns across stations: a lock on the small file
//   "FileUpg.lck" beside the data file is held from before the source is read until the new
//   file is in place; once it is held the file is tried again with its current layout, so a
//   file that another station converted meanwhile is left alone. One conversion at a time
//   runs in the process.
// - "FileUpg.$$$" lies beside the data file, so that the finished copy is renamed over the
//   old file in one step, under the old file's exact path: at any moment there is either the
//   old file or the new one. A file that opens normally does not touch "FileUpg.$$$" (another
//   station may be converting into it).
// - The version record is written only after the new file is in place.
// - A record that cannot be copied (a read error, a value that does not fit, an add that
//   fails, e.g. on a unique key of the current layout) stops the conversion: the copy is
//   rolled back and removed, the old file stays, and a message names the record and why.

#include <string_view>

#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"

namespace core {

void UpgradeDataFile(rt::FileBase& file, rt::Byte upgradeOnError, std::string_view path);

// Plugs UpgradeDataFile into the opening routines (data_hooks.h); called once at start-up.
void installDataFileUpgrade();

}  // namespace core
