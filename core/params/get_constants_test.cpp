/*
 * Runs Get_Constants on files in a test directory and checks what it leaves behind: the records,
 * the globals, the reported halts, the window and the file use counts. The fixture blanks the
 * globals around each test and offers helpers that read or write whole records outside the
 * procedure. The later tests bring in rivals for the same files: a second thread inside a
 * transaction, and several processes released at one moment. In the thread tests, flags captured
 * by reference fix the order of events.
 */
#include "core/params/get_constants.h"

#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <vector>

#include "core/data/data_test_util.h"
#include "core/data/records.h"
#include "core/params/parameter_defaults.h"
#include "core/params/parameter_globals.h"
#include "platform/profile/profile.h"
#include "platform/thread/per_thread.h"
#include "platform/window/test_ui.h"

namespace core::testing {
namespace {

constexpr std::string_view kCaption = "Подготовка программы к работе"_cp;

class GetConstantsTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        oldDir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir);  // .\quelt.ini of the window position
        blankParameterGlobals();
    }
    // Undoes SetUp in reverse order, so the process has left the test directory before the base
    // class tears down.
    void TearDown() override {
        blankParameterGlobals();
        std::filesystem::current_path(oldDir_);
        DataTest::TearDown();
    }

    // Reads STP from start to end into a map by id. Two records with one id would fall together
    // into one entry, so the size counts distinct ids. The helper opens and closes STP itself.
    std::map<Long, Parameter> parameters() {
        std::map<Long, Parameter> out;
        EXPECT_EQ(STP.open(), 0);
        STP.setOrder("BY_ID");
        while (STP.next() == 0) out[STP->ID] = *STP;
        STP.close();
        return out;
    }
    // The same reading for KAS; the tests expect the ids 1 to 3 and nothing else.
    std::map<Long, CashOperation> cashRecords() {
        std::map<Long, CashOperation> out;
        EXPECT_EQ(KAS.open(), 0);
        KAS.setOrder("BY_ID");
        while (KAS.next() == 0) out[KAS->ID] = *KAS;
        KAS.close();
        return out;
    }
    // A parameter record as a user left it.
    void putParameter(Long id, std::string_view name, Long kind, std::string_view data, Long no) {
        // Runs before Get_Constants in the tests, so this open can be the first use of STP in the
        // directory.
        ASSERT_EQ(STP.open(rt::FileBase::kReadWriteDenyNone, true), 0);
        STP.clear();
        STP->ID = id;
        STP->Name = name;
        STP->TPAR = kind;
        STP->Data = data;
        STP->No = no;
        ASSERT_EQ(STP.add(), 0);
        STP.close();
    }
    // Checks the counter and the open state separately: a file could be closed with its count
    // still raised, or the other way round.
    void expectFilesGivenBack() {
        for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{
                 &ASTV, &HN, &IDAUTO, &KAS, &NData, &OOP, &RES, &STP, &STV}) {
            EXPECT_EQ(useCount(*f), 0) << f->label();
            EXPECT_FALSE(f->isOpen()) << f->label();
        }
    }

    rt::test::Ui ui;
    std::filesystem::path oldDir_;
};

// Compares the five fields that fillParameter sets, so a change to one of them in a stored record
// is noticed.
bool sameParameter(const Parameter& a, const Parameter& b) {
    return a.ID == b.ID && a.Name == b.Name && a.TPAR == b.TPAR && a.Data == b.Data && a.No == b.No;
}

TEST_F(GetConstantsTest, FreshStartCreatesEveryRecordAndLoadsTheGlobals) {
    // Old values that the run must replace: a blank record has to blank its global too, and the
    // percentage has to go from 7 to the default 100.
    FirmName = "прежнее"_cp;
    Глбухгалтер = "прежнее"_cp;
    ExtraPricePct[3] = 7;

    Get_Constants();

    EXPECT_TRUE(halts.empty());
    EXPECT_TRUE(messages.empty());
    std::vector<std::string> checked;  // the version checks before the opens
    for (const Upgrade& u : upgrades)
        if (!u.upgradeOnError) checked.push_back(u.label + "=" + u.path);
    // ASTV and STV share the path Stv_file, yet each label gets its own check, so the path appears
    // twice in the list.
    EXPECT_EQ(checked, (std::vector<std::string>{
                           "ASTV=" + Stv_file, "HN=" + HN_file, "IDAUTO=" + IDAUTO_file,
                           "KAS=" + Kas_File, "NData=" + NData_file, "OOP=" + OOP_file,
                           "RES=" + Res_File, "STP=" + STP_File, "STV=" + Stv_file}));

    const auto stp = parameters();
    ASSERT_EQ(stp.size(), parameterDefaults().size());
    for (const ParameterDefault& d : parameterDefaults()) {
        Parameter expected;
        fillParameter(expected, d);
        ASSERT_TRUE(stp.count(d.id)) << d.id;
        EXPECT_TRUE(sameParameter(stp.at(d.id), expected)) << d.id;
    }
    const auto kas = cashRecords();
    ASSERT_EQ(kas.size(), 3u);
    for (Long n = 1; n <= 3; ++n) {
        ASSERT_TRUE(kas.count(n)) << n;
        EXPECT_EQ(kas.at(n).Many.raw(), 0) << n;
        EXPECT_EQ(kas.at(n).Nal, 0) << n;
        EXPECT_TRUE(kas.at(n).Plat.blank()) << n;
    }

    EXPECT_EQ(TempDir.clip(), "c:\\");
    EXPECT_EQ(ReportsDir.clip(), "c:\\");
    for (std::size_t n = 1; n <= 4; ++n) {
        EXPECT_EQ(ExtraPriceName[n].clip(), std::string("Цена #"_cp) + std::to_string(n));
        EXPECT_EQ(ExtraPricePct[n], 100);
    }
    EXPECT_TRUE(FirmName.blank());
    EXPECT_TRUE(Глбухгалтер.blank());

    EXPECT_FALSE(ui.isOpen(kCaption));
    expectFilesGivenBack();
    EXPECT_EQ(rt::getProfileString(".\\quelt.ini", "Get:Constants", "Maximize"), "No");

    // The records now exist, so readOrAdd returns after its first read for every key and the sizes
    // stay the same.
    Get_Constants();  // a second start adds nothing
    EXPECT_EQ(parameters().size(), stp.size());
    EXPECT_EQ(cashRecords().size(), 3u);
    EXPECT_TRUE(halts.empty());
}

TEST_F(GetConstantsTest, ExistingRecordsKeepTheirValuesAndReachTheGlobals) {
    // The stored values differ from the defaults in more than the text. Id 8 is payment type 4,
    // whose default has kind 1 and number 11, while this record has kind 3 and number 41, so
    // overwriting either field would show.
    putParameter(8, "Обмен"_cp, 3, "Бартер"_cp, 41);
    putParameter(1001, "Фирма"_cp, 3, "ООО \"Ромашка\""_cp, 7);
    putParameter(1012, "Директор"_cp, 1, "Иванов И.И."_cp, 0);
    putParameter(2002, "Опт"_cp, 1, "Оптовая цена со скидкой"_cp, 85);
    putParameter(5001, "Временные"_cp, 2, "d:\\quelt\\temporary\\files"_cp, 0);
    putParameter(5002, "Отчеты"_cp, 2, "\\\\server\\reports\\"_cp, 0);
    ASSERT_EQ(KAS.open(rt::FileBase::kReadWriteDenyNone, true), 0);
    KAS.clear();
    // Only the middle KAS record exists beforehand; 1 and 3 still have to be added around it.
    KAS->ID = 2;
    KAS->Many = 150;
    ASSERT_EQ(KAS.add(), 0);
    KAS.close();
    const auto before = parameters();

    Get_Constants();

    EXPECT_TRUE(halts.empty());
    const auto after = parameters();
    EXPECT_EQ(after.size(), parameterDefaults().size());
    for (const auto& [id, rec] : before) EXPECT_TRUE(sameParameter(after.at(id), rec)) << id;
    // Many keeps two decimals in its raw value, so the 150 stored above reads as 15000.
    EXPECT_EQ(cashRecords().at(2).Many.raw(), 15000);

    EXPECT_EQ(FirmName.clip(), "ООО \"Ромашка\""_cp);
    EXPECT_EQ(Руководитель.clip(), "Иванов И.И."_cp);
    EXPECT_EQ(ExtraPriceName[2].clip(), "Оптовая цена со скид"_cp);  // 20 bytes
    EXPECT_EQ(ExtraPricePct[2], 85);
    // Id 2001 was not put in beforehand, so its value comes from the default record just added.
    EXPECT_EQ(ExtraPricePct[1], 100);
    EXPECT_EQ(TempDir.clip(), "d:\\quelt\\temporary\\f");  // the first 20 characters
    EXPECT_EQ(ReportsDir.clip(), "\\\\server\\reports\\");
}

TEST_F(GetConstantsTest, RunAgainOnAnotherThreadFollowsAChange) {
    // The first run creates the records edited below and loads their defaults, a blank firm name
    // and 100 percent. The new values can therefore reach the globals only through the second run.
    Get_Constants();
    ASSERT_EQ(STP.open(), 0);
    STP->ID = 1001;
    ASSERT_EQ(STP.get("BY_ID"), 0);
    STP->Data = "ЗАО Лютик"_cp;
    ASSERT_EQ(STP.put(), 0);
    STP->ID = 2001;
    ASSERT_EQ(STP.get("BY_ID"), 0);
    STP->No = 120;
    ASSERT_EQ(STP.put(), 0);
    useCount(STP) = 1;  // as a procedure of this thread that keeps it open

    ASSERT_NE(rt::start(Get_Constants), 0);  // the parameter list's own thread
    ui.settle();

    EXPECT_TRUE(halts.empty());
    EXPECT_EQ(FirmName.clip(), "ЗАО Лютик"_cp);
    EXPECT_EQ(ExtraPricePct[1], 120);
    EXPECT_TRUE(STP.isOpen());  // this thread's instance is its own
    useCount(STP) = 0;
    STP.close();
}

// Another station adds a record between this station's read and its add.
TEST_F(GetConstantsTest, DuplicateAddOfAnotherStationIsReadBack) {
    // Signals between the two threads: holding says that record 1 is added but not committed,
    // release lets the commit go ahead, and done says that the other thread has closed its file.
    bool holding = false, release = false, done = false;
    rt::start([&] {
        ASSERT_EQ(STP.open(rt::FileBase::kReadWriteDenyNone, true), 0);
        {
            rt::store::Transaction tx({&STP}, {.timeout = std::chrono::milliseconds(1000)});
            ASSERT_TRUE(tx);
            STP.clear();
            // Id 1 is the first row of parameterDefaults(), so the very first STP add of
            // Get_Constants meets the rival record.
            STP->ID = 1;
            STP->Data = "Касса"_cp;
            ASSERT_EQ(STP.add(), 0);
            holding = true;
            rt::waitUntil([&] { return release; });
            EXPECT_EQ(tx.commit(), 0);
        }
        STP.close();
        done = true;
    });
    ASSERT_TRUE(rt::waitUntil([&] { return holding; }, 500));
    rt::store::setWaitHook([&](std::chrono::milliseconds) {
        release = true;  // the other station commits while this one waits for the file
        // Gives the other thread its turn, so that its waitUntil can see release and commit.
        rt::yield();
    });

    Get_Constants();

    EXPECT_TRUE(done);
    EXPECT_TRUE(halts.empty());
    const auto stp = parameters();
    EXPECT_EQ(stp.size(), parameterDefaults().size());
    // The other station's text is kept instead of the default "Ручная оплата", while id 2, which
    // nobody else added, gets its default.
    EXPECT_EQ(stp.at(1).Data.clip(), "Касса"_cp);
    EXPECT_EQ(stp.at(2).Data.clip(), "Оплата наличными"_cp);
}

TEST_F(GetConstantsTest, FailedAddEndsTheProgramWithTheFileName) {
    bool holding = false, release = false;
    rt::start([&] {
        ASSERT_EQ(STP.open(rt::FileBase::kReadWriteDenyNone, true), 0);
        {
            // This transaction adds nothing. It is held open only so that the add in Get_Constants
            // fails for a reason other than a duplicate key.
            rt::store::Transaction tx({&STP}, {.timeout = std::chrono::milliseconds(1000)});
            ASSERT_TRUE(tx);
            holding = true;
            rt::waitUntil([&] { return release; });
        }  // rolled back
        STP.close();
    });
    ASSERT_TRUE(rt::waitUntil([&] { return holding; }, 500));
    // With no waiting time the add fails at once instead of waiting for the transaction to end.
    rt::store::setBusyTimeout(std::chrono::milliseconds(0));
    bool shown = false;
    // Also notes whether the window is still open at the moment of the halt; the check after the
    // call then shows that it was closed on the way out.
    setHaltHandler([&](int code, std::string_view text) {
        halts.push_back({code, std::string(text)});
        shown = ui.isOpen(kCaption);
    });

    // The halt leaves the call as an exception, so the files and the window are given back by
    // unwinding, which the checks below rely on.
    EXPECT_THROW(Get_Constants(), rt::ThreadCancelled);

    // The other thread uses release and holding by reference to this stack frame, so it is let run
    // to its end before the test returns.
    release = true;
    rt::runScheduler();
    ASSERT_EQ(halts.size(), 1u);
    EXPECT_EQ(halts[0].code, 1);
    EXPECT_TRUE(halts[0].text.ends_with(STP_File)) << halts[0].text;
    EXPECT_GT(halts[0].text.size(), STP_File.size());  // the error text comes first
    EXPECT_TRUE(shown);
    EXPECT_FALSE(ui.isOpen(kCaption));
    expectFilesGivenBack();
    EXPECT_EQ(cashRecords().size(), 3u);  // the totals come first
}

TEST_F(GetConstantsTest, ProcessesStartingAtOnceOnNewFilesAllSucceed) {
    constexpr int kProcesses = 3;
    // The pipe is a starting gate: the children block in read until the parent closes its write
    // end, then all of them begin together.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    // Each child closes its own copy of the write end first. End of file comes only when no copy
    // is left open, so a child that kept one would block itself and the others.
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(go[1]);
            rt::ThreadContext own;  // nothing of the parent's store state is used
            rt::ThreadContext::makeCurrent(&own);
            // Each way of failing has its own exit status: 2 for the gate, 3 for a halt, 4 for a
            // message. _exit ends the child without running the exit handlers and static
            // destructors inherited from the parent.
            setHaltHandler([](int, std::string_view) { ::_exit(3); });
            setStandardMessageHandler(
                [](long, std::string_view, std::string_view) -> long { ::_exit(4); });
            char c;
            // At end of file read returns 0; a byte or an error gives another result and ends the
            // child.
            if (::read(go[0], &c, 1) != 0) ::_exit(2);  // runs once the parent closes the pipe
            Get_Constants();
            ::_exit(0);
        }
        children.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    // Three processes raced to add the same keys, so exact sizes show that the losers read the
    // records back and left no gaps.
    EXPECT_EQ(parameters().size(), parameterDefaults().size());
    EXPECT_EQ(cashRecords().size(), 3u);
}

}  // namespace
}  // namespace core::testing
