/*
 * Checks what a View gives back when a file is read through it: key order from either end, ranges,
 * filters, joined records and positions, and also a bounded store of looked-up records. The
 * fixture makes two small files in a new directory for every test, so tests may rename or erase
 * records freely. A view delivers its rows into the shared record buffers of IT and KD, and the
 * tests read them there; key values for setRange and for opening at a key go the other way, from
 * the buffer into the view. A wrong order or filter is reported by open, not by its setter.
 */
#include "platform/view/view.h"

#include "platform/errors/error_state.h"
#include "platform/eval/bind_scope.h"
#include "platform/text/cp1251.h"

#include <span>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace rt {
namespace {

using namespace rt::literals;

struct Item {
    Long ID;
    Long Type;
    String<20> Name;
    Byte Archive;
};
const RecordDecl<Item> itemDecl{
    "ITEM",
    {field("ID", &Item::ID), field("Type", &Item::Type), field("Name", &Item::Name), field("Archive", &Item::Archive)},
    {key("BY_ID", {asc(&Item::ID)}, {.unique = true, .primary = true, .optional = true}),
     key("BY_NAME", {asc(&Item::Name)}, {.optional = true}),
     key("BY_TYPE", {asc(&Item::Type), asc(&Item::Name)}, {.noCase = true})}};

struct Kind {
    Long ID;
    String<20> Name;
};
const RecordDecl<Kind> kindDecl{
    "KIND",
    {field("ID", &Kind::ID), field("Name", &Kind::Name)},
    {key("BY_ID", {asc(&Kind::ID)}, {.unique = true, .primary = true, .optional = true})}};

std::string itemPath, kindPath;
const FileDecl<Item> itemFile{.record = itemDecl, .path = &itemPath};
const FileDecl<Kind> kindFile{.record = kindDecl, .path = &kindPath};
FileRef<Item> IT{itemFile, "IT"};
FileRef<Kind> KD{kindFile, "KD"};

class Views : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "rt_view_XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        itemPath = (dir / "Item.tps").string();
        kindPath = (dir / "Kind.tps").string();
        ASSERT_EQ(IT.open(FileBase::kReadWriteDenyNone, true), 0);
        ASSERT_EQ(KD.open(FileBase::kReadWriteDenyNone, true), 0);
        // Names "a".."l"; types cycle 1, 2, 3 (type 3 has no KIND record); every fourth archived.
        const char* names = "gbkdialfjceh";
        // The names are added out of order, so file order can't pass for key order. Type 1 gets c
        // d g l, type 2 b e f i, type 3 a h j k, and d f h are archived; the expected strings
        // below follow from these sets.
        for (int i = 0; i < 12; ++i) {
            IT.clear();
            IT->ID = i + 1;
            IT->Type = i % 3 + 1;
            IT->Name = std::string(1, names[i]);
            IT->Archive = i % 4 == 3;
            ASSERT_EQ(IT.add(), 0);
        }
        for (auto [id, name] : {std::pair{1, "Фрукты"}, std::pair{2, "Овощи"}}) {
            KD.clear();
            KD->ID = id;
            KD->Name = fromUtf8(name);
            ASSERT_EQ(KD.add(), 0);
        }
        bindVariable("IT:Name", VarRef(&IT->Name));
        bindVariable("IT:Type", VarRef(&IT->Type));
        bindVariable("IT:Archive", VarRef(&IT->Archive));
        bindVariable("KD:Name", VarRef(&KD->Name));
    }
    void TearDown() override {
        IT.close();
        KD.close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Kind 1 renamed "renamed", as by another writer.
    void renameFirstKind() {
        // This overwrites the KD buffer. A failed assertion here only leaves the helper, so
        // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
        KD.clear();
        KD->ID = 1;
        ASSERT_EQ(KD.get("BY_ID"), 0);
        KD->Name = "renamed";
        ASSERT_EQ(KD.put(), 0);
    }

    // The names read in one direction until the view ends.
    std::string readAll(View& v, bool backward = false) {
        // Any code but 0 ends the loop. The view is left past the last row read, so a following
        // read the other way starts at that edge.
        std::string out;
        while ((backward ? v.previous() : v.next()) == 0) out += clip(IT->Name.view());
        return out;
    }

    std::filesystem::path dir;
    BindScope scope;
};

TEST_F(Views, ReadsInKeyOrderFromEitherEnd) {
    View v(IT);
    v.setOrder("BY_NAME");
    ASSERT_EQ(v.open(), 0);
    EXPECT_EQ(readAll(v), "abcdefghijkl");
    EXPECT_EQ(v.next(), err::RecordNotAvailable);
    EXPECT_EQ(readAll(v, true), "lkjihgfedcba");  // after the end, backward starts at it
    ASSERT_EQ(v.open(View::From::End), 0);
    EXPECT_EQ(readAll(v, true), "lkjihgfedcba");
}

// An exact key is included in both directions. For a value between two keys, such as ee, forward
// begins at the next greater (f) and backward at the next smaller (e); past the last key, forward
// gives nothing.
TEST_F(Views, OpensAtTheKeyValueInTheBuffer) {
    View v(IT);
    v.setOrder("BY_NAME");
    struct Case {
        const char* at;
        bool backward;
        const char* expected;
    } cases[] = {
        {"e", false, "efghijkl"}, {"e", true, "edcba"}, {"ee", false, "fghijkl"}, {"ee", true, "edcba"},
        {"z", false, ""},         {"z", true, "lkjihgfedcba"},
    };
    for (const Case& c : cases) {
        IT.clear();
        IT->Name = c.at;
        ASSERT_EQ(v.open(View::From::AtKey), 0);
        EXPECT_EQ(readAll(v, c.backward), c.expected) << c.at << (c.backward ? " backward" : "");
    }
}

TEST_F(Views, ARangeReadsOnlyItsLeadingComponents) {
    View v(IT);
    v.setOrder("BY_TYPE");
    IT.clear();
    IT->Type = 2;
    v.setRange(1);
    IT->Type = 3;  // the range keeps the value it was given
    ASSERT_EQ(v.open(), 0);
    EXPECT_EQ(readAll(v), "befi");
    EXPECT_EQ(readAll(v, true), "ifeb");
    EXPECT_EQ(readAll(v, true), "");  // at the start edge
    ASSERT_EQ(v.open(View::From::End), 0);
    EXPECT_EQ(readAll(v, true), "ifeb");
    // At a key value: the leading component is the range's.
    IT.clear();
    IT->Type = 1;
    IT->Name = "e";
    // The buffer's type 1 gives way to the range's type 2, and the name e places the start within
    // b e f i.
    ASSERT_EQ(v.open(View::From::AtKey), 0);
    EXPECT_EQ(readAll(v), "efi");
    // An empty range.
    IT->Type = 7;
    v.setRange(1);
    ASSERT_EQ(v.open(), 0);
    EXPECT_EQ(v.next(), err::RecordNotAvailable);
    EXPECT_EQ(v.previous(), err::RecordNotAvailable);
}

// One view serves all the cases: the join and the order stay while the filter is replaced before
// each open. Each filter is read backward too and must give the same rows in reverse.
TEST_F(Views, FiltersAndJoins) {
    View v(IT);
    v.join(KD, "BY_ID", {"Type"});
    v.setOrder("BY_NAME");
    struct Case {
        const char* filter;
        const char* expected;
    } cases[] = {
        {"", "abcdefghijkl"},
        {"IT:Archive = 0", "abcegijkl"},
        {"KD:Name = 'Овощи'", "befi"},
        {"KD:Name = ''", "ahjk"},  // type 3 has no record: the joined buffer is cleared
        {"IT:Type = 1 and not IT:Archive", "cgl"},
    };
    for (const Case& c : cases) {
        v.setFilter(fromUtf8(c.filter));
        ASSERT_EQ(v.open(), 0) << c.filter;
        EXPECT_EQ(readAll(v), c.expected) << c.filter;
        const std::string forward = c.expected;
        EXPECT_EQ(readAll(v, true), std::string(forward.rbegin(), forward.rend())) << c.filter;
    }
}

// No record has Archive 7, so nothing is returned and only the KD buffer tells whether a join was
// carried out: its marker text stays when the record was rejected first.
TEST_F(Views, AFilterOfThePrimaryFileAloneIsTestedBeforeTheJoins) {
    View v(IT);
    v.join(KD, "BY_ID", {"Type"});
    v.setOrder("BY_NAME");
    struct Case {
        const char* filter;
        bool joinsFilled;
    } cases[] = {
        {"IT:Archive = 7", false},
        {"IT:Archive = 7 and KD:Name = ''", true},
        {"IT:Archive = 7 and Probe()", true},  // a bound function may read anything
    };
    bindFunction("Probe", [](std::span<const Value>) { return Value::logical(true); });
    for (const Case& c : cases) {
        KD.clear();
        KD->Name = "untouched";
        v.setFilter(c.filter);
        ASSERT_EQ(v.open(), 0) << c.filter;
        EXPECT_EQ(readAll(v), "") << c.filter;
        EXPECT_EQ(clip(KD->Name.view()) != "untouched", c.joinsFilled) << c.filter;
    }
}

TEST_F(Views, JoinedRecordsAreKeptForAScanAndReadAgainAfterAReset) {
    View v(IT);
    v.join(KD, "BY_ID", {"Type"});
    v.setOrder("BY_NAME");
    // Each record with the name of its kind as the join gave it.
    auto readJoined = [&] {
        std::string out;
        while (v.next() == 0) out += std::string(clip(IT->Name.view())) + ":" + std::string(clip(KD->Name.view())) + " ";
        return out;
    };
    ASSERT_EQ(v.open(), 0);
    // Reading one row gives a position to return to; the reset then makes that row the next one,
    // so the list starts with a again.
    ASSERT_EQ(v.next(), 0);
    const std::string first = v.position();
    ASSERT_EQ(v.reset(first), 0);
    const std::string fruit = fromUtf8("Фрукты"), veg = fromUtf8("Овощи");
    const std::string expected = "a: b:" + veg + " c:" + fruit + " d:" + fruit + " e:" + veg + " f:" + veg +
                                 " g:" + fruit + " h: i:" + veg + " j: k: l:" + fruit + " ";
    EXPECT_EQ(readJoined(), expected);
    // Another writer renames kind 1: a reset reads it again.
    ASSERT_NO_FATAL_FAILURE(renameFirstKind());
    ASSERT_EQ(v.reset(first), 0);
    std::string renamed = expected;
    for (std::size_t at; (at = renamed.find(fruit)) != std::string::npos;) renamed.replace(at, fruit.size(), "renamed");
    EXPECT_EQ(readJoined(), renamed);
}

TEST_F(Views, KeptRecordsAreReadOnceUpToTheirLimit) {
    // With a limit of 2, kinds 1 and 3 fill the store, the missing 3 counting as an entry. Kind 1
    // therefore keeps its old name after the rename until kind 2 empties the store; the next
    // lookup reads the file and finds the new name.
    KeptRecords kinds(KD, KD.key("BY_ID"), 2);
    const auto name = [&](Long id) {
        KD.clear();
        KD->ID = id;
        const int rc = kinds.get();
        return std::to_string(rc) + ":" + std::string(clip(KD->Name.view()));
    };
    const std::string fruit = fromUtf8("Фрукты");
    EXPECT_EQ(name(1), "0:" + fruit);
    EXPECT_EQ(name(3), std::to_string(err::NotFound) + ":");  // none, kept as none
    ASSERT_NO_FATAL_FAILURE(renameFirstKind());
    KD->Name = "in the buffer";
    EXPECT_EQ(name(1), "0:" + fruit);  // kept as first read
    EXPECT_EQ(name(3), std::to_string(err::NotFound) + ":");
    EXPECT_EQ(name(2), "0:" + fromUtf8("Овощи"));  // the third drops the two kept
    EXPECT_EQ(name(1), "0:renamed");
    kinds.forget();
    EXPECT_EQ(name(1), "0:renamed");
}

TEST_F(Views, AFilterThatDoesNotCompileIsReportedAndIgnored) {
    View v(IT);
    v.setOrder("BY_TYPE");
    IT.clear();
    IT->Type = 2;
    v.setRange(1);
    struct Case {
        const char* filter;
        int code;
    } cases[] = {{"IT:Type = (", err::BadExpression}, {"Nobody = 1", err::UnknownVariable}};
    for (const Case& c : cases) {
        v.setFilter(c.filter);
        EXPECT_EQ(v.open(), c.code) << c.filter;
        EXPECT_EQ(errorCode(), c.code);
        EXPECT_TRUE(v.isOpen());
        // The range alone would give 4 rows and the result is 12, so a bad filter costs the range
        // too, while the view stays open.
        EXPECT_EQ(readAll(v).size(), 12u) << "filter and range ignored: " << c.filter;
    }
    // An unknown order goes further than a bad filter: open fails, and reads answer that nothing
    // is open.
    v.setOrder("NO_SUCH_KEY");
    EXPECT_EQ(v.open(), err::BadSortOrder);
    EXPECT_FALSE(v.isOpen());
    EXPECT_EQ(v.next(), err::FileNotOpen);
}

TEST_F(Views, PositionsReopenAtTheirRecord) {
    View v(IT);
    v.setOrder("BY_NAME");
    v.setFilter("IT:Archive = 0");
    ASSERT_EQ(v.open(), 0);
    std::vector<std::string> positions;
    while (v.next() == 0) positions.push_back(v.position());
    ASSERT_EQ(positions.size(), 9u);  // a b c e g i j k l
    // positions[3] is e, the fourth of the nine. Forward from it begins with e itself, backward
    // with the row before it, which is c because d is archived.
    ASSERT_EQ(v.open(View::From::AtPosition, positions[3]), 0);
    EXPECT_EQ(readAll(v), "egijkl");
    ASSERT_EQ(v.reset(positions[3]), 0);
    EXPECT_EQ(readAll(v, true), "cba");
    ASSERT_EQ(v.reset(positions[3]), 0);
    ASSERT_EQ(v.next(), 0);
    EXPECT_EQ(v.position(), positions[3]);

    // The record at the position is gone: the view opens at the key value in the buffer.
    IT.clear();
    IT->Name = "e";
    ASSERT_EQ(IT.get("BY_NAME"), 0);
    ASSERT_EQ(IT.erase(), 0);
    // With e erased its position finds nothing and the buffer decides. h is archived, so the first
    // row is i.
    IT->Name = "h";
    ASSERT_EQ(v.open(View::From::AtPosition, positions[3]), 0);
    EXPECT_EQ(readAll(v), "ijkl");
}

// KIND has no BY_NAME key, ITEM has no field Nothing, and BY_ID has one component where the last
// call names two fields. join itself throws, before the view is opened.
TEST_F(Views, BadJoinsAreRefusedWhenDeclared) {
    View v(IT);
    EXPECT_THROW(v.join(KD, "BY_NAME", {"Type"}), std::logic_error);
    EXPECT_THROW(v.join(KD, "BY_ID", {"Nothing"}), std::logic_error);
    EXPECT_THROW(v.join(KD, "BY_ID", {"Type", "Name"}), std::logic_error);
}

}  // namespace
}  // namespace rt
