/*
 * Checks the client card on three levels: rows and balances made in memory, the naming and removal
 * of the temporary file, and the windows with their gathering, report and maker over data files.
 * One Fixture feeds both the memory and the window tests, so both expect the same figures: 10
 * rows, 140.00 opening, 221.50 closing. The window tests drive the card from outside: a press
 * starts the gathering and each timer call carries it on, which lets a test look at locks and
 * files between two steps.
 */
#include "printing/cards/client_card.h"

#include "core/data/file_names.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "core/params/parameter_globals.h"
#include "core/service_globals.h"
#include "platform/fs/dos_path.h"
#include "platform/report/pdf_test_util.h"

#include <fstream>
#include "platform/window/queue_rows.h"
#include "printing/cards/client_card_gathering.h"
#include "printing/cards/client_card_maker.h"
#include "printing/cards/client_card_report.h"
#include "printing/cards/temp_card_file.h"
#include "printing/reports/report_test_util.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace printing::cards {
namespace {

using namespace rt::literals;
using rt::Decimal;
using rt::Long;

Decimal d(const char* s) { return *Decimal::parse(s); }
// dateOf takes month, day, year: day(5) is 5 March 2026.
Long day(int n) { return rt::dateOf(3, n, 2026); }

constexpr Long kClient = 200, kBranch = 201, kOther = 300;

// What the client pays (ID_OUT) shows as cash in, what it receives (ID_IN) as cash out, with the
// amount's sign as given. The tests expect rows for prov 1 alone; 0 and 2 stay out.
core::CashOperation cashOp(Long id, Long day, Long payer, Long receiver, const char* many, Long prov = 1,
                           Long type = 1) {
    core::CashOperation k{};
    k.ID = id;
    k.Date_Kas = day;
    k.No_Kas = std::to_string(id);
    k.ID_OUT = payer;
    k.ID_IN = receiver;
    k.Many = d(many);
    k.Prov = static_cast<rt::Byte>(prov);
    k.CHECK = type;
    // Even ids are cashless and odd ones cash, so the descriptions cover both wordings: operation
    // 2 reads "безналичными", operation 3 "наличными".
    k.Nal = id % 2 ? 0 : 1;
    return k;
}

// With the client in from it is a receipt and keeps its sign; with the client in to it is a sale
// and the sign turns, so 25.5 becomes -25.50. The tests expect rows for isPay 1 alone.
core::WaybillHeader waybill(Long id, Long day, Long from, Long to, const char* total, Long isPay = 1, Long type = 2) {
    core::WaybillHeader h{};
    h.ID = id;
    h.No = id + 1000;
    h.Date_N = day;
    h.From = from;
    h.To_ = to;
    h.Total = d(total);
    h.Is_Pay = static_cast<rt::Byte>(isPay);
    h.Pay_Type = static_cast<rt::Byte>(type);
    return h;
}

// The expected total is ChangeM[2] less ChangeM[1]: 10 and 14 give 4.00, 3 and 3 give 0.00. m5
// lets a record change payment type 4 alone.
core::CriticalOperation logRecord(Long id, Long day, Long client, Long fiction, const char* m1, const char* m2,
                                  const char* m5 = "0") {
    core::CriticalOperation o{};
    o.ID = id;
    o.Date = day;
    o.ID_CLI = client;
    o.Fiction = fiction;
    o.ChangeM[1] = d(m1);
    o.ChangeM[2] = d(m2);
    o.ChangeM[5] = d(m5);
    return o;
}

// The first number is the type's bit in the mask: 3 selects types 1 and 2, 4 selects the last
// alone. The third is an index into ChangeM: record 24 changes only ChangeM[5] and is left out
// under mask 3.
const std::vector<core::PaymentType> kTypes = {
    {1, std::string("Наличные"_cp), 1}, {2, std::string("Безнал"_cp), 3}, {4, std::string("Бартер"_cp), 5}};

// The period 5..20 March of the client 200.
struct Fixture {
    // Tests also pick records by position (cash[1] is operation 2), so new records belong at the
    // end of a list.
    std::vector<core::CashOperation> cash = {
        cashOp(1, day(4), kClient, 0, "100"),        // paid before the period: opening
        cashOp(2, day(5), kClient, 0, "50"),         // on the start date: shown
        cashOp(3, day(20), 0, kClient, "-30"),       // on the end date: shown
        cashOp(4, day(21), kClient, 0, "999"),       // after the end date
        cashOp(5, day(6), kClient, 0, "7", 0),       // not posted
        cashOp(6, day(6), kClient, 0, "8", 2),       // made from a sale waybill, not posted by hand
        cashOp(7, day(7), kClient, kClient, "5"),    // both sides: two rows
        cashOp(8, day(7), kBranch, 0, "11"),         // a subdivision's own operation
        cashOp(9, day(8), kClient, 0, "13", 1, 4),   // type 4
    };
    std::vector<core::WaybillHeader> waybills = {
        waybill(11, day(3), kClient, 1, "40"),     // received before the period
        waybill(12, day(10), 1, kClient, "25.5"),  // sold in the period
        waybill(13, day(10), 1, kClient, "9", 0),  // not presented for payment
        waybill(14, day(10), 1, kClient, "9", 2),  // paid at the desk
        waybill(15, day(22), 1, kClient, "9"),     // after the end date
        waybill(16, day(12), kClient, 1, "60", 1, 4),
    };
    std::vector<core::CriticalOperation> log = {
        logRecord(21, day(9), kClient, 0, "10", "14"),        // critical: +4
        logRecord(22, day(9), kClient, 1, "3", "3"),          // fictitious: 0
        logRecord(23, day(9), kOther, 0, "0", "1"),           // another client
        logRecord(24, day(9), kClient, 0, "0", "0", "2.5"),   // changes type 4 only
    };
};

// rows holds a "kind:id=total " group for each row in card order, so a failed comparison shows the
// whole card.
struct Card {
    std::string rows;
    std::string opening, closing;
};

// Runs the fixture through ClientCard with no files or locks, in the gathering's order: cash,
// waybills, log. finish() must come before the rows and balances are read, as it sorts the rows by
// date and makes the balances.
Card gather(Long mask, Long start = day(5)) {
    const Fixture f;
    ClientCard card({.client = kClient, .startDate = start, .endDate = day(20), .mask = mask}, kTypes);
    for (const auto& k : f.cash) card.addCash(k);
    for (const auto& h : f.waybills) card.addWaybill(h);
    for (const auto& o : f.log) card.addLog(o);
    EXPECT_TRUE(card.finish());
    Card c;
    for (const ClientCardRow& r : card.rows()) {
        // A row has one of the six ids set and the others zero, so the sum is that id whichever
        // field holds it.
        const Long id = r.idKasIn + r.idKasOut + r.idFrom + r.idTo + r.idOop + r.idFic;
        c.rows += std::to_string(static_cast<int>(r.kind())) + ":" + std::to_string(id) + "=" + r.total.toString(2) + " ";
    }
    c.opening = card.opening().toString(2);
    c.closing = card.closing().toString(2);
    return c;
}

// The opening is cash 1 plus waybill 11, 100 + 40 = 140.00; the ten rows add 81.50 and give the
// closing 221.50. Under mask 3 the rows add 8.50, hence 148.50. Under mask 4 nothing lies before
// the period and 13 + 0 + 60 = 73.00. With start date 0 the two early records become rows, so the
// opening is zero and the closing stays 221.50.
TEST(ClientCard, RowsAndBalancesOverThePeriod) {
    struct Case {
        const char* name;
        Long mask, start;
        const char* rows;
        const char* opening;
        const char* closing;
    };
    // Kinds: 2 receipts, 3 sales, 4 cash out, 5 cash in, 6 fictitious, 7 critical.
    const Case cases[] = {
        {"all types", 255, day(5),
         "5:2=50.00 4:7=5.00 5:7=5.00 5:9=13.00 7:21=4.00 6:22=0.00 7:24=0.00 3:12=-25.50 2:16=60.00 4:3=-30.00 ",
         "140.00", "221.50"},
        {"types 1 and 2: the log record of type 4 only is left out", 3, day(5),
         "5:2=50.00 4:7=5.00 5:7=5.00 7:21=4.00 6:22=0.00 3:12=-25.50 4:3=-30.00 ", "140.00", "148.50"},
        {"type 4 only", 4, day(5), "5:9=13.00 7:24=0.00 2:16=60.00 ", "0.00", "73.00"},
        {"start date 0: no opening balance", 255, 0,
         "2:11=40.00 5:1=100.00 5:2=50.00 4:7=5.00 5:7=5.00 5:9=13.00 7:21=4.00 6:22=0.00 7:24=0.00 3:12=-25.50 "
         "2:16=60.00 4:3=-30.00 ",
         "0.00", "221.50"},
    };
    for (const Case& c : cases) {
        const Card got = gather(c.mask, c.start);
        EXPECT_EQ(got.rows, c.rows) << c.name;
        EXPECT_EQ(got.opening, c.opening) << c.name;
        EXPECT_EQ(got.closing, c.closing) << c.name;
    }
}

TEST(ClientCard, DescriptionsAndKindTabs) {
    const Fixture f;
    ClientCard card({.client = kClient, .startDate = day(5), .endDate = day(20), .mask = 255}, kTypes);
    // Added out of date order on purpose: operation 3 of 20 March goes in second and must come out
    // last.
    card.addCash(f.cash[1]);
    card.addCash(f.cash[2]);
    card.addWaybill(f.waybills[1]);
    card.addWaybill(f.waybills[5]);
    card.addLog(f.log[1]);
    ASSERT_TRUE(card.finish());
    std::vector<std::string> actions;
    for (const auto& r : card.rows()) actions.push_back(rt::toUtf8(r.action));
    EXPECT_EQ(actions, (std::vector<std::string>{"Касса: приход безналичными  5/03/2026 № 2", "Фиктивная операция",
                                                 "Отпуск товара 10/03/2026 накл № 1012 Безнал",
                                                 "Поступление товара 12/03/2026 накл № 1016 Бартер",
                                                 "Касса: расход наличными 20/03/2026 № 3"}));
    struct Tab {
        CardKind kind;
        std::size_t rows;
        const char* turnover;
    };
    // The kinds split the whole: 60.00 - 25.50 - 30.00 + 50.00 + 0.00 = 54.50. A kind without rows
    // sums to zero and is no failure.
    for (const Tab& t : {Tab{CardKind::All, 5, "54.50"}, Tab{CardKind::Receipts, 1, "60.00"},
                         Tab{CardKind::Sales, 1, "-25.50"}, Tab{CardKind::CashOut, 1, "-30.00"},
                         Tab{CardKind::CashIn, 1, "50.00"}, Tab{CardKind::Fiction, 1, "0.00"},
                         Tab{CardKind::Critical, 0, "0.00"}}) {
        const auto rows = rowsOfKind(card.rows(), t.kind);
        Decimal sum;
        ASSERT_TRUE(sumOfRows(rows, sum));
        EXPECT_EQ(rows.size(), t.rows) << static_cast<int>(t.kind);
        EXPECT_EQ(sum.toString(2), t.turnover) << static_cast<int>(t.kind);
    }
}

// Either amount fits by itself, but together they make 199999999998.00, one integer digit more.
// finish() has to report that rather than leave a wrong balance.
TEST(ClientCard, ABalanceThatDoesNotFitIsRefused) {
    ClientCard card({.client = kClient, .startDate = 0, .endDate = day(20), .mask = 255}, kTypes);
    card.addCash(cashOp(1, day(1), kClient, 0, "99999999999.00"));
    card.addCash(cashOp(2, day(2), kClient, 0, "99999999999.00"));
    EXPECT_FALSE(card.finish());
}

TEST(TempCardFile, FreshNamesByExclusiveCreateAndTheSweep) {
    const std::filesystem::path dir = std::filesystem::current_path() / "cards_tmp";
    std::filesystem::create_directories(dir);
    const std::string tempDir = rt::toDosPath(dir.string()) + "\\";
    // A fixed starting number makes both files ask for 42, which forces the collision.
    auto fortyTwo = [] { return 42L; };
    // Kept in an optional so that reset() can destroy it midway and the removal of its file can be
    // checked.
    std::optional<TempCardFile> a(std::in_place, tempDir, fortyTwo);
    TempCardFile b(tempDir, fortyTwo);
    ASSERT_TRUE(a->made());
    ASSERT_TRUE(b.made());
    EXPECT_EQ(a->name(), tempDir + "00000042.tmp");
    EXPECT_EQ(b.name(), tempDir + "00000043.tmp");  // a collision takes the next number
    // Nothing of a live window is swept; a file whose owner is gone is.
    std::ofstream(dir / "00000007.tmp") << "x";
    // The card file with an .owner file that nobody holds counts as left over. The owners of a and
    // b are alive, so the sweep removes one file.
    std::ofstream(dir / "00000007.tmp.owner") << "";
    EXPECT_EQ(TempCardFile::sweep(dir.string()), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "00000007.tmp"));
    EXPECT_TRUE(std::filesystem::exists(a->path()));
    const std::string path = a->path();
    a.reset();
    EXPECT_FALSE(std::filesystem::exists(path));
    // TempDir that is not a usable folder: the user's temporary folder.
    TempCardFile c("c:\\nowhere\\", fortyTwo);
    ASSERT_TRUE(c.made());
    // A search result of 0 means that the path begins with the system's temporary folder.
    EXPECT_EQ(c.path().rfind(std::filesystem::temp_directory_path().string(), 0), 0u) << c.path();
}

using printing::reports::testing::ReportsTest;

class ClientCardWindowTest : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        createFiles({&core::HN, &core::NData, &core::KAS, &core::OOP});
        payType(1, 1, "Наличные"_cp);
        payType(2, 3, "Безнал"_cp);
        payType(4, 5, "Бартер"_cp);
        client(kClient, "ООО Ромашка"_cp);
        client(kBranch, "Ромашка, филиал"_cp);
        const Fixture f;
        for (const auto& k : f.cash) add(core::KAS, k);
        for (const auto& h : f.waybills) add(core::HN, h);
        for (const auto& o : f.log) add(core::OOP, o);
        // Takes the place of the client list behind the pick button: it loads client 200 into CLI
        // and answers 1 if the record was found, else 2, so a press on kPick chooses that client
        // at once.
        core::setNamedProcedure(core::Proc::Browse_CLI, [] {
            core::CLI->ID = kClient;
            core::ResponseCode() = core::CLI.get("BY_ID") == 0 ? 1 : 2;
        });
    }
    rt::test::WindowDriver card() { return ui->window("Карточка клиента"_cp); }
    // The card's maker on a thread of its own, up to its first wait; `done` once it returns.
    void startMaker() {
        rt::start([this] {
            makeClientCard();
            done = true;
        });
        ui->settle();
    }
    // Pressing "Выполнить" only starts the gathering; the timer does the work. One tick is enough
    // under the default budget for these few records, but not under SmallSteps, whose tests drive
    // the timer themselves.
    void gatherPeriod() {
        auto w = card();
        w.type(ClientCardWindow::kStart, "05.03.26");
        w.type(ClientCardWindow::kEnd, "20.03.26");
        w.press(ClientCardWindow::kPick);
        w.press("Выполнить"_cp);
        w.timer();
    }
};

TEST_F(ClientCardWindowTest, GathersShowsTheKindsAndPrintsTheGoldenPages) {
    open<ClientCardReport>();
    auto w = card();
    EXPECT_EQ(w.text(ClientCardWindow::kType1 + 1), "Безнал"_cp);
    w.press("Выполнить"_cp);  // no client yet
    EXPECT_EQ(ui->beeps(), 1);
    EXPECT_EQ(w.focused(), ClientCardWindow::kStart);
    gatherPeriod();
    EXPECT_EQ(w.selected(ClientCardWindow::kSheet), 2);
    EXPECT_FALSE(w.enabled(ClientCardWindow::kRun));
    EXPECT_EQ(w.rows(ClientCardWindow::kList), 10);
    EXPECT_EQ(w.text(ClientCardWindow::kOpening), "140.00");
    EXPECT_EQ(w.text(ClientCardWindow::kClosing), "221.50");
    EXPECT_TRUE(w.hidden(ClientCardWindow::kTurnover));
    // The locks are given back once the rows are gathered.
    {
        core::FileUse use{core::KAS};
        EXPECT_EQ(core::KAS.lock(0), 0);
        core::KAS.unlock();
    }
    const std::string pdf = (std::filesystem::current_path() / "client_card.pdf").string();
    sink.pdf = pdf;
    w.press(ClientCardWindow::kPrint);
    // The print asks for the pages first, so this window must be answered before the job is
    // checked.
    ui->window("Печатать страницы"_cp).press("Все"_cp);
    EXPECT_EQ(sink.jobs, 1);
    rt::testing_golden::expectGolden("client_card", sink.text);
    // With QUELT_KEEP_PDF set to a folder, the PDF is copied there for viewing. The golden
    // comparison uses the sink's text, not the PDF.
    if (const char* keep = std::getenv("QUELT_KEEP_PDF"))
        std::filesystem::copy_file(pdf, std::string(keep) + "/client_card.pdf",
                                   std::filesystem::copy_options::overwrite_existing);

    // Tab numbers match the kind numbers: 2 receipts, 3 sales, 5 cash in.
    w.tab(ClientCardWindow::kKinds, 3);  // "Продажи"
    EXPECT_EQ(w.rows(ClientCardWindow::kList), 1);
    EXPECT_FALSE(w.hidden(ClientCardWindow::kTurnover));
    EXPECT_EQ(w.text(ClientCardWindow::kTurnover), "-25.50");
    w.press(ClientCardWindow::kPrint);
    ui->window("Печатать страницы"_cp).press("Все"_cp);
    EXPECT_NE(sink.text.find("Итого оборот:"), std::string::npos);
    EXPECT_NE(sink.text.find("\"-25.50\""), std::string::npos);
    // The first job did print the balances, so this also relies on sink.text holding the last job
    // alone.
    EXPECT_EQ(sink.text.find("Сальдо на начало"), std::string::npos);
    w.press("Отменить"_cp);
    EXPECT_TRUE(done);
}

TEST_F(ClientCardWindowTest, RowDetailsOpenTheirFormsAndAnUnreadableRowOpensNothing) {
    std::vector<std::string> opened;
    // Recording stubs replace the forms, so opened shows which form a row asked for and in what
    // order.
    for (const char* name : {core::Proc::Update_KAS, core::Proc::Update_HN, core::Proc::Update_HN_Out,
                             core::Proc::View_OOP, core::Proc::Make_Fiction, core::Proc::Update_CLI})
        core::setNamedProcedure(name, [&opened, name] { opened.push_back(name); });
    open<ClientCardReport>();
    gatherPeriod();
    auto w = card();
    // List rows count from 1 in card order: row 1 is operation 2, row 6 is log record 22, row 8 is
    // waybill 12.
    w.doubleClick(ClientCardWindow::kList, 1);  // cash received on 5 March
    w.selectRow(ClientCardWindow::kList, 8);    // the sale
    w.press(ClientCardWindow::kDetails);
    w.selectRow(ClientCardWindow::kList, 6);    // the fictitious operation
    w.press(ClientCardWindow::kDetails);
    w.press(ClientCardWindow::kClientForm);
    EXPECT_EQ(opened, (std::vector<std::string>{core::Proc::Update_KAS, core::Proc::Update_HN_Out,
                                                core::Proc::Make_Fiction, core::Proc::Update_CLI}));
    {  // the sale's waybill removed meanwhile
        core::FileUse use{core::HN};
        core::HN->ID = 12;
        // get reads the record by the key value set in the buffer and erase removes the record
        // just read, so row 8 of the card now refers to a waybill that is gone.
        ASSERT_EQ(core::HN.get("BY_ID"), 0);
        ASSERT_EQ(core::HN.erase(), 0);
    }
    w.selectRow(ClientCardWindow::kList, 8);
    // The answer is queued before the press, since the press itself brings up the message.
    ui->answer(rt::Button::Ok, "HN");
    w.press(ClientCardWindow::kDetails);
    EXPECT_EQ(opened.size(), 4u);
    EXPECT_NE(lastMessage().find("HN"), std::string::npos);
    EXPECT_TRUE(ui->isOpen("Карточка клиента"_cp));
}

TEST_F(ClientCardWindowTest, FilesLockedElsewhereAreTriedInRoundsAndNothingStaysLocked) {
    core::FileUse hn{core::HN};
    ASSERT_EQ(core::HN.lock(0), 0);  // another station posting
    Gathered got = Gathered::Done;
    std::vector<int> attempts;
    // The gathering runs on its own thread with its own open files, so the lock held by the test
    // acts like one from another station.
    rt::start([&] {
        core::FileUse use{core::CLI, core::KAS, core::HN, core::OOP};
        ClientCard card({.client = kClient, .endDate = day(20)}, {});
        GatherProgress p;
        p.attempt = [&](int n) { attempts.push_back(n); };
        // Three rounds without waiting: attempt is told of failures 1 and 2, while the third ends
        // the gathering and shows only in the result, LocksBusy.
        got = gatherClientCard(card, p, 3, 0);
        // what was taken in the failed rounds was given back
        EXPECT_EQ(core::CLI.lock(0), 0);
        EXPECT_EQ(core::KAS.lock(0), 0);
        done = true;
    });
    ui->settle();
    ASSERT_TRUE(done);
    EXPECT_EQ(got, Gathered::LocksBusy);
    EXPECT_EQ(attempts, (std::vector<int>{1, 2}));
    core::HN.unlock();
}

// The card window gathering a few records a step, so that a test stands between two steps.
class SmallSteps : public ClientCardReport {
public:
    // Four records a step is well below what the client has, so the gathering needs several ticks.
    explicit SmallSteps(rt::PrintSink* sink) : ClientCardReport(sink) { setStepBudget({.records = 4}); }
};

// Another station tries the card's locks.
bool lockedElsewhere() {
    // OOP is not tried, as the gathering locks CLI, KAS and HN alone. A lock gained here is given
    // back at once, so the check leaves nothing locked.
    core::FileUse use{core::CLI, core::KAS, core::HN};
    for (rt::FileBase* f : {static_cast<rt::FileBase*>(&core::CLI), static_cast<rt::FileBase*>(&core::KAS),
                            static_cast<rt::FileBase*>(&core::HN)}) {
        if (f->lock(0) != 0) return true;
        f->unlock();
    }
    return false;
}

TEST_F(ClientCardWindowTest, AGatheringInStepsHoldsItsLocksAcrossThemAndShowsTheSameCard) {
    std::vector<std::string> opened;
    core::setNamedProcedure(core::Proc::Update_KAS, [&] { opened.push_back("KAS"); });
    core::setNamedProcedure(core::Proc::Update_CLI, [&] { opened.push_back("CLI"); });
    open<SmallSteps>();
    auto w = card();
    // Repeats gatherPeriod() without its timer call, so that the first tick already falls inside
    // the loop.
    w.type(ClientCardWindow::kStart, "05.03.26");
    w.type(ClientCardWindow::kEnd, "20.03.26");
    w.press(ClientCardWindow::kPick);
    w.press("Выполнить"_cp);
    int steps = 0;
    // A timer of zero means the gathering has ended; the limit of 100 keeps one that does not end
    // from hanging the test.
    for (; w.model().timer() > 0 && steps < 100; ++steps) {
        w.timer();
        // The tick that finishes the card leaves here uncounted: the locks are back and the
        // results are on show, so the checks below no longer apply.
        if (w.model().timer() == 0) break;
        // Between two steps: the locks stay held, and nothing of the results acts on a half
        // gathered card.
        EXPECT_TRUE(lockedElsewhere());
        EXPECT_EQ(w.selected(ClientCardWindow::kSheet), 1);
        w.press(ClientCardWindow::kPrint);
        // This change must not stick: after the gathering the first tab is still the selected one.
        w.tab(ClientCardWindow::kKinds, 5);
        w.selectRow(ClientCardWindow::kList, 1);
        w.press(ClientCardWindow::kDetails);
        w.press(ClientCardWindow::kClientForm);
    }
    EXPECT_GE(steps, 4);  // 19 records, 4 a step
    EXPECT_EQ(sink.jobs, 0);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(lockedElsewhere());
    EXPECT_EQ(w.selected(ClientCardWindow::kSheet), 2);
    EXPECT_EQ(w.selected(ClientCardWindow::kKinds), 1);
    EXPECT_EQ(w.rows(ClientCardWindow::kList), 10);
    EXPECT_EQ(w.cell(ClientCardWindow::kList, 1, 2), "50.00");
    EXPECT_EQ(w.cell(ClientCardWindow::kList, 10, 2), "-30.00");
    EXPECT_EQ(w.text(ClientCardWindow::kOpening), "140.00");
    EXPECT_EQ(w.text(ClientCardWindow::kClosing), "221.50");
    // The details work again once the card is whole, which shows that the silence during the steps
    // came from the gathering and not from the stubs.
    w.doubleClick(ClientCardWindow::kList, 1);
    EXPECT_EQ(opened, std::vector<std::string>{"KAS"});
}

TEST_F(ClientCardWindowTest, ClosingTheWindowMidwayEndsTheGatheringAndGivesTheLocksBack) {
    open<SmallSteps>();
    auto w = card();
    w.press(ClientCardWindow::kPick);
    w.press("Выполнить"_cp);
    // Two ticks of four records do not reach the end of the client's records, so the window is
    // closed while the locks are held.
    w.timer();
    w.timer();
    ASSERT_GT(w.model().timer(), 0);  // under way
    ASSERT_TRUE(lockedElsewhere());
    w.close();
    EXPECT_TRUE(done);
    EXPECT_FALSE(ui->isOpen("Карточка клиента"_cp));
    EXPECT_FALSE(lockedElsewhere());
}

TEST_F(ClientCardWindowTest, ARecordThatCannotBeReadEndsTheCardWithMessage35) {
    open<SmallSteps>();
    auto w = card();
    w.press(ClientCardWindow::kPick);
    w.press("Выполнить"_cp);
    // One tick reads at most four records and the cash file comes first, so the log is still
    // unread when it is damaged.
    w.timer();
    ASSERT_GT(w.model().timer(), 0);  // under way, the log not read yet
    {  // the log file damaged meanwhile
        const std::string path = rt::resolvePath(core::OOP_file);
        const auto size = std::filesystem::file_size(path);
        // Opening for both input and output keeps the file's content, where output alone would
        // empty it; the bytes are then overwritten in place and the size stays the same.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f << std::string(size, 'U');
    }
    ui->answer(rt::Button::Ok, "OOP");
    // Stops once the card has ended, as no window is left to tick; 100 bounds the wait.
    for (int n = 0; n < 100 && !done; ++n) w.timer();
    EXPECT_TRUE(done);
    ui->expectAllAnswered();
    EXPECT_NE(lastMessage().find("записи файла KAS, HN, OOP"_cp), std::string::npos) << rt::toUtf8(lastMessage());
    EXPECT_EQ(lastMessage().find("Ошибка ()"_cp), std::string::npos) << "the read's error is told";
    EXPECT_FALSE(lockedElsewhere());
}

TEST_F(ClientCardWindowTest, TheMakerWritesTheShownRowsIntoItsOwnFile) {
    std::filesystem::create_directories("tmp");
    core::TempDir = ".\\tmp\\";
    int printed = 0;
    core::setNamedProcedure(core::Proc::TVK_Cli_Make, [&] { ++printed; });
    startMaker();
    const std::string name = core::Tmp_T_File;
    ASSERT_EQ(name.rfind(".\\tmp\\", 0), 0u) << name;
    gatherPeriod();
    auto w = card();
    // This print writes three rows (operations 2, 7 and 9), so the single row found later proves
    // that the second print emptied the file first.
    w.tab(ClientCardWindow::kKinds, 5);  // "Касса приход"
    w.press(ClientCardWindow::kPrint);
    w.tab(ClientCardWindow::kKinds, 2);  // "Поступления": the second print replaces the rows
    w.press(ClientCardWindow::kPrint);
    EXPECT_EQ(printed, 2);
    {
        // TmpT opens whichever file Tmp_T_File names at that moment, so the window's name is set
        // again for this read.
        core::Tmp_T_File = name;
        const auto rows = all(core::TmpT, "BY_DATE");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].ID_FROM, 16);
        EXPECT_EQ(rows[0].TOTAL.value().toString(2), "60.00");
    }
    w.press("Отменить"_cp);
    EXPECT_TRUE(done);
    // The file goes when the window that owns it closes.
    EXPECT_FALSE(std::filesystem::exists(rt::resolvePath(name)));
}

TEST_F(ClientCardWindowTest, InReportDesignModeTheMakerOpensNoWindowAndNamesNoFile) {
    const rt::Long saved = core::ReportDesignMode;
    core::ReportDesignMode = 1;
    // Cleared beforehand, so an empty name at the end proves that no card file was named.
    core::Tmp_T_File.clear();
    int called = 0;
    core::setNamedProcedure(core::Proc::TVK_Cli_Make, [&] { ++called; });
    startMaker();
    // Restored before the checks, since the mode is global and would otherwise reach later tests.
    core::ReportDesignMode = saved;
    EXPECT_TRUE(done);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(core::Tmp_T_File.empty());
    EXPECT_FALSE(ui->isOpen("Карточка клиента"_cp));
}

}  // namespace
}  // namespace printing::cards
