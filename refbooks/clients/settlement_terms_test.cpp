/*
 * Tests the netting directly on client records and the settlement terms window through simulated
 * input. The window tests put counters into the CLI buffer, open the procedure by name, drive its
 * controls by number and, once it is closed, compare the client in the Outcome. Counters are
 * compared as text listing the elements that are not zero, so a mismatch shows which element
 * differs.
 */
#include "refbooks/clients/settlement_terms.h"

#include "refbooks/clients/clients_test_util.h"

#include <map>

namespace refbooks::testing {
namespace {

using T = SettlementTerms;
// The window is looked up by this caption, so it must equal the one set in layout().
constexpr std::string_view kCaption = "Порядок расчетов"_cp;

using Counters = std::map<std::size_t, double>;  // element -> value; the rest 0

core::Client withCounters(const Counters& c) {
    core::Client client{};
    for (const auto& [i, v] : c) client.Current[i] = v;
    return client;
}

std::string counters(const core::Client& c) {
    std::string out;
    // Zero elements are left out, so an expected {1, 0} means the same as no entry. The limits and
    // stop flags are not listed and need checks of their own.
    for (std::size_t i = 1; i <= 20; ++i)
        if (c.Current[i].value() != rt::Decimal(0))
            out += "[" + std::to_string(i) + "]=" + c.Current[i].value().toString() + " ";
    return out;
}

TEST(SettlementNetting, EachPairGoesToOneSideAndTheOverallPairIsTheirNettedSum) {
    // Elements 7 and 8 are payment type 2: 200 against 500 leaves 300 in 8, which then makes the
    // overall credit in 2. In the last case the debits add up to 1 + 2 + ... + 7 = 28 against a
    // credit of 30, so 2 remains in element 2.
    struct Case {
        const char* what;
        Counters before, after;
    } cases[] = {
        {"debit greater", {{7, 500}, {8, 200}}, {{7, 300}, {1, 300}}},
        {"credit greater", {{7, 200}, {8, 500}}, {{8, 300}, {2, 300}}},
        {"equal", {{7, 500}, {8, 500}}, {}},
        {"overall netted", {{5, 700}, {12, 300}}, {{5, 700}, {12, 300}, {1, 400}}},
        {"overall typed by hand is replaced", {{1, 1000}, {2, 50}, {19, 0}, {20, 80}}, {{20, 80}, {2, 80}}},
        {"turnovers and limits stay", {{3, 11}, {4, 22}, {6, 5}}, {{3, 11}, {4, 22}, {6, 5}, {2, 5}}},
        {"all types", {{5, 1}, {7, 2}, {9, 3}, {11, 4}, {13, 5}, {15, 6}, {17, 7}, {20, 30}},
         {{5, 1}, {7, 2}, {9, 3}, {11, 4}, {13, 5}, {15, 6}, {17, 7}, {20, 30}, {1, 0}, {2, 2}}},
    };
    for (const Case& c : cases) {
        core::Client client = withCounters(c.before);
        // A limit and a stop flag are given values other than zero, so that clearing them during
        // the netting would be noticed.
        client.Max[5] = 9;
        client.Stop_OP[5] = 1;
        netSettlements(client);
        EXPECT_EQ(counters(client), counters(withCounters(c.after))) << c.what;
        EXPECT_EQ(client.Max[5].value(), rt::Decimal(9)) << c.what;
        EXPECT_EQ(client.Stop_OP[5], 1) << c.what;
    }
}

class SettlementTermsTest : public ClientsTest {
protected:
    // Opens the window for client 301 with the given counters in the CLI buffer. The tests read
    // the Outcome only after the window has closed.
    std::shared_ptr<Outcome> open(Counters c = {}) {
        return call("Update:Cli:Dop:Many", 0, 0, [c] {
            core::CLI->ID = 301;
            for (const auto& [i, v] : c) core::CLI->Current[i] = v;
        });
    }
    rt::test::WindowDriver terms() { return ui->window(kCaption); }
    void addParameters(std::initializer_list<std::pair<Long, std::string_view>> rows) {
        core::FileUse use{core::STP};
        for (const auto& [id, data] : rows) {
            core::STP.clear();
            core::STP->ID = id;
            core::STP->Data = data;
            // A failed ASSERT leaves this helper only; the calling test runs on.
            ASSERT_EQ(core::STP.add(), 0);
        }
    }
};

TEST_F(SettlementTermsTest, EditingNeedsTheBoxAndOkNetsTheBuffer) {
    auto out = open({{1, 999}, {3, 10}});
    auto t = terms();
    const int cash = T::typeGroup(2);
    // The sample covers the overall pair, a turnover, a button and payment fields on both tabs,
    // since setEditable() has to find controls at different depths below kGroup.
    for (int n : {T::kDebit, T::kStopCredit, T::kTurnDebit, T::kReset, cash + T::kCurrentDebit,
                  T::typeGroup(8) + T::kTypeStopCredit})
        EXPECT_FALSE(t.enabled(n)) << n;
    // Both tabs can be read, the first one shown first.
    for (int n : {T::kEdit, T::kGroup, T::kSheet, T::kTab1, T::kTab2, cash}) EXPECT_TRUE(t.enabled(n)) << n;
    EXPECT_EQ(t.model().selected(T::kSheet), 1);
    EXPECT_EQ(clipped(t.text(T::kDebit)), "999.00");

    t.check(T::kEdit, true);
    EXPECT_TRUE(t.enabled(cash + T::kCurrentDebit));
    EXPECT_TRUE(t.enabled(T::kReset));
    // Type 2 is elements 7 and 8: 500 against 200 nets to 300 in 7, and that 300 replaces the 999
    // the overall debit was opened with.
    t.type(cash + T::kCurrentDebit, "500");
    t.type(cash + T::kCurrentCredit, "200");
    t.type(cash + T::kTypeMaxDebit, "1000");
    t.check(cash + T::kTypeStopDebit, true);
    // Locking the fields again must not undo what was typed; the checks after closing depend on
    // it.
    t.check(T::kEdit, false);
    EXPECT_FALSE(t.enabled(cash + T::kCurrentDebit));
    t.press(T::kOk);

    EXPECT_FALSE(ui->isOpen(kCaption));
    // The response is Cancelled after kOk as well, so it does not tell the caller which way the
    // window was left.
    EXPECT_EQ(out->response, Response::Cancelled);
    EXPECT_EQ(counters(out->client), counters(withCounters({{7, 300}, {1, 300}, {3, 10}})));
    EXPECT_EQ(out->client.Max[7].value(), rt::Decimal(1000));
    EXPECT_EQ(out->client.Stop_OP[7], 1);
}

TEST_F(SettlementTermsTest, ClosingOtherwiseKeepsWhatWasTypedWithoutNetting) {
    auto out = open();
    auto t = terms();
    t.check(T::kEdit, true);
    // Type 3 is elements 9 and 10. Both 70 and 20 must survive, and elements 1 and 2 must stay 0,
    // because close() does not pass through ok().
    t.type(T::typeGroup(3) + T::kCurrentDebit, "70");
    t.type(T::typeGroup(3) + T::kCurrentCredit, "20");
    t.close();
    EXPECT_EQ(out->response, Response::Cancelled);
    EXPECT_EQ(counters(out->client), counters(withCounters({{9, 70}, {10, 20}})));
}

TEST_F(SettlementTermsTest, ResetMakesTheTurnoversTheOverallPairOnlyWhenConfirmed) {
    auto out = open({{1, 40}, {2, 0}, {3, 500}, {4, 600}});
    auto t = terms();
    t.check(T::kEdit, true);
    // The answer is set before the press, because the question is asked while the button is being
    // handled.
    ui->answer(rt::Button::No, "сбросить обороты"_cp);
    t.press(T::kReset);
    EXPECT_EQ(clipped(t.text(T::kTurnDebit)), "500.00");
    ui->answer(rt::Button::Yes, "сбросить обороты"_cp);
    t.press(T::kReset);
    // The turnovers take over the overall pair: 500 becomes 40 and 600 becomes 0, which is why
    // element 4 is absent from the comparison at the end.
    EXPECT_EQ(clipped(t.text(T::kTurnDebit)), "40.00");
    EXPECT_EQ(clipped(t.text(T::kTurnCredit)), "0.00");
    ASSERT_EQ(ui->messages().size(), 2u);
    EXPECT_EQ(ui->messages()[1].caption, "");
    EXPECT_EQ(ui->messages()[1].icon, rt::Icon::Stop);
    t.close();
    EXPECT_EQ(counters(out->client), counters(withCounters({{1, 40}, {3, 40}})));
    ui->expectAllAnswered();
}

TEST_F(SettlementTermsTest, PaymentTypeNamesComeFromTheParameters) {
    // 1, 2 and 64 are powers of two and rename groups 1, 2 and 7. 3 matches no type and 256 ends
    // the reading; the other groups keep the captions from layout().
    addParameters({{1, "Ручная"_cp}, {2, "Наличными"_cp}, {3, "не тип"_cp}, {64, "Кредит"_cp}, {256, "стоп"_cp},
                   {1000, "Фирма"_cp}});
    open();
    auto t = terms();
    const std::pair<int, std::string_view> expected[] = {
        {1, "Ручная"_cp},           {2, "Наличными"_cp},   {3, "Оплата безналичными"_cp},
        {4, "Операции товарообмена"_cp}, {5, "Реализация"_cp}, {6, "Оплата по сроку"_cp},
        {7, "Кредит"_cp},           {8, "Любые расчеты"_cp},
    };
    for (const auto& [k, caption] : expected) EXPECT_EQ(t.model().at(T::typeGroup(k)).text, caption) << k;
    t.close();
}

// No record is added to STP here, so readTypeNames() has nothing to replace the captions with.
TEST_F(SettlementTermsTest, WithoutParametersTheGroupsKeepTheirDesignedCaptions) {
    open();
    auto t = terms();
    EXPECT_EQ(t.model().at(T::typeGroup(1)).text, "\"Ручная\" оплата"_cp);
    EXPECT_EQ(t.model().at(T::typeGroup(8)).text, "Любые расчеты"_cp);
    EXPECT_EQ(t.model().at(T::kTab1).text, t.model().at(T::kTab2).text);
    t.close();
}

}  // namespace
}  // namespace refbooks::testing
