#pragma once
// What a starter leaves for the data source it starts (core/service_globals.h): the report's
// file name and folder and the design flag. A data source takes its copy when it starts and
// clears the flag; a second start meanwhile changes nothing of a running source.

#include <optional>
#include <string>
#include <string_view>

namespace reportsources {

struct HandOver {
    std::string fileName;  // without folder; blank: a new report (design)
    std::string folder;
    bool design = false;
};

HandOver takeHandOver();

// The report file's name in the program's form: the folder (folders.h), "\" unless it ends with one, and
// the file name; the file name alone without a folder; blank without a file name. nullopt
// when the name would not fit FILENAME's 144 characters (it is never cut).
std::optional<std::string> composeFileName(std::string_view folder, std::string_view fileName);

}  // namespace reportsources
