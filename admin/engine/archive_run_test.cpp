#include "admin/engine/archive_run.h"

#include "admin/admin_test_util.h"
#include "admin/engine/archive_layout.h"
#include "admin/engine/marks.h"
#include "admin/engine/restore_run.h"
#include "platform/datetime/date.h"
#include "platform/thread/per_thread.h"

#include <csignal>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace admin::testing {
namespace {

using core::BN;
using core::CLI;
using core::HN;
using core::IDAUTO;
using core::NData;
using core::OOP;
using core::STP;
using core::STV;
using rt::Decimal;

// Two payment types; a client's sale of 5 and receipt of 3 of one goods item through
// warehouse 2, both marked and paid; a marked move, a marked unpaid sale, an unmarked paid
// sale, and a marked paid sale without lines to another client of payment type 2.
class ArchiveRunTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        payment(1, 5);
        payment(2, 7);
        core::Client c{};
        c.ID = 200;
        c.Name = "Ромашка"_cp;
        c.Current[1] = Decimal(500);
        add(CLI, c);
        core::Goods g{};
        g.ID = 7;
        g.Name = "Гвозди"_cp;
        g.Ost[2] = Decimal(40);
        g.Ost[9] = Decimal(40);
        add(STV, g);
        header(10, 1, 2, 200, 100, 1, 1, 1);
        line(100, 10, 7, "5");
        header(11, 2, 200, 2, 30, 1, 1, 1);
        line(101, 11, 7, "3");
        header(12, 3, 1, 2, 0, 1, 1, 1);  // a move
        line(102, 12, 7, "1");
        header(13, 4, 2, 200, 20, 1, 0, 1);  // not paid
        line(103, 13, 7, "2");
        header(14, 5, 2, 200, 20, 1, 1, 0);  // not marked
        line(104, 14, 7, "2");
        header(15, 6, 3, 300, 50, 2, 1, 1);  // no lines
    }

public:
    using AdminTest::add;

    void payment(Long id, Long no) {
        core::Parameter p{};
        p.ID = id;
        p.Data = "Тип"_cp;
        p.No = no;
        add(STP, p);
    }
    void header(Long id, Long no, Long from, Long to, int total, rt::Byte payType, rt::Byte isPay, rt::Byte mark) {
        core::WaybillHeader h{};
        h.ID = id;
        h.No = no;
        h.Date_N = 80000 + id;
        h.From = from;
        h.To_ = to;
        h.Total = Decimal(total);
        h.Pay_Type = payType;
        h.Is_Pay = isPay;
        h.Archive = mark;
        h.To_Man = "Получатель"_cp;
        h.Dop_Data = "Дополнительно"_cp;
        add(HN, h);
    }
    void line(Long id, Long hn, Long goods, const char* kol) {
        core::WaybillLine l{};
        l.ID = id;
        l.ID_HN = hn;
        l.ID_Tov = goods;
        l.Kol = *Decimal::parse(kol);
        l.Price = Decimal(20);
        add(NData, l);
    }

    // Every record of the file in stored order: its image, and the BLOBs of BN.
    template <class T>
    std::vector<std::string> images(rt::FileRef<T>& file) {
        core::FileUse use{file};
        std::vector<std::string> out;
        file.setStoredOrder();
        while (file.next() == 0) {
            std::string s = file.image();
            if constexpr (std::is_same_v<T, core::ArchivedWaybill>) s += "|" + std::string(BN->HN_DATA.view()) + "|" + std::string(BN->DND.view());
            out.push_back(s);
        }
        return out;
    }
    // The images by id of HN or NData.
    template <class T>
    std::map<Long, std::string> byId(rt::FileRef<T>& file) {
        core::FileUse use{file};
        std::map<Long, std::string> out;
        file.setStoredOrder();
        while (file.next() == 0) out[file->ID] = file.image();
        return out;
    }
    std::vector<std::vector<std::string>> everything() {
        return {images(HN), images(NData), images(BN), images(OOP), images(IDAUTO), images(STV), images(CLI)};
    }
    std::vector<core::CriticalOperation> log() {
        core::FileUse use{OOP};
        std::vector<core::CriticalOperation> out;
        OOP.setOrder("BY_ID");
        while (OOP.next() == 0) out.push_back(*OOP);
        return out;
    }
    static std::vector<int> counters(const core::CriticalOperation& op) {
        std::vector<int> out;
        for (std::size_t k = 1; k <= 20; ++k) out.push_back(static_cast<int>(op.ChangeM[k].value().toDouble()));
        return out;
    }
};

TEST_F(ArchiveRunTest, MarkedPaidWaybillsWithAClientMoveIntoTheArchiveWithTheirLog) {
    const auto headersBefore = byId(HN);
    const auto linesBefore = byId(NData);
    const auto stockAndClients = std::vector{images(STV), images(CLI)};
    std::vector<Long> progress;
    const core::posting::Result r = engine::archiveMarked({.progress = [&](Long read, Long total) {
        progress.push_back(read);
        EXPECT_EQ(total, 6);
    }});
    ASSERT_TRUE(r.done()) << rt::toUtf8(r.text);
    EXPECT_EQ(r.text, "Архивация выполнена."_cp);
    EXPECT_EQ(progress, (std::vector<Long>{1, 2, 3, 4, 5, 6}));

    // the move, the unpaid and the unmarked waybills stay with their lines
    std::vector<Long> left;
    for (const auto& [id, image] : byId(HN)) left.push_back(id);
    EXPECT_EQ(left, (std::vector<Long>{12, 13, 14}));
    std::vector<Long> lines;
    for (const auto& [id, image] : byId(NData)) lines.push_back(id);
    EXPECT_EQ(lines, (std::vector<Long>{102, 103, 104}));

    // the BN records hold the header and the lines byte for byte
    core::FileUse use{BN};
    ASSERT_EQ(BN.records(), 3);
    struct Archived {
        Long id;
        std::vector<Long> lines;
    } archived[] = {{10, {100}}, {11, {101}}, {15, {}}};
    for (const Archived& a : archived) {
        SCOPED_TRACE(a.id);
        BN->ID = a.id;
        ASSERT_EQ(BN.get("BY_ID"), 0);
        EXPECT_EQ(BN->DATEA, rt::today());
        EXPECT_EQ(BN->ARCHIVE, 1);
        EXPECT_EQ(BN->NND, static_cast<Long>(a.lines.size()));
        ASSERT_EQ(BN->HN_DATA.size(), 1204u);
        EXPECT_EQ(std::string(BN->HN_DATA.view().substr(1, 1188)), headersBefore.at(a.id));
        EXPECT_EQ(BN->DND.size(), a.lines.size() * 50 + 1);
        for (std::size_t k = 0; k < a.lines.size(); ++k)
            EXPECT_EQ(std::string(BN->DND.view().substr(k * 50, 34)), linesBefore.at(a.lines[k]));
    }

    // one goods record, then the clients in ascending id
    const auto ops = log();
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].ID, 10);
    EXPECT_EQ(ops[0].ID_STV, 7);
    EXPECT_EQ(ops[0].ChangeT[2].value(), Decimal(-2));
    EXPECT_EQ(ops[0].ChangeT[9].value(), Decimal(-2));
    EXPECT_EQ(ops[1].ID_CLI, 200);
    EXPECT_EQ(counters(ops[1]), (std::vector<int>{70, 0, 100, 30, 70, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ops[2].ID_CLI, 300);
    EXPECT_EQ(counters(ops[2]), (std::vector<int>{50, 0, 50, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    for (const auto& op : ops) {
        EXPECT_EQ(op.Place, -1);
        EXPECT_EQ(op.Man, "BACKUP");
        EXPECT_EQ(op.Fiction, 0);
        EXPECT_EQ(op.Date, rt::today());
    }
    // stock and settlements are not changed
    EXPECT_EQ((std::vector{images(STV), images(CLI)}), stockAndClients);
}

TEST_F(ArchiveRunTest, RestoringTheArchivedSetGivesBackTheRecordsAndTheNegativeLog) {
    // the headers as they stood before they were marked
    std::map<Long, std::string> unmarked;
    {
        core::FileUse use{HN};
        for (Long id : {10, 11, 15}) {
            HN->ID = id;
            ASSERT_EQ(HN.get("BY_ID"), 0);
            HN->Archive = 0;
            unmarked[id] = HN.image();
        }
    }
    const auto headersBefore = byId(HN);
    const auto linesBefore = byId(NData);
    ASSERT_TRUE(engine::archiveMarked().done());
    ASSERT_TRUE(engine::markArchived(true).done());
    const core::posting::Result r = engine::restoreMarked();
    ASSERT_TRUE(r.done()) << rt::toUtf8(r.text);
    EXPECT_EQ(r.text, "Восстановление выполнено."_cp);

    auto headers = byId(HN);
    for (Long id : {12, 13, 14}) EXPECT_EQ(headers.at(id), headersBefore.at(id));
    for (Long id : {10, 11, 15}) EXPECT_EQ(headers.at(id), unmarked.at(id)) << id;  // back unmarked
    EXPECT_EQ(byId(NData), linesBefore);
    EXPECT_TRUE(images(BN).empty());

    const auto ops = log();
    ASSERT_EQ(ops.size(), 6u);
    EXPECT_EQ(ops[3].ID, 13);
    EXPECT_EQ(ops[3].ID_STV, 7);
    EXPECT_EQ(ops[3].ChangeT[2].value(), Decimal(2));
    EXPECT_EQ(ops[3].ChangeT[9].value(), Decimal(2));
    EXPECT_EQ(ops[4].ID_CLI, 200);
    EXPECT_EQ(counters(ops[4]),
              (std::vector<int>{-70, 0, -100, -30, -70, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ops[5].ID_CLI, 300);
    for (std::size_t k = 3; k < 6; ++k) EXPECT_EQ(ops[k].Man, "RESTORE");

    // the restored waybills are no longer marked: the next archive run leaves them
    ASSERT_TRUE(engine::archiveMarked().done());
    EXPECT_EQ(byId(HN).size(), 6u);
}

TEST_F(ArchiveRunTest, ARunThatFailsLeavesEverythingAsItWas) {
    struct Case {
        const char* what;
        std::function<void(ArchiveRunTest&)> prepare;
        bool restore;
        std::string_view message;
    } cases[] = {
        {"a waybill already in the archive",
         [](ArchiveRunTest& t) {
             core::ArchivedWaybill b{};
             b.ID = 11;
             b.NO = 2;
             b.ARCHIVE = 1;
             t.add(BN, b);
         },
         false, "Накладная № 2 скорее всего уже была архивирована. "_cp},
        {"a payment type without its parameter record",
         [](ArchiveRunTest& t) { t.header(16, 7, 2, 200, 10, 4, 1, 1); }, false,
         "Тип оплаты накладной № 7 не найден"_cp},
        {"a restored header whose id is in HN again",
         [](ArchiveRunTest& t) {
             ASSERT_TRUE(engine::archiveMarked().done());
             ASSERT_TRUE(engine::markArchived(true).done());
             t.header(11, 99, 2, 200, 1, 1, 0, 0);
         },
         true, "Накладная № 2 скорее всего уже была восстановлена. "_cp},
        {"a restored line whose id is in NData again",
         [](ArchiveRunTest& t) {
             ASSERT_TRUE(engine::archiveMarked().done());
             ASSERT_TRUE(engine::markArchived(true).done());
             t.line(101, 14, 7, "1");
         },
         true, "Ошибка восстановления базы. Строка 84: "_cp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.prepare(*this);
        const auto before = everything();
        const core::posting::Result r = c.restore ? engine::restoreMarked() : engine::archiveMarked();
        ASSERT_TRUE(r.refused());
        EXPECT_EQ(r.text.find(c.message), 0u) << rt::toUtf8(r.text);
        EXPECT_EQ(everything(), before);
        EXPECT_FALSE(rt::store::inTransaction());
    }
}

// Another station holds the lock of HN: the run takes nothing and changes nothing.
TEST_F(ArchiveRunTest, ALockNotObtainedChangesNothing) {
    const auto before = everything();
    rt::ThreadContext other;
    rt::ThreadContext* mine = rt::ThreadContext::makeCurrent(&other);
    ASSERT_EQ(HN.open(), 0);
    ASSERT_EQ(HN.lock(0), 0);
    rt::ThreadContext::makeCurrent(mine);
    for (bool restore : {false, true}) {
        const engine::RunHooks hooks{.locks = {.rounds = 2, .waitSeconds = 0}};
        const core::posting::Result r = restore ? engine::restoreMarked(hooks) : engine::archiveMarked(hooks);
        EXPECT_EQ(r.text, "Не могу захватить файл. Попробуйте позже."_cp);
        EXPECT_FALSE(rt::store::inTransaction());
    }
    rt::ThreadContext::makeCurrent(&other);
    HN.close();
    rt::ThreadContext::makeCurrent(mine);
    EXPECT_EQ(everything(), before);
    ASSERT_TRUE(engine::archiveMarked().done());  // the lock given back, the next run goes
}

// The process is killed just before the commit: the next open finds everything as it was.
TEST_F(ArchiveRunTest, AProcessKilledInTheMiddleOfARunChangesNothing) {
    const auto before = everything();
    const pid_t pid = ::fork();
    if (pid == 0) {
        engine::archiveMarked({.saving = [] { ::raise(SIGKILL); }});
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_EQ(everything(), before);
    ASSERT_TRUE(engine::archiveMarked().done());
}

}  // namespace
}  // namespace admin::testing
