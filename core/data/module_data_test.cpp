/*
 * Compares record buffers with one description of the blank state, first in a new thread context
 * and then after the initialiser has run over filled buffers. Sample fields stand for the
 * different kinds: numbers, array elements, padded strings, memos and blobs.
 */
#include "core/data/module_data.h"

#include <cstring>

#include "core/data/data_test_util.h"
#include "core/data/records.h"
#include "platform/thread/per_thread.h"

namespace core::testing {
namespace {

using ModuleDataTest = DataTest;

// Every buffer of the calling thread as the blank state has it.
void expectBlankBuffers() {
    EXPECT_EQ(STV->ID, 0);
    EXPECT_TRUE(STV->Name.blank());
    // A blank fixed-length string is all spaces at its full length, whereas FILELABEL below is
    // blank as an empty string.
    EXPECT_EQ(STV->Name.view(), std::string(40, ' '));
    EXPECT_EQ(STV->Ost[9].raw(), 0);
    EXPECT_EQ(ASTV->Price_[4].raw(), 0);
    EXPECT_EQ(CLI->Max[20].raw(), 0);
    EXPECT_EQ(CLI->Memo.size(), 0u);
    EXPECT_EQ(BN->DND.size(), 0u);
    EXPECT_EQ(L_UPG->FILELABEL.view(), "");
    EXPECT_EQ(TmpS->ACTION.view(), std::string(200, ' '));
    EXPECT_EQ(USR_->ACCESS[8], 0);
}

TEST_F(ModuleDataTest, FreshThreadStartsBlank) {
    STV->Name = "main";
    rt::ThreadContext fresh;
    rt::ThreadContext* main = rt::ThreadContext::makeCurrent(&fresh);
    expectBlankBuffers();
    const UseCounts zero{};
    // Comparing the whole structure also covers counters added to it later.
    EXPECT_EQ(std::memcmp(&useCounts(), &zero, sizeof zero), 0);
    rt::ThreadContext::makeCurrent(main);
    EXPECT_EQ(STV->Name, "main");
}

TEST_F(ModuleDataTest, InitialiserBlanksBuffersAndNames) {
    // Fills each field that expectBlankBuffers reads, so a buffer the initialiser skipped would
    // show.
    STV->ID = 5, STV->Name = "x", STV->Ost[9] = 3;
    ASTV->Price_[4] = 1;
    CLI->Max[20] = 2, CLI->Memo = "m";
    BN->DND = "abc";
    L_UPG->FILELABEL = "STV";
    TmpS->ACTION = "a";
    USR_->ACCESS[8] = 1;
    Tmp_T_File = "c:\\00000001.tmp";
    initMainModuleData();
    expectBlankBuffers();
    EXPECT_EQ(DBPassword, "");
    // Blank, not ".\\Stv.tps": the defaults come back only with loadFileNames.
    EXPECT_EQ(Stv_file, "");
    EXPECT_EQ(STP_File, "");
    EXPECT_EQ(Tmp_T_File, "");
    EXPECT_EQ(TempT_File, path("TempT.tps"));  // fixed names stay
}

}  // namespace
}  // namespace core::testing
