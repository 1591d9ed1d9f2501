/*
 * Tries pathInside on a real temporary folder, since links can be followed only on disk. One table
 * holds accepted and refused paths, and the folder is removed at the end.
 */
#include "tools/scenario/work_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace scenario {
namespace {

namespace fs = std::filesystem;

TEST(PathInside, OnlyFilesOfTheWorkingFolder) {
    std::string tmpl = (fs::temp_directory_path() / "quelt_work_path_XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so tmpl then holds the name of the new
    // folder.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    fs::create_directories(dir / "Reports");
    // A link inside the folder whose target is outside it, for the "through a link out" case.
    fs::create_directory_symlink("/tmp", dir / "out");
    const struct {
        const char* name;
        const char* given;
        const char* inside;  // nullptr: refused
    } cases[] = {
        {"a file of a folder", "Reports\\a.rpt", "Reports/a.rpt"},
        {"a file of a folder still to be made", "New\\b.rpt", "New/b.rpt"},
        {"up and down again", "Reports\\..\\c.rpt", "c.rpt"},
        {"out by ..", "..\\x.rpt", nullptr},
        {"out deeper", "Reports\\..\\..\\x.rpt", nullptr},
        {"from the root", "C:\\etc\\x.rpt", nullptr},
        {"a Linux root", "/etc/x.rpt", nullptr},
        {"through a link out", "out\\x.rpt", nullptr},
        {"the folder itself", ".", nullptr},
        {"nothing", "", nullptr},
    };
    for (const auto& c : cases) {
        const auto got = pathInside(dir, c.given);
        if (!c.inside) {
            // The message reads got only when the check fails, which is when it holds a path.
            EXPECT_FALSE(got) << c.name << ": " << got->string();
        } else {
            ASSERT_TRUE(got) << c.name;
            // The temporary folder may itself be reached through a link, so the expected path
            // starts from its canonical form.
            EXPECT_EQ(*got, fs::weakly_canonical(dir) / c.inside) << c.name;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace scenario
