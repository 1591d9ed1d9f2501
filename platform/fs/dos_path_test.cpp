/*
 * Checks path conversion in two settings. The DosPathForm tests use names expected to be absent,
 * so the results depend on splitting and encoding alone. The DosPathOnDisk tests build a small
 * tree in a temporary folder and make it the working directory, so relative paths are matched
 * against known entries.
 */
#include "platform/fs/dos_path.h"

#include "platform/text/cp1251.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace rt::literals;

struct Case {
    std::string_view dos;
    const char* expected;
};

TEST(DosPathForm, SeparatorsDrivesAndRelativePaths) {
    // Names that exist nowhere, so only the form is converted.
    const Case cases[] = {
        {".\\nowhere-q1.ini", "./nowhere-q1.ini"},
        {"nowhere-q1\\sub\\sales.rpt", "nowhere-q1/sub/sales.rpt"},
        {"nowhere-q1/mixed\\seps", "nowhere-q1/mixed/seps"},
        {"nowhere-q1\\\\double\\", "nowhere-q1/double/"},
        {"C:\\nowhere-q1\\Hn.tps", "/nowhere-q1/Hn.tps"},
        {"c:nowhere-q1.tps", "nowhere-q1.tps"},
        {"C:", "."},
        {"\\\\server\\nowhere-q1\\x", "/server/nowhere-q1/x"},
        {"..\\nowhere-q1", "../nowhere-q1"},
        {"", ""},
        {"Отчеты-q1\\Продажи.rpt"_cp, "Отчеты-q1/Продажи.rpt"},
    };
    // The failing input is printed as UTF-8, since raw cp1251 bytes would be unreadable in the
    // test log.
    for (const Case& c : cases) EXPECT_EQ(rt::resolvePath(c.dos), c.expected) << rt::toUtf8(c.dos);
}

TEST(DosPathForm, LinuxPathToProgramForm) {
    EXPECT_EQ(rt::toDosPath("Отчеты/Продажи.rpt"), "Отчеты\\Продажи.rpt"_cp);
    EXPECT_EQ(rt::toDosPath("/data/a.tps"), "\\data\\a.tps");
}

// A temporary folder that is also the working directory.
class DosPathOnDisk : public ::testing::Test {
protected:
    // The old working directory is saved before anything changes, because TearDown returns to it.
    // Process id and test name in the folder name keep parallel runs apart, and remove_all clears
    // leftovers of an earlier run with the same name.
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = fs::temp_directory_path() /
               ("dos_path_test_" + std::to_string(::getpid()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Отчеты");
        std::ofstream(dir_ / "Отчеты" / "Продажи.rpt") << "x";
        std::ofstream(dir_ / "Quelt.INI") << "x";
        std::ofstream(dir_ / "Stv.tps") << "x";
        // data and DATA must be two separate folders, so these tests need a case-sensitive file
        // system.
        fs::create_directories(dir_ / "data");
        fs::create_directories(dir_ / "DATA");
        fs::current_path(dir_);
    }
    void TearDown() override {
        // The working directory is left before its folder is deleted; otherwise the process would
        // stay in a directory that no longer exists.
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    fs::path old_, dir_;
};

// "Data" has no exact entry and matches both folders; 'D' (0x44) sorts before 'd' (0x64), so DATA
// is chosen. "Нет" is missing, so the names after it keep their spelling even though "Отчеты"
// exists one level up.
TEST_F(DosPathOnDisk, NamesFoundWithoutRegardToCase) {
    const Case cases[] = {
        {".\\quelt.ini", "./Quelt.INI"},
        {".\\Stv.tps", "./Stv.tps"},
        {".\\STV.TPS", "./Stv.tps"},
        {"ОТЧЕТЫ\\продажи.RPT"_cp, "Отчеты/Продажи.rpt"},
        {"отчеты\\"_cp, "Отчеты/"},
        // Exact spelling wins; among several matches the first in byte order.
        {"data\\x", "data/x"},
        {"DATA\\x", "DATA/x"},
        {"Data\\x", "DATA/x"},
        // Nothing matches: the given spelling, also for all names below it.
        {".\\New.tps", "./New.tps"},
        {"Нет\\отчеты\\Продажи.rpt"_cp, "Нет/отчеты/Продажи.rpt"},
        {"отчеты\\Новый.rpt"_cp, "Отчеты/Новый.rpt"},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::resolvePath(c.dos), c.expected) << rt::toUtf8(c.dos);
}

TEST_F(DosPathOnDisk, AbsolutePathsMatchToo) {
    const std::string base = rt::toDosPath(dir_.string());
    EXPECT_EQ(rt::resolvePath(base + "\\" + std::string("отчеты\\ПРОДАЖИ.rpt"_cp)),
              (dir_ / "Отчеты" / "Продажи.rpt").string());
}

}  // namespace
