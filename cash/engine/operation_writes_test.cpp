/*
 * Runs the insert, change and delete of cash operations against a file that also holds the total
 * records. After each step the totals are compared in the order cash, non-cash, all, along with
 * the stored operation where it matters. The steps within a test build on each other, so the
 * expected totals are running values. The refusal tests check that neither the operation nor the
 * totals moved.
 */
#include "cash/engine/operation_writes.h"

#include "cash/cash_test_util.h"

namespace cash::testing {
namespace {

using Totals = std::array<std::string, 3>;

class OperationWritesTest : public CashTest {
protected:
    // Builds the record in memory only; storing it is left to the function under test.
    core::CashOperation op(Long id, rt::Byte nal, const char* many, rt::Byte prov = 0) {
        core::CashOperation o{};
        o.ID = id;
        o.Nal = nal;
        o.Many = dec(many);
        o.ID_IN = 1;
        o.ID_OUT = 200;
        o.CHECK = 2;
        o.Prov = prov;
        return o;
    }
};

// The totals run on from case to case: 1000 - 500 = 500 cash, then 300 - 200.55 = 99.45 non-cash,
// together 599.45.
TEST_F(OperationWritesTest, EachKindMovesItsOwnTotalAndTheTotalOfAll) {
    struct Case {
        const char* name;
        rt::Byte nal;
        const char* many;
        Totals after;
    } cases[] = {
        {"cash income", 0, "1000", {"1000.00", "0.00", "1000.00"}},
        {"cash expense", 0, "-500", {"500.00", "0.00", "500.00"}},
        {"non-cash income", 1, "300", {"500.00", "300.00", "800.00"}},
        {"non-cash expense", 1, "-200.55", {"500.00", "99.45", "599.45"}},
    };
    // Operations are numbered from 11, clear of the IDs 1 to 3 that the totals use in the same
    // file.
    Long id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result o = insertCashOperation(op(++id, c.nal, c.many));
        ASSERT_TRUE(o.done()) << rt::toUtf8(o.text);
        EXPECT_EQ(totals(), c.after);
        EXPECT_EQ(Decimal(stored(KAS, id).Many), dec(c.many));
        EXPECT_EQ(KAS->ID, id);
    }
}

TEST_F(OperationWritesTest, ChangeAndDeleteMoveTheTotalsByTheDifference) {
    const core::CashOperation first = op(11, 0, "1000");
    ASSERT_TRUE(insertCashOperation(first).done());
    ASSERT_TRUE(insertCashOperation(op(12, 1, "50")).done());
    core::CashOperation edited = first;
    edited.Many = dec("1200");
    ASSERT_TRUE(changeCashOperation(first, edited).done());
    EXPECT_EQ(totals(), (Totals{"1200.00", "50.00", "1250.00"}));
    // A kind changed on the way moves the amount between the totals of the kinds.
    core::CashOperation other = edited;
    // The 1200 leaves the cash total and joins the 50 already in the non-cash one, giving 1250,
    // while the total of all stays.
    other.Nal = 1;
    ASSERT_TRUE(changeCashOperation(edited, other).done());
    EXPECT_EQ(totals(), (Totals{"0.00", "1250.00", "1250.00"}));
    ASSERT_TRUE(deleteCashOperation(other).done());
    EXPECT_EQ(totals(), (Totals{"0.00", "50.00", "50.00"}));
    EXPECT_FALSE(exists(KAS, 11));
}

TEST_F(OperationWritesTest, AnOperationChangedElsewhereIsNotOverwritten) {
    const core::CashOperation read = op(11, 0, "1000");
    ASSERT_TRUE(insertCashOperation(read).done());
    core::CashOperation theirs = read;
    theirs.Many = dec("900");
    ASSERT_TRUE(changeCashOperation(read, theirs).done());  // the other station's save

    // This edit starts from the copy read before the other save, so its original no longer matches
    // the stored record.
    core::CashOperation mine = read, now{};
    mine.Many = dec("1500");
    const Result o = changeCashOperation(read, mine, &now);
    EXPECT_EQ(o.why, Refusal::ChangedElsewhere);
    EXPECT_EQ(rt::toUtf8(o.text), "Запись изменена другой станцией");
    // The refusal hands back the stored version, from which the caller can go on.
    EXPECT_EQ(Decimal(now.Many), dec("900"));
    EXPECT_EQ(Decimal(stored(KAS, 11).Many), dec("900"));
    EXPECT_EQ(totals(), (Totals{"900.00", "0.00", "900.00"}));

    ASSERT_TRUE(deleteCashOperation(read).done());  // deletes what is stored now
    // The delete is given the old copy with 1000 but takes off the stored 900; taking off 1000
    // would leave -100.
    EXPECT_EQ(totals(), (Totals{"0.00", "0.00", "0.00"}));
    EXPECT_EQ(deleteCashOperation(read).why, Refusal::ChangedElsewhere);
    EXPECT_EQ(changeCashOperation(read, mine).why, Refusal::ChangedElsewhere);
}

TEST_F(OperationWritesTest, RefusalsLeaveTheFileAndTheTotalsAlone) {
    operation(11, 0, "100", 1, 200, 2, 1);  // posted
    // The totals are set to agree with the posted operation, so a wrong move of either would show.
    setTotal(1, "100");
    setTotal(3, "100");
    const core::CashOperation posted = stored(KAS, 11);
    core::CashOperation edited = posted;
    edited.Many = dec("300");
    // The copy given equals the stored record, so the posted mark alone causes this refusal.
    EXPECT_EQ(changeCashOperation(posted, edited).why, Refusal::AlreadyPosted);
    EXPECT_EQ(deleteCashOperation(posted).why, Refusal::AlreadyPosted);
    // The amount 5 differs from the stored 100, so an overwrite or a move of the totals would be
    // seen.
    const Result dup = insertCashOperation(op(11, 0, "5"));
    EXPECT_EQ(dup.why, Refusal::DuplicateKey);
    EXPECT_EQ(rt::toUtf8(dup.text), "Первичный ключ");
    EXPECT_EQ(Decimal(stored(KAS, 11).Many), dec("100"));
    EXPECT_EQ(totals(), (Totals{"100.00", "0.00", "100.00"}));
}

// A total record that cannot be read: the operation is not left behind half booked.
TEST_F(OperationWritesTest, AMissingTotalRecordLeavesNoOperation) {
    {
        // Record 2 is the non-cash total, which the insert below needs. The operation is added
        // before the totals are written, so its absence afterwards shows that the add was rolled
        // back.
        core::FileUse use{KAS};
        KAS->ID = 2;
        ASSERT_EQ(KAS.get("BY_ID"), 0);
        ASSERT_EQ(KAS.erase(), 0);
    }
    const Result o = insertCashOperation(op(11, 1, "70"));
    EXPECT_EQ(o.why, Refusal::Failed);
    EXPECT_EQ(rt::toUtf8(o.text), "Ошибка при изменении общих денежных сумм. Операция отменена.");
    EXPECT_EQ(rt::toUtf8(o.caption), "Ошибка!");
    EXPECT_FALSE(exists(KAS, 11));
    EXPECT_EQ(Decimal(stored(KAS, 3).Many), Decimal(0));
}

}  // namespace
}  // namespace cash::testing
