/*
 * Checks the lookup of a file by path with the file-name variables set to known values: ignored
 * case and blanks, paths that match nothing, and two files under one path. The fixture sets the
 * variables before each test and gives them back afterwards.
 */
#include "core/upgrade/versioned_files.h"

#include <gtest/gtest.h>

#include "core/data/file_names.h"
#include "platform/text/cp1251.h"

namespace core {
namespace {

using namespace rt::literals;

class VersionedFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These variables are global, so a test that changes another one must add it to this list,
        // or the change leaks into later tests.
        for (std::string* v : {&Stv_file, &Cli_file, &HN_file, &NData_file, &Tmp_NData_File, &TempT_File})
            saved.emplace_back(v, *v);
        Stv_file = ".\\Stv.tps";
        // Lower-case Cyrillic letters and trailing blanks together: the lookup must ignore both to
        // answer ACLI.
        Cli_file = std::string("\\\\srv\\data\\Клиенты.tps   "_cp);
        HN_file = ".\\Hn.tps";
        NData_file = ".\\NData.tps";
        Tmp_NData_File = "";
        TempT_File = "TempT.tps";
    }
    void TearDown() override {
        for (auto& [v, value] : saved) *v = value;
    }
    std::vector<std::pair<std::string*, std::string>> saved;
};

TEST_F(VersionedFilesTest, PathsGiveLabelAndVersion) {
    struct Case {
        std::string upperPath;
        std::string label;  // empty: not identified
        int version;
    };
    const Case cases[] = {
        {".\\STV.TPS", "ASTV", 4},
        {".\\stv.tps", "ASTV", 4},  // case ignored
        {std::string("\\\\SRV\\DATA\\КЛИЕНТЫ.TPS"_cp), "ACLI", 1},
        {".\\HN.TPS", "AHN", 2},
        {".\\NDATA.TPS", "NDATA", 2},
        {"TEMPT.TPS", "", 0},  // kept in step by the program, never upgraded
        {"", "", 0},           // a blank temporary name matches nothing
        {".\\OTHER.TPS", "", 0},
    };
    for (const Case& c : cases) {
        // No match is turned into an empty label and version 0, so one table covers both outcomes.
        const auto f = identifyFile(c.upperPath);
        EXPECT_EQ(f ? std::string(f->label) : std::string(), c.label) << c.upperPath;
        EXPECT_EQ(f ? f->currentVersion : 0, c.version) << c.upperPath;
    }
}

TEST_F(VersionedFilesTest, FirstMatchWinsWhenTwoFilesShareAPath) {
    // HN_file and NData_file now hold the same path, and the table reaches AHN before NDATA.
    NData_file = ".\\Hn.tps";  // HN comes first in the order
    EXPECT_EQ(identifyFile(".\\HN.TPS")->label, "AHN");
}

}  // namespace
}  // namespace core
