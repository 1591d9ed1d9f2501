// The view filters of the program's lists, compiled once against bound record buffers and
// tested record by record.

#include "platform/datetime/date.h"
#include "platform/eval/bind_scope.h"
#include "platform/eval/expression.h"
#include "platform/numeric/decimal_field.h"
#include "platform/numeric/types.h"
#include "platform/text/array1.h"
#include "platform/text/cp1251.h"
#include "platform/text/fixed_string.h"

#include <gtest/gtest.h>

#include <functional>

namespace rt {
namespace {

// Used for two separate buffers, bound under the prefixes CLI and ACLI, so a filter on one is not
// affected by the other.
struct Cli {
    Long ID = 0;
    String<40> Name;
};
// ID_TTV is text although the filters compare it with Long variables, so those comparisons depend
// on how text and number are matched. No_Qlt is read as a set of bits, and Ost is indexed from 1
// to 9.
struct Stv {
    Long ID = 0;
    String<20> ID_TTV;
    Long No_Qlt = 0;
    String<40> Name;
    Array1<DecimalField<9, 3>, 9> Ost;
};
// Tests assign whole records with braces, so the order of the fields matters: {1, 2, 3, 0, 1, 0}
// sets Current to 1 through the fifth place.
struct Hn {
    Long ID = 0, From = 0, To_ = 0, Date = 0, Current = 0, N_Ch = 0;
};
// Also filled by position: {300, 1} is ID_CLI 300 with Fiction 1.
struct Oop {
    Long ID_CLI = 0, Fiction = 0;
};

// Record buffers and list variables, bound the way a procedure binds them on entry.
class Filters : public ::testing::Test {
public:
    // Binds addresses of members, so a filter compiled once sees whatever a row later writes into
    // them. The prefix and colon are part of the bound name. GoogleTest builds a new fixture for
    // each test, so the buffers start from their initial values every time.
    Filters() {
        bindVariable("CLI:ID", &cli.ID);
        bindVariable("CLI:Name", &cli.Name);
        bindVariable("ACLI:ID", &acli.ID);
        bindVariable("STV:ID", &stv.ID);
        bindVariable("STV:ID_TTV", &stv.ID_TTV);
        bindVariable("STV:No_Qlt", &stv.No_Qlt);
        bindVariable("STV:Name", &stv.Name);
        bindVariable("STV:Ost", &stv.Ost);
        // A second name for an element that can also be reached as STV:Ost[9]; both lead to the
        // same storage, and one assignment serves filters written either way.
        bindVariable("STV_OST_9", &stv.Ost[9]);
        bindVariable("TTV:ID", &ttvId);
        bindVariable("HN:ID", &hn.ID);
        bindVariable("HN:From", &hn.From);
        bindVariable("HN:To_", &hn.To_);
        bindVariable("HN:Date", &hn.Date);
        bindVariable("HN:Current", &hn.Current);
        bindVariable("OOP:ID_CLI", &oop.ID_CLI);
        bindVariable("OOP:Fiction", &oop.Fiction);
        bindVariable("HS:HIDES", &hides);
        bindVariable("KAS:Nal", &kasNal);
        bindVariable("ND:ID_HN", &ndIdHn);

        // The flag is held as text, so filters use it both as a truth value, where blank is false,
        // and in a comparison with 1.
        bindVariable("Filter_On", &filterOnText);
        bindVariable("Head_ID", &headId);
        bindVariable("QLT_msk", &qltMask);
        bindVariable("Nul_", &nul);
        bindVariable("TTVID", &ttvIdChoice);
        bindVariable("ID_CLI", &idCli);
        bindVariable("Usr", &usr);
        bindVariable("N_Quelt", &nQuelt);
        bindVariable("No_Quelt", &noQuelt);
        bindVariable("Id_Post", &idPost);
        bindVariable("Nal", &nal);
        // Several colons, two of them doubled, still form a single name.
        bindVariable("BRW6::Sort1:Reset:HN:ID", &resetHnId);
    }

    BindScope scope;
    Cli cli, acli;
    Stv stv;
    Long ttvId = 0;
    Hn hn;
    Oop oop;
    String<40> hides;
    Byte kasNal = 0;
    Long ndIdHn = 0;

    String<20> filterOnText;
    Long headId = 0;
    Long qltMask = 0;
    Byte nul = 0;
    Long ttvIdChoice = 0;
    Long idCli = 0;
    String<20> usr;
    Long nQuelt = 0, noQuelt = 0, idPost = 0;
    Byte nal = 0;
    Long resetHnId = 0;
};

// A row changes only what its set function assigns; everything else keeps the value from the row
// before. Reordering rows can therefore change what they test.
struct Row {
    std::function<void(Filters&)> set;
    bool passes;
};

// One compile, then one evaluation per row, as a view does per record.
void expectRows(Filters& f, std::string_view filter, std::initializer_list<Row> rows) {
    CompileError e;
    const Expression x = Expression::compile(filter, &e);
    // A failed assertion leaves only this function, so the calling test goes on with its next
    // filter.
    ASSERT_TRUE(x.valid()) << filter << " error " << e.code << " at " << e.offset;
    int row = 0;
    for (const Row& r : rows) {
        r.set(f);
        // Starts at a value the check below rejects, so an evaluation that never stored its code
        // is noticed.
        int code = -1;
        EXPECT_EQ(x.test(&code), r.passes) << filter << " row " << row;
        EXPECT_EQ(code, 0) << filter << " row " << row;
        ++row;
    }
}

// The text must be a valid number, because the parse result is dereferenced without a check.
Decimal D(const char* t) {
    return *Decimal::parse(t);
}

// Whole hundreds pass: 2500 % 100 is 0, while 2599 leaves 99.
TEST_F(Filters, OrganisationsOnly) {
    expectRows(*this, "ACLI:ID % 100 = 0",
               {{[](Filters& f) { f.acli.ID = 100; }, true},
                {[](Filters& f) { f.acli.ID = 101; }, false},
                {[](Filters& f) { f.acli.ID = 2500; }, true},
                {[](Filters& f) { f.acli.ID = 2599; }, false}});
}

TEST_F(Filters, HeadOrganisationWithTextFlag) {
    // The returned function captures by value because it runs after set has returned; a reference
    // to the parameters would dangle by then.
    const auto set = [](const char* on, Long head, Long id) {
        return [=](Filters& f) {
            f.filterOnText = on;
            f.headId = head;
            f.cli.ID = id;
        };
    };
    // Subtracting the remainder rounds the client down to its hundred: 123 gives 100 and matches
    // the head, 205 gives 200 and does not. With the flag blank the left side of OR already
    // decides, whatever the head is.
    expectRows(*this, "(~Filter_On or (Head_ID = (CLI:ID - (CLI:ID % 100))))",
               {{set("", 0, 123), true},     // box unticked: every client
                {set("1", 100, 123), true},  // a subdivision of 100
                {set("1", 100, 100), true},
                {set("1", 100, 205), false},
                {set("1", 200, 199), false}});
}

TEST_F(Filters, WarehouseMaskAndTotalStock) {
    const auto set = [](Long mask, Long qlt, const char* ost9, Byte nul) {
        return [=](Filters& f) {
            f.stv.No_Qlt = mask;
            f.qltMask = qlt;
            f.stv.Ost[9] = D(ost9);
            f.nul = nul;
        };
    };
    // Named because two filters run over the same rows. Every row sets all four values, so the
    // second run does not depend on what the first left behind.
    const std::initializer_list<Row> rows = {
        {set(128, 128, "5.000", 0), true},  {set(64, 128, "5.000", 0), false},
        {set(128 | 64, 64, "0", 0), false}, {set(128 | 64, 64, "0", 1), true},
        {set(255, 1, "-2.5", 0), true},     {set(254, 1, "7", 1), false},
    };
    // The bits must overlap before stock or Nul_ matters: 192 and 64 share bit 64, but 254 and 1
    // share none, so that row fails even with stock and Nul_ set. A negative stock counts as not
    // zero. The filter writes No_QLT where No_Qlt was bound, since names ignore case.
    expectRows(*this, "((Band(STV:No_QLT,  QLT_msk) <>  0) and ((STV:Ost[9] <> 0) or (Nul_ = 1)))",
               rows);
    expectRows(*this, "((Band(STV:No_QLT,  QLT_msk) <>  0) and ((STV_Ost_9 <> 0) or (Nul_ = 1)))",
               rows);
}

TEST_F(Filters, GoodsTypeComparedAsText) {
    const auto set = [](const char* idTtv, Long choice) {
        return [=](Filters& f) {
            f.stv.ID_TTV = idTtv;
            f.ttvIdChoice = choice;
        };
    };
    // UPPER turns the number into text, so both sides compare as texts: 12 matches "12" but not
    // "012", and 0 does not match a blank.
    expectRows(*this, "UPPER(STV:ID_TTV) = UPPER(TTVID)",
               {{set("12", 12), true},
                {set("12", 1), false},
                {set("0", 0), true},  // no type chosen: only goods whose type reads "0"
                {set("", 0), false},
                {set("012", 12), false}});
    // Without UPPER a text meets a number and "7" equals 7. The second row changes only the
    // number, so it fails on the type while the stock is still 1.
    expectRows(*this, "((STV:ID_TTV = TTV:ID) and (STV:OST[9] <> 0))",
               {{[](Filters& f) {
                     f.stv.ID_TTV = "7";
                     f.ttvId = 7;
                     f.stv.Ost[9] = 1;
                 },
                 true},
                {[](Filters& f) { f.ttvId = 8; }, false}});
}

TEST_F(Filters, LogRecords) {
    expectRows(*this, "(OOP:Fiction = 1)",
               {{[](Filters& f) { f.oop.Fiction = 1; }, true},
                {[](Filters& f) { f.oop.Fiction = 0; }, false}});
    // The two sides are different variables that differ only by the prefix. The later rows keep
    // ID_CLI at 300 and vary one condition each.
    expectRows(*this, "OOP:ID_CLI = ID_CLI AND (OOP:Fiction = 1)",
               {{[](Filters& f) {
                     f.oop = {300, 1};
                     f.idCli = 300;
                 },
                 true},
                {[](Filters& f) {
                     f.oop = {300, 0};
                 },
                 false},
                {[](Filters& f) {
                     f.oop = {301, 1};
                 },
                 false}});
}

TEST_F(Filters, HiddenSelectionsCaseSensitive) {
    const auto set = [](std::string_view hidesText, std::string_view user) {
        return [=](Filters& f) {
            f.hides = hidesText;
            f.usr = user;
        };
    };
    // Equality tells upper from lower case. The variables are 40 and 20 characters wide, which
    // does not matter because trailing blanks are ignored.
    expectRows(*this, "((HS:HIDES= '') or (HS:HIDES=USR))",
               {{set("", "Иванов"_cp), true},
                {set("Иванов"_cp, "Иванов"_cp), true},
                {set("Петров"_cp, "Иванов"_cp), false},
                {set("иванов"_cp, "Иванов"_cp), false}});
}

TEST_F(Filters, WaybillsOfTodayAndOfTheWarehouse) {
    // Today() must give a known date while the first filter runs. Even a failed check inside
    // expectRows returns here, so the override is still cleared afterwards.
    setClockOverride(dateOf(3, 1, 2026), 1);
    const Long today = dateOf(3, 1, 2026);
    const auto set = [](Long from, Long quelt, Long date) {
        return [=](Filters& f) {
            f.hn.From = from;
            f.nQuelt = quelt;
            f.hn.Date = date;
        };
    };
    expectRows(
        *this,
        "(((HN:From = N_Quelt) or (N_Quelt = 0)) and (HN:From < 100) and (HN:Date = Today()))",
        {{set(2, 2, today), true},
         {set(2, 0, today), true},
         {set(3, 2, today), false},
         {set(150, 0, today), false},
         {set(2, 2, today - 1), false}});
    clearClockOverride();

    // Covers both ways through the OR: To_ equal to No_Quelt passes with the flag blank, while To_
    // = 4 against 3 needs the flag and a value below 10, so 12 fails.
    const auto setTo = [](Long from, Long post, Long to, Long quelt, const char* on) {
        return [=](Filters& f) {
            f.hn.From = from;
            f.idPost = post;
            f.hn.To_ = to;
            f.noQuelt = quelt;
            f.filterOnText = on;
        };
    };
    // Filter_On holds "1" here: a numeric text, so "= 1" compares as numbers.
    expectRows(*this,
               "HN:From = Id_Post AND ((HN:To_ = No_Quelt) or ((Filter_On = 1) and (HN:To_ < 10)))",
               {{setTo(500, 500, 3, 3, ""), true},
                {setTo(500, 500, 4, 3, ""), false},
                {setTo(500, 500, 4, 3, "1"), true},
                {setTo(500, 500, 12, 3, "1"), false},
                {setTo(501, 500, 3, 3, ""), false}});
    // The two records differ only in Current, so that field alone decides.
    expectRows(*this, "((HN:From < 100) and (HN:To_ < 100) and (HN:Current <> 0))",
               {{[](Filters& f) { f.hn = {1, 2, 3, 0, 1, 0}; }, true},
                {[](Filters& f) { f.hn = {1, 2, 3, 0, 0, 0}; }, false}});
}

TEST_F(Filters, KindAndLinesOfADocument) {
    expectRows(*this, "(Nal = Kas:Nal)",
               {{[](Filters& f) {
                     f.nal = 1;
                     f.kasNal = 1;
                 },
                 true},
                {[](Filters& f) { f.kasNal = 0; }, false}});
    // The right side must be read as one name; splitting it at a colon would leave parts that are
    // not bound.
    expectRows(*this, "ND:ID_HN = BRW6::Sort1:Reset:HN:ID",
               {{[](Filters& f) {
                     f.ndIdHn = 77;
                     f.resetHnId = 77;
                 },
                 true},
                {[](Filters& f) { f.resetHnId = 78; }, false}});
}

// Differs from the bound name only in BRW1 for BRW6. The left name is found, so the offset points
// to the second one, after the eleven characters of "ND:ID_HN = ".
TEST_F(Filters, UnboundNameFailsToCompile) {
    CompileError e;
    EXPECT_FALSE(Expression::compile("ND:ID_HN = BRW1::Sort1:Reset:HN:ID", &e).valid());
    EXPECT_EQ(e.code, 801);
    EXPECT_EQ(e.offset, 11u);
}

}  // namespace
}  // namespace rt
