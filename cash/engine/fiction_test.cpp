/*
 * Runs makeFiction against stored clients and checks the counters, the log record and the
 * refusals. Results are compared through the stored records, not only through the buffers. The
 * array given by counters() starts at 0, so its element 7 is counter 8. The last test plays two
 * stations as two scheduled tasks that hand over through the flags held and release.
 */
#include "cash/engine/fiction.h"

#include "cash/cash_test_util.h"
#include "core/data/new_id.h"
#include "platform/store/transaction.h"

namespace cash::testing {
namespace {

using Counters = std::initializer_list<std::pair<int, const char*>>;

class FictionTest : public CashTest {
protected:
    Fiction fiction(Long client, long debitNo, long creditNo, const char* amount) {
        return {.client = client, .debitNo = debitNo, .creditNo = creditNo, .amount = dec(amount), .place = 3,
                .man = std::string("Петрова А.А."_cp)};
    }
};

// The cases follow the rule that a pair is netted only when its partner counter is not 0. With 7
// on both sides and 80 on an empty pair, counter 8 becomes 80 and stays, then counter 7 becomes 80
// and the pair nets to 0 and 0. With 30 in counter 10, a credit of 50 to counter 9 leaves 20 and
// 0.
TEST_F(FictionTest, MovesTheAmountBetweenTypesAndNeverTouchesTheOverallAndTurnoverPairs) {
    struct Case {
        const char* name;
        Counters before;
        long debitNo, creditNo;
        const char* amount;
        Counters after;  // the counters not named stay as they were
    } cases[] = {
        {"same type on both sides ends where it started", {{7, "100"}}, 7, 7, "50", {}},
        {"same type on a pair at 0", {}, 7, 7, "80", {}},
        {"debit pair without a first counter grows", {{6, "20"}, {10, "30"}}, 5, 9, "50",
         {{6, "70.00"}, {9, "20.00"}, {10, "0.00"}}},
        {"debit pair with a first counter is netted", {{5, "100"}}, 5, 9, "30", {{5, "70.00"}, {6, "0.00"}, {9, "30.00"}}},
        {"a negative amount on pairs at 0 goes below 0", {}, 5, 9, "-40", {{6, "-40.00"}, {9, "-40.00"}}},
    };
    Long party = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a client of its own, the first one being 200, so no case sees the
        // counters of another.
        party += 100;
        core::Client client{};
        client.ID = party;
        client.Name = std::string("Клиент "_cp) + std::to_string(party);
        // The overall and turnover pairs start with four different values, so a change to one of
        // them or a swap would show.
        for (auto [i, v] : {std::pair{1, "11"}, {2, "22"}, {3, "33"}, {4, "44"}}) client.Current[static_cast<std::size_t>(i)] = dec(v);
        for (auto [i, v] : c.before) client.Current[static_cast<std::size_t>(i)] = dec(v);
        add(CLI, client);
        // The expected values start from the counters as stored, and only those named in the case
        // are replaced.
        std::array<std::string, 20> expected = counters(party);
        for (auto [i, v] : c.after) expected[static_cast<std::size_t>(i - 1)] = v;

        const Result o = makeFiction(fiction(party, c.debitNo, c.creditNo, c.amount));
        ASSERT_TRUE(o.done()) << rt::toUtf8(o.text);
        EXPECT_EQ(counters(party), expected);
        EXPECT_EQ(CLI->ID, party);

        // The identifier is drawn inside makeFiction, so the test learns it from the OOP buffer,
        // which still holds the log record.
        const core::CriticalOperation log = *OOP;
        EXPECT_EQ(stored(OOP, log.ID).ID_CLI, party);
        EXPECT_EQ(log.Fiction, 1);
        EXPECT_EQ(log.Place, 3);
        EXPECT_EQ(clipped(log.Man.view()), "Петрова А.А."_cp);
        EXPECT_EQ(log.Date, rt::today());
        for (std::size_t i = 1; i <= 20; ++i) {
            const bool named = static_cast<long>(i) == c.debitNo + 1 || static_cast<long>(i) == c.creditNo;
            EXPECT_EQ(Decimal(log.ChangeM[i]), named ? dec(c.amount) : Decimal(0)) << "ChangeM[" << i << "]";
        }
    }
}

// The counters written are those stored when the operation runs, not the copy the form read.
TEST_F(FictionTest, TheClientIsReadAgainInsideTheTransaction) {
    clientWith(200, "Бета"_cp, {{8, "10"}});
    // This copy is older than the 500 written to counter 11 below. It is put back into the CLI
    // buffer before the call, so writing from the buffer would lose the 500.
    core::Client seen = stored(CLI, 200);
    {
        core::FileUse use{CLI};  // another station's posting meanwhile
        CLI->ID = 200;
        ASSERT_EQ(CLI.get("BY_ID"), 0);
        CLI->Current[11] = dec("500");
        ASSERT_EQ(CLI.put(), 0);
    }
    *CLI = seen;
    ASSERT_TRUE(makeFiction(fiction(200, 7, 9, "5")).done());
    const auto after = counters(200);
    EXPECT_EQ(after[10], "500.00");
    // Counter 8 goes from 10 to 15 and is not netted, as counter 7 is 0.
    EXPECT_EQ(after[7], "15.00");
    EXPECT_EQ(after[8], "5.00");
}

TEST_F(FictionTest, RefusalsWriteNothing) {
    clientWith(200, "Бета"_cp, {{8, "10"}});
    // In turn: no client, amount 0, a debit pair above 19 and a credit pair below 1.
    for (const Fiction& f : {fiction(0, 7, 9, "5"), fiction(200, 7, 9, "0"), fiction(200, 21, 9, "5"),
                             fiction(200, 7, 0, "5")}) {
        const Result o = makeFiction(f);
        EXPECT_EQ(o.why, Refusal::Invalid);
        EXPECT_EQ(o.icon, core::posting::Icon::Question);  // the form stays open for another try
    }
    // Client 900 does not exist, which is found only after the log record was added. The empty OOP
    // checked below therefore shows the rollback.
    const Result failed = makeFiction(fiction(900, 7, 9, "5"));
    EXPECT_EQ(failed.why, Refusal::Failed);
    EXPECT_EQ(rt::toUtf8(failed.caption), "Обновление файлов:CLI");
    EXPECT_EQ(failed.icon, core::posting::Icon::Exclamation);
    EXPECT_EQ(records(OOP), 0);
    EXPECT_EQ(counters(200)[7], "10.00");
}

// Another station holds the log file in its transaction: refused before anything is written;
// the identifier drawn stays used.
TEST_F(FictionTest, FilesBusyElsewhere) {
    clientWith(200, "Бета"_cp, {});
    bool held = false, release = false;
    rt::start([&] {
        core::FileUse use{OOP};
        // Holding OOP alone is enough to refuse a transaction that needs both CLI and OOP.
        rt::store::Transaction tx({&OOP});
        held = tx.active();
        rt::waitUntil([&] { return release; });
    });
    Result o;
    rt::start([&] {
        rt::waitUntil([&] { return held; });
        o = makeFiction(fiction(200, 7, 9, "5"));
        release = true;
    });
    rt::runScheduler();
    EXPECT_EQ(o.why, Refusal::Busy);
    EXPECT_EQ(rt::toUtf8(o.caption), "Захват файлов");
    EXPECT_EQ(o.icon, core::posting::Icon::Question);
    EXPECT_EQ(records(OOP), 0);
    EXPECT_EQ(counters(200)[8], "0.00");
    // The refused call has drawn the number before this one.
    EXPECT_EQ(core::GetNewID(OOP), 11);
}

}  // namespace
}  // namespace cash::testing
