/*
 * Checks the order of the image search against real files in a temporary folder, with PATH
 * replaced for the duration of the test. One image lies only in the report folder and the other
 * only in a PATH folder, so each result shows which step found it.
 */
#include "reportengine/run/image_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace reportengine {
namespace {

TEST(ImageFilesTest, AnImageIsFoundAsNamedThenByItsFileNameInTheFolderThenOnThePath) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("image_files_test_" + std::to_string(::getpid()));
    fs::create_directories(dir / "reports");
    fs::create_directories(dir / "bin");
    std::ofstream(dir / "reports" / "logo.png") << "x";
    std::ofstream(dir / "bin" / "stamp.png") << "x";
    const std::string reports = (dir / "reports").string(), bin = (dir / "bin").string();
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The first entry does not hold the file, so finding stamp.png proves that the search goes on
    // past a colon.
    setenv("PATH", ("/nowhere:" + bin).c_str(), 1);
    const struct {
        const char* name;
        std::string file, expected;
    } cases[] = {
        {"an existing path as it stands", reports + "/logo.png", reports + "/logo.png"},
        {"a Windows path by its file name in the report folder", "C:\\REPORTS\\logo.png",
         reports + "/logo.png"},
        {"a drive-relative name", "D:stamp.png", bin + "/stamp.png"},
        {"on the path, split at colons", "stamp.png", bin + "/stamp.png"},
        {"nowhere: the name unchanged", "C:\\none.png", "C:\\none.png"},
    };
    // EXPECT rather than ASSERT lets a failed case fall through to the lines that restore PATH and
    // remove the folder.
    for (const auto& c : cases) EXPECT_EQ(FindImageFile(reports, c.file), c.expected) << c.name;
    setenv("PATH", oldPath.c_str(), 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace reportengine
