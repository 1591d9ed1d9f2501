#pragma once
// Settings files with private-profile semantics: "[section]" lines, "key=value" lines, cp1251.
//
// Reading
// - Sections and keys match without regard to case (Latin and Cyrillic) and to blanks around
//   them. The first matching section and, in it, the first matching key count. Lines before
//   the first section belong to no section.
// - A value is the text after the first "=", with blanks (spaces, tabs) trimmed at both ends.
//   A key that is present with nothing after "=" gives "" (not the default).
//   A value wholly enclosed in double quotes is read without them.
// - The default is given when the file, the section or the key is missing.
// - Numbers: an optional sign and the leading decimal digits ("12abc" gives 12). A value with
//   no leading digit ("", "abc", "-") or one outside the range of long gives the default.
// - CR LF, LF and a lone CR all end a line; a last line without a line end reads too.
//
// Writing
// - A missing file is created, a missing section is added at the end of the file, a missing
//   key at the end of its section (after the section's last non-blank line). An existing key
//   keeps its line up to the blanks after "="; only the value after them changes.
// - Every other line (comments starting with ";", blank lines, lines the format does not know)
//   stays byte for byte. New lines take the file's own line end (that of its first line; LF
//   for a new file or one without line ends).
// - The new content goes to a temporary file in the same folder, is flushed to the disk and
//   renamed over the file: a failed write leaves the old file whole and no temporary file.
// - Section and key must pass isSafeProfileName and the value must hold no line break;
//   otherwise nothing is written and the call gives false.
//
// File names are in the program's form (cp1251, ".\quelt.ini") and go through resolvePath.
// Reads are cached by the file's identity, size and modification time; every write here is
// seen by the next read at once. Nothing here keeps state between calls apart from that cache.

#include <string>
#include <string_view>
#include <vector>

namespace rt {

std::string getProfileString(std::string_view file, std::string_view section,
                             std::string_view key, std::string_view defaultValue = {});
long getProfileInt(std::string_view file, std::string_view section, std::string_view key,
                   long defaultValue = 0);

bool putProfileString(std::string_view file, std::string_view section, std::string_view key,
                      std::string_view value);
bool putProfileInt(std::string_view file, std::string_view section, std::string_view key,
                   long value);

// Remove one key line, or a section with every line up to the next section. Nothing to
// remove (no file, section or key) is success and creates no file.
bool removeProfileKey(std::string_view file, std::string_view section, std::string_view key);
bool removeProfileSection(std::string_view file, std::string_view section);

// Names as spelled in the file, in file order, without repeats (compared without case).
std::vector<std::string> profileSections(std::string_view file);
std::vector<std::string> profileKeys(std::string_view file, std::string_view section);

// True when name can be a section or key name: not blank, no "[", "]", "=", CR or LF, and
// not starting with ";" (after leading blanks).
bool isSafeProfileName(std::string_view name);

}  // namespace rt
