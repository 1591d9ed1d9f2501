/*
 * Checks that a failed write leaves the rows of the previous print in place. The test's own thread
 * plays the other station: it holds a lock or a transaction while writeCardFile runs on a program
 * thread, then lets go, reads the dates back and tries the lock itself. A last successful write
 * shows that the failures left nothing in the way.
 */
#include "printing/cards/card_file_writer.h"

#include "core/data/file_names.h"
#include "core/data/records.h"
#include "platform/errors/error_codes.h"
#include "platform/errors/error_texts.h"
#include "platform/store/transaction.h"
#include "printing/reports/report_test_util.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>

namespace printing::cards {
namespace {

using namespace rt::literals;
using printing::reports::testing::ReportsTest;
using rt::Long;

// n stays below rows, so it never reaches this value and each row is accepted.
constexpr std::size_t kNoBadRow = std::numeric_limits<std::size_t>::max();

class CardFileWriterTest : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        std::filesystem::create_directories("tmp");
        core::Tmp_T_File = ".\\tmp\\00000001.tmp";
    }
    // Writes rows dated first, first + 1, ... into _T on a program thread of its own; the row
    // badRow (0-based) does not fit.
    bool write(Long first, std::size_t rows, std::size_t badRow = kNoBadRow) {
        bool written = false;
        done = false;
        rt::start([&] {
            core::FileUse use{core::TmpT};
            written = writeCardFile(
                core::TmpT, core::Tmp_T_File, rows,
                [&](std::size_t n) {
                    core::TmpT->DATE = first + static_cast<Long>(n);
                    return n != badRow;
                },
                0);
            done = true;
        });
        // The lambda refers to this function's locals, so it must have finished before the return;
        // done shows that it reached its end.
        ui->settle();
        EXPECT_TRUE(done);
        return written;
    }
    std::vector<Long> dates() {
        std::vector<Long> out;
        for (const auto& r : all(core::TmpT, "BY_DATE")) out.push_back(r.DATE);
        return out;
    }
    // Another thread can lock the file and write it at once: nothing of the failed print is
    // held.
    bool freeForOthers() {
        core::FileUse use{core::TmpT};
        // With no waiting and a single round, a leftover lock shows as a failure instead of being
        // waited out.
        rt::store::Transaction tx({&core::TmpT}, {.locks = {&core::TmpT}, .timeout = std::chrono::milliseconds(0),
                                                  .lockRounds = 1, .lockWaitSeconds = 0});
        return static_cast<bool>(tx);
    }
};

TEST_F(CardFileWriterTest, AFailedWriteRollsBackGivesBackAndTellsIt) {
    ASSERT_TRUE(write(100, 2));
    ASSERT_EQ(dates(), (std::vector<Long>{100, 101}));

    struct Case {
        const char* name;
        std::function<void()> meanwhile;  // what another thread holds while the print writes
        std::size_t badRow;
        std::string says;  // besides the file's name
    };
    const std::string busy = rt::errorTextFor(rt::err::FileLocked);
    std::optional<core::FileUse> use;
    std::optional<rt::store::Transaction> other;
    const Case cases[] = {
        {"a row that does not fit, after the file was emptied and a row added", [] {}, 1, std::string("не помещается"_cp)},
        {"the file locked by another station",
         [&] {
             use.emplace(std::vector<rt::FileBase*>{&core::TmpT});
             ASSERT_EQ(core::TmpT.lock(0), 0);
         },
         kNoBadRow, busy},
        {"a transaction of another thread on the file",
         [&] {
             use.emplace(std::vector<rt::FileBase*>{&core::TmpT});
             other.emplace(std::vector<rt::FileBase*>{&core::TmpT});
             ASSERT_TRUE(*other);
         },
         kNoBadRow, busy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.meanwhile();
        // The message comes up during write, so its answer has to be ready beforehand.
        ui->answer(rt::Button::Ok, "00000001.tmp");
        // With badRow 1 the row dated 200 is already added when the next one is refused; the
        // rollback must bring back 100 and 101.
        EXPECT_FALSE(write(200, 3, c.badRow));
        EXPECT_NE(lastMessage().find(c.says), std::string::npos) << rt::toUtf8(lastMessage());
        // The transaction works on the file, so it ends before the lock is given back and the use
        // closes. The first case holds nothing, so use is empty there.
        other.reset();
        if (use) core::TmpT.unlock();
        use.reset();
        EXPECT_EQ(dates(), (std::vector<Long>{100, 101}));  // the print before it stands
        EXPECT_TRUE(freeForOthers());
    }
    ui->expectAllAnswered();
    EXPECT_TRUE(write(300, 1));
    // 300 alone: a successful write drops the rows 100 and 101.
    EXPECT_EQ(dates(), (std::vector<Long>{300}));
}

}  // namespace
}  // namespace printing::cards
