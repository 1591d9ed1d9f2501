/*
 * Checks the counting protocol through the fixture's recorded upgrades and messages, the
 * per-thread counters and the open state of the files. The cases cover nesting, a second thread
 * context and an open that fails halfway.
 */
#include "core/data/file_use.h"

#include "core/data/data_test_util.h"
#include "core/data/records.h"
#include "platform/thread/per_thread.h"

namespace core::testing {
namespace {

using FileUseTest = DataTest;

TEST_F(FileUseTest, NestedUseCountsOnlyAndTheLastClosesTheFile) {
    // ACLI takes its path from Cli_file, so creating CLI also gives the alias a file to open.
    STV.create(), CLI.create();
    {
        FileUse outer{STV, ACLI};
        EXPECT_EQ(upgrades, (std::vector<Upgrade>{{"STV", false, Stv_file}, {"ACLI", false, Cli_file}}));
        EXPECT_TRUE(STV.isOpen() && ACLI.isOpen());
        EXPECT_FALSE(CLI.isOpen());  // the alias is not its file
        STV->ID = 10;
        ASSERT_EQ(STV.add(), 0);
        upgrades.clear();
        {
            FileUse inner{CLI, STV};
            // STV already has a counter of 1, so only CLI gets the version check.
            EXPECT_EQ(upgrades, (std::vector<Upgrade>{{"CLI", false, Cli_file}}));
            EXPECT_EQ(useCounts().UseCountSTV, 2);
            EXPECT_EQ(useCounts().UseCountCLI, 1);
            EXPECT_EQ(STV->ID, 10);  // not reopened: the current record stays
            ASSERT_EQ(STV.put(), 0);
        }
        EXPECT_TRUE(STV.isOpen());
        EXPECT_FALSE(CLI.isOpen());
        EXPECT_EQ(useCounts().UseCountSTV, 1);
    }
    EXPECT_FALSE(STV.isOpen() || ACLI.isOpen());
    EXPECT_EQ(useCounts().UseCountSTV, 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(FileUseTest, EachThreadHasItsOwnCountersAndInstances) {
    STV.create();
    FileUse mine{STV};
    rt::ThreadContext other;
    // From here STV and useCounts() mean the other context's instance and counters, although the
    // code names the same objects.
    rt::ThreadContext* main = rt::ThreadContext::makeCurrent(&other);
    EXPECT_EQ(useCounts().UseCountSTV, 0);
    EXPECT_FALSE(STV.isOpen());
    {
        FileUse theirs{STV};
        EXPECT_TRUE(STV.isOpen());
        EXPECT_EQ(upgrades.size(), 2u);  // the check runs again for this thread
    }
    EXPECT_FALSE(STV.isOpen());
    // The first context must be current again before mine is destroyed, because release() lowers
    // the counters of whichever context is current.
    rt::ThreadContext::makeCurrent(main);
    EXPECT_TRUE(STV.isOpen());
    EXPECT_EQ(useCounts().UseCountSTV, 1);
}

TEST_F(FileUseTest, AFailedOpenGivesBackWhatWasTaken) {
    CLI.create();
    HN_file = path("no-such-folder/Hn.tps");  // cannot be created
    // HN is last, so STV and CLI are already open and counted when it fails. The version checks
    // for all three have passed by then, as they come before the first open.
    EXPECT_THROW((FileUse{STV, CLI, HN}), rt::ThreadCancelled);
    EXPECT_EQ(messages, (std::vector<Message>{{4, HN_file}}));
    EXPECT_FALSE(STV.isOpen() || CLI.isOpen() || HN.isOpen());
    EXPECT_EQ(useCounts().UseCountSTV + useCounts().UseCountCLI + useCounts().UseCountHN, 0);
}

}  // namespace
}  // namespace core::testing
