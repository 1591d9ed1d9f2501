#pragma once
// Paths in the Windows form used by the settings file and the program (cp1251, "\" between
// names) turned into paths of the Linux file system (UTF-8, "/").
//
// Rules of resolvePath:
// - "\" and "/" both separate names; the result uses "/". Repeated separators collapse to one;
//   a trailing separator is kept.
// - Relative paths stay relative to the working directory (".\quelt.ini" -> "./quelt.ini",
//   "Reports\sales.rpt" -> "Reports/sales.rpt"). "." and ".." are kept as given.
// - A drive letter is dropped: "C:\DATA\Hn.tps" -> "/DATA/Hn.tps" (from the root),
//   "C:Hn.tps" -> "Hn.tps" (relative), "C:" -> ".". A network prefix "\\server\share\x"
//   becomes "/server/share/x".
// - Names are converted from cp1251 to UTF-8.
// - Each name that does not exist under its exact spelling is looked up in its folder without
//   regard to case (Latin and Cyrillic, cp1251 case rules); an existing entry that matches is
//   used, the first in byte order when several do. Once a name matches nothing, it and the rest
//   of the path stay as converted, so a new file gets the spelling the program gave.
// - An empty path gives "".

#include <string>
#include <string_view>

namespace rt {

std::string resolvePath(std::string_view dosPath);

// A Linux path (UTF-8) in the program's form: cp1251 with "\" between names. Characters that
// cp1251 lacks become '?'.
std::string toDosPath(std::string_view linuxPath);

}  // namespace rt
