/*
 * Checks posting a cash operation to its client's counters: the sums moved, the refusals, and what
 * happens when stations compete for the files. Each test stores a client and usually an operation,
 * posts it, then reads the records back from the files and does not rely on the result alone. The
 * competing stations are scheduler tasks that run only inside rt::runScheduler() and are put in
 * order by shared flags. Counters are numbered from 1 in the case tables, while the list given by
 * counters() is indexed from 0.
 */
#include "cash/engine/posting.h"

#include "cash/cash_test_util.h"
#include "platform/errors/error_codes.h"
#include "platform/store/wait_hook.h"

#include <filesystem>

namespace cash::testing {
namespace {

using Counters = std::initializer_list<std::pair<int, const char*>>;

class PostingTest : public CashTest {};

// An amount first uses up the opposite side of a pair of counters, and only the rest goes to its
// own side. This happens separately for the overall pair 1 and 2 and for the payment type's pair,
// while counter 3 gathers incomes and counter 4 expenses. An income of 2000 against a credit of
// 1500 clears counters 2 and 6 and leaves 500 in 1 and 5.
TEST_F(PostingTest, WorkedExamples) {
    struct Case {
        const char* name;
        Counters before;
        const char* many;
        Long check;
        rt::Byte prov;
        Counters after;  // every counter not named stays as it was
    } cases[] = {
        {"income below the credit", {{2, "1500"}, {6, "1500"}}, "1000", 1, 0,
         {{3, "1000.00"}, {1, "0.00"}, {2, "500.00"}, {5, "0.00"}, {6, "500.00"}}},
        {"income above the credit", {{2, "1500"}, {6, "1500"}}, "2000", 1, 0,
         {{3, "2000.00"}, {1, "500.00"}, {2, "0.00"}, {5, "500.00"}, {6, "0.00"}}},
        {"expense above the debit", {{1, "500"}}, "-700", 1, 0,
         {{4, "700.00"}, {1, "0.00"}, {2, "200.00"}, {5, "0.00"}, {6, "700.00"}}},
        {"income equal to the credit", {{2, "1500"}, {6, "1500"}}, "1500", 1, 0,
         {{3, "1500.00"}, {1, "0.00"}, {2, "0.00"}, {5, "0.00"}, {6, "0.00"}}},
        {"entered from a sale", {{3, "100"}}, "250", 2, 2, {{3, "350.00"}, {1, "250.00"}, {7, "250.00"}}},
        {"non-cash type", {{10, "40"}, {2, "40"}}, "100", 4, 0, {{3, "100.00"}, {1, "60.00"}, {2, "0.00"}, {9, "60.00"}, {10, "0.00"}}},
    };
    Long id = 10, party = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new operation and a new client for each case, starting at 11 and 200, keep one case's
        // sums out of the next.
        ++id;
        party += 100;
        clientWith(party, std::string("Клиент "_cp) + std::to_string(party), c.before);
        const bool income = Decimal::parse(c.many).value() > Decimal(0);
        // The client is the payer of an income and the receiver of an expense; party 1 takes the
        // other side.
        const core::CashOperation op = operation(id, 0, c.many, income ? 1 : party, income ? party : 1, c.check, c.prov);
        // Starting from all twenty counters as stored and replacing just the named ones makes a
        // change to any other counter fail the case.
        std::array<std::string, 20> expected = counters(party);
        for (auto [i, v] : c.after) expected[static_cast<std::size_t>(i - 1)] = v;

        std::vector<std::string> steps;
        const Result o = postCashOperation(op, [&](std::string_view s) { steps.emplace_back(s); });
        ASSERT_TRUE(o.done()) << rt::toUtf8(o.text);
        EXPECT_EQ(counters(party), expected);
        EXPECT_EQ(stored(KAS, id).Prov, 1);
        // After a success the caller finds the posted operation and its client in the buffers, not
        // only in the files.
        EXPECT_EQ(KAS->Prov, 1);
        EXPECT_EQ(CLI->ID, party);
        EXPECT_EQ(steps, names({"Захват файлов...", "Начало транзакции...", "Обновление баланса...",
                                "Фиксация операции...", "Возврат..."}));
    }
}

// Every refusal leaves the operation unposted and the counters as they were.
TEST_F(PostingTest, RefusalsChangeNothing) {
    // A type uses the counter STP:No and the one after it, so 20 would need a counter 21 and 0 a
    // counter before the first; 1 to 19 are the numbers that fit.
    payType(8, 20, "Вне счетчиков"_cp);
    payType(16, 0, "Без счетчиков"_cp);
    clientWith(200, "Бета"_cp, {{2, "300"}, {6, "300"}});
    struct Case {
        const char* name;
        Long check;
        Long payer;
        rt::Byte prov;
        Refusal why;
        const char* told;  // UTF-8: a part of the message
    } cases[] = {
        {"posted already", 1, 200, 1, Refusal::AlreadyPosted, "Указанная кассовая операция уже проведена."},
        {"missing payment type", 32, 200, 0, Refusal::Failed, "STP.tps"},
        {"type past the counters", 8, 200, 0, Refusal::Invalid, "Тип оплаты"},
        {"type before the counters", 16, 200, 0, Refusal::Invalid, "Тип оплаты"},
        {"party is a station", 1, 3, 0, Refusal::Failed, "Cli.tps"},
        {"party without a record", 1, 900, 0, Refusal::Failed, "Cli.tps"},
    };
    Long id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const core::CashOperation op = operation(++id, 0, "100", 1, c.payer, c.check, c.prov);
        const auto before = counters(200);
        *KAS = op;
        // A mark no stored client bears: if it survives, the posting has put back the buffer it
        // reads clients into.
        CLI->ID = 4242;
        const Result o = postCashOperation(op);
        EXPECT_EQ(CLI->ID, 4242) << "the caller's buffers are put back";
        EXPECT_EQ(o.why, c.why);
        EXPECT_EQ(o.icon, core::posting::Icon::Exclamation);
        EXPECT_NE(rt::toUtf8(o.text).find(c.told), std::string::npos) << rt::toUtf8(o.text);
        // A repeated posting has its own caption and no closing words about cancelling, so these
        // two checks leave it out.
        if (c.why != Refusal::AlreadyPosted) {
            EXPECT_EQ(rt::toUtf8(o.caption), "Ошибка работы с файлами.");
            EXPECT_TRUE(rt::toUtf8(o.text).ends_with(" Операция отменена.")) << rt::toUtf8(o.text);
        }
        EXPECT_EQ(counters(200), before);
        // Compared with the case's own value, because the operation posted already must keep its
        // 1.
        EXPECT_EQ(stored(KAS, id).Prov, c.prov);
    }
}

TEST_F(PostingTest, AnOperationNoLongerStoredIsRefused) {
    clientWith(200, "Бета"_cp, {});
    // Filled by hand and never added to KAS, so the posting finds nothing under number 77 when it
    // reads the operation again.
    core::CashOperation op{};
    op.ID = 77;
    op.Many = 100;
    op.ID_OUT = 200;
    op.CHECK = 1;
    EXPECT_EQ(postCashOperation(op).why, Refusal::Failed);
    // An income raises counter 3, so a zero here shows that the caller's copy was not posted in
    // place of the stored record.
    EXPECT_EQ(stored(CLI, 200).Current[3].value(), Decimal(0));
}

// Two stations hold the same unposted operation: the first posts it, the second is told, and
// the counters move once.
TEST_F(PostingTest, TwoStationsPostingTheSameOperation) {
    clientWith(200, "Бета"_cp, {});
    // Both tasks get this copy with Prov 0, so the second can learn of the first posting only from
    // the stored record.
    const core::CashOperation op = operation(11, 0, "100", 1, 200, 1);
    Result first, second;
    rt::start([&] { first = postCashOperation(op); });
    rt::start([&] { second = postCashOperation(op); });
    rt::runScheduler();
    EXPECT_TRUE(first.done());
    EXPECT_EQ(second.why, Refusal::AlreadyPosted);
    EXPECT_EQ(rt::toUtf8(second.text), "Указанная кассовая операция уже проведена.");
    EXPECT_EQ(counters(200)[2], "100.00");
    // The client began with empty counters; a second posting would have made both of these 200.
    EXPECT_EQ(counters(200)[0], "100.00");
}

// The second station comes while the first is inside its transaction: it cannot have the
// files and is told so; the first posts.
TEST_F(PostingTest, AStationPostingMeanwhileKeepsTheFiles) {
    clientWith(200, "Бета"_cp, {});
    const core::CashOperation op = operation(11, 0, "100", 1, 200, 1);
    Result first, second;
    bool secondDone = false;
    rt::start([&] {
        first = postCashOperation(op, [&](std::string_view s) {
            // The progress callback runs inside the posting, so waiting here holds the first
            // station in its transaction, with the files locked, until the second has its answer.
            if (s == "Фиксация операции..."_cp) rt::waitUntil([&] { return secondDone; });
        });
    });
    rt::start([&] {
        second = postCashOperation(op);
        // Set only after the refusal has come back; this is what lets the first station go on to
        // its commit.
        secondDone = true;
    });
    rt::runScheduler();
    EXPECT_TRUE(first.done()) << rt::toUtf8(first.text);
    EXPECT_EQ(second.why, Refusal::Busy);
    EXPECT_EQ(rt::toUtf8(second.text), "Не могу захватить файлы. Операция отменена.");
    EXPECT_EQ(rt::toUtf8(second.caption), "Захват файлов.");
    EXPECT_EQ(counters(200)[2], "100.00");
}

// Another station keeps the client file locked through all ten rounds: refused, and the lock
// on the cash file is not left behind.
TEST_F(PostingTest, ALockHeldElsewhereThroughTenRounds) {
    clientWith(200, "Бета"_cp, {});
    const core::CashOperation op = operation(11, 0, "100", 1, 200, 1);
    std::chrono::milliseconds waited{0};
    // Adds up the waits the store asks for, so the ten rounds can be checked without a clock.
    rt::store::setWaitHook([&](std::chrono::milliseconds ms) { waited += ms; });
    bool release = false, held = false;
    const int holder = rt::start([&] {
        core::FileUse use{CLI};
        held = CLI.lock() == 0;
        // The lock outlasts the whole attempt: release is set only after the poster has its result
        // and has tried the cash file.
        rt::waitUntil([&] { return release; });
        CLI.unlock();
    });
    ASSERT_NE(holder, 0);
    Result o;
    bool kasFree = false;
    rt::start([&] {
        // The posting must not start before the client file is locked, or it would simply succeed.
        rt::waitUntil([&] { return held; });
        o = postCashOperation(op);
        core::FileUse use{KAS};
        // Tried while the other task still holds CLI, so a success means that the refused posting
        // gave up its own lock on KAS.
        kasFree = KAS.lock() == 0;
        KAS.unlock();
        release = true;
    });
    rt::runScheduler();
    EXPECT_EQ(o.why, Refusal::Busy);
    EXPECT_EQ(rt::toUtf8(o.text), "Не могу захватить файлы. Операция отменена.");
    // Ten rounds of a second each.
    EXPECT_GE(waited, std::chrono::seconds(10));
    EXPECT_TRUE(kasFree);
    EXPECT_EQ(stored(KAS, 11).Prov, 0);
    EXPECT_EQ(counters(200)[2], "0.00");
}

// A lock that cannot be taken for another reason than another station's hold (here its side
// file cannot be made) is a failure told with its error, never taken as granted.
TEST_F(PostingTest, ALockThatFailsOtherwiseIsAFailure) {
    clientWith(200, "Бета"_cp, {});
    const core::CashOperation op = operation(11, 0, "100", 1, 200, 1);
    // A directory standing under the side file's name keeps that file from being made.
    std::filesystem::create_directory(core::Cli_file + "-locks");
    const Result o = postCashOperation(op);
    EXPECT_EQ(o.why, Refusal::Failed);
    // The error code travels with the result, which sets this refusal apart from Busy.
    EXPECT_EQ(o.error, rt::err::DriverError);
    EXPECT_EQ(rt::toUtf8(o.caption), "Ошибка работы с файлами.");
    EXPECT_TRUE(rt::toUtf8(o.text).ends_with(" Операция отменена.")) << rt::toUtf8(o.text);
    EXPECT_EQ(stored(KAS, 11).Prov, 0);
    EXPECT_EQ(counters(200)[2], "0.00");
}

}  // namespace
}  // namespace cash::testing
