/*
 * Checks the parts of the frame that need no data files: composing the report's file name, taking
 * over what the starter left, splitting an order and finding names in a filter. Three of the tests
 * are tables of inputs and expected results. The hand-over test writes to the program's globals,
 * so it has to put them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/service_globals.h"
#include "platform/fs/dos_path.h"
#include "reportsources/frame/folders.h"
#include "reportsources/frame/hand_over.h"
#include "reportsources/frame/record_walk.h"

namespace reportsources {
namespace {

TEST(HandOverTest, TheFileNameIsComposedOrRefused) {
    // Built from HOME in the same way as the mapping does it, so the expected path follows the
    // user who runs the test.
    const std::string home = rt::toDosPath(std::getenv("HOME") ? std::getenv("HOME") : "");
    const struct {
        const char* name;
        std::string folder, file;
        std::optional<std::string> composed;
    } cases[] = {
        {"a folder", "D:\\REPORTS", "A.rpt", "D:\\REPORTS\\A.rpt"},
        {"a folder ending with its separator", "D:\\REPORTS\\", "A.rpt", "D:\\REPORTS\\A.rpt"},
        {"no folder", "", "A.rpt", "A.rpt"},
        {"no file name", "D:\\REPORTS", "", ""},
        {"a drive's root is the user's folder", "c:\\", "A.rpt", home + "\\A.rpt"},
        {"a name that would be cut", std::string(120, 'f'), std::string(30, 'n'), std::nullopt},
        {"exactly as long as it may be", std::string(113, 'f'), std::string(30, 'n'),
         std::string(113, 'f') + "\\" + std::string(30, 'n')},
    };
    // The limit is 144 characters with the separator counted: 120 + 1 + 30 = 151 is refused, 113 +
    // 1 + 30 = 144 just fits.
    for (const auto& c : cases) EXPECT_EQ(composeFileName(c.folder, c.file), c.composed) << c.name;
}

TEST(HandOverTest, TheSourceTakesACopyAndClearsTheDesignFlag) {
    core::ReportFileName = "a.rpt";
    core::ReportFolder = "Reports";
    core::ReportDesignMode = 1;
    const HandOver h = takeHandOver();
    // Changed after the take-over to show that h holds its own copy and not a view of the global.
    core::ReportFileName = "b.rpt";
    EXPECT_EQ(h.fileName, "a.rpt");
    EXPECT_EQ(h.folder, "Reports");
    EXPECT_TRUE(h.design);
    EXPECT_EQ(core::ReportDesignMode, 0);
    // The second take finds the flag cleared by the first, so one design request opens one design.
    EXPECT_FALSE(takeHandOver().design);
    // Blank again for tests that run later in the same process.
    core::ReportFileName = "";
    core::ReportFolder = "";
}

TEST(RecordWalkTest, TheOrderSplitsAtItsOwnCommas) {
    const struct {
        const char* order;
        std::vector<std::string> parts;
    } cases[] = {
        {"", {}},
        {"HN:No", {"HN:No"}},
        {"HN:No,STV:Name", {"HN:No", "STV:Name"}},
        {"SUB(STV:Name, 1, 3), HN:No", {"SUB(STV:Name, 1, 3)", " HN:No"}},
        {"'a,b' & HN:No,STV:Ost[9]", {"'a,b' & HN:No", "STV:Ost[9]"}},
        {"HN:No, ,", {"HN:No"}},
    };
    // Parts keep their leading blank (" HN:No"), while parts of blanks alone are dropped, as at
    // the end of "HN:No, ,".
    for (const auto& c : cases) EXPECT_EQ(RecordWalk::splitOrder(c.order), c.parts) << c.order;
}

TEST(RecordWalkTest, AFilterNamesTheNestedFilesOrNot) {
    const std::vector<std::string> lines = {"ND:", "STV:"};
    const struct {
        const char* filter;
        bool names;
    } cases[] = {
        {"HN:ID = CurrentRec", false},
        {"HN:ID = 3 AND ND:Kol > 2", true},
        {"nd:kol > 2", true},
        {"UPPER(STV:Name) = 'X'", true},
        {"HN:Dop_Data = 'ND:Kol'", false},  // a text, not a name
        {"HNDATA:X = 1", false},
        {"Select:Rec() = HN:ID", false},
    };
    // Prefixes are compared from the start of a whole name, colon included, so "HNDATA:X" does not
    // match "ND:".
    for (const auto& c : cases) EXPECT_EQ(RecordWalk::namesAny(c.filter, lines), c.names) << c.filter;
}

}  // namespace
}  // namespace reportsources
