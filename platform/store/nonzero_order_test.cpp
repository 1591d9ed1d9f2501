// Nonzero orders: reads in a key's order over only the records whose number is not zero give
// exactly the records the whole order gives with the zeros skipped, with or without the
// file's index of them; a file of an earlier build gets that index on an open for writing
// when no other station holds it, and is never otherwise changed for it.

#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/store/nonzero_order.h"
#include "platform/store/store_test_util.h"

namespace rt::store::testing {
namespace {

// sqlite_master as rows "type|name|rootpage|sql".
std::vector<std::string> schemaOf(const std::string& file) {
    return answer(file, "SELECT type, name, rootpage, sql FROM sqlite_master ORDER BY name");
}

int nonzeroIndexes(const std::string& file) {
    int n = 0;
    for (const std::string& row : schemaOf(file)) n += row.find("|STV$BY_TTV$Ost_") != std::string::npos;
    return n;
}

// Ost[1]: most goods, negative ones among them; Ost[2]: a few; Ost[3]: none. Many goods share
// a type, so reads go on inside one key value and across read-ahead blocks.
void addGoods(FileRef<Stocked>& S) {
    ASSERT_EQ(begin({&S}, std::chrono::milliseconds(2000)), 0);
    for (Long i = 1; i <= 200; ++i) {
        S.clear();
        S->ID = i;
        S->ID_TTV = std::to_string(i % 7);
        S->Ost[1] = i % 3 == 0 ? 0 : i % 3 == 1 ? i : -i;
        S->Ost[2] = i % 50 == 0 ? Decimal(1) : Decimal(0);
        ASSERT_EQ(S.add(), 0);
    }
    ASSERT_EQ(commit(), 0);
}

class NonzeroOrderTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        file = path("Stv.tps");
    }
    // The goods in a file made by a build without the nonzero orders.
    void makeEarlierFile() {
        FileRef<Stocked> E{earlierDecl, "ESTV"};
        ASSERT_EQ(E.open(FileBase::kReadWriteDenyNone, true), 0);
        addGoods(E);
        E.close();
        ASSERT_EQ(nonzeroIndexes(file), 0);
    }

    std::string file;
    FileDecl<Stocked> decl{.record = stockedDecl, .path = &file};
    FileDecl<Stocked> earlierDecl{.record = earlierStockedDecl, .path = &file};
    FileRef<Stocked> STV{decl, "STV"};
};

using Ids = std::vector<Long>;

// Every way a loop reads: forward and backward from the ends, from a key value, and on from a
// record read by position; `only` narrows each read to a nonzero order (0: the whole order).
struct Reads {
    Ids forward, backward, fromKey, fromPosition;
    bool operator==(const Reads&) const = default;
};

Reads readEveryWay(FileRef<Stocked>& S, std::uint32_t only, const std::string& at) {
    Reads r;
    auto order = [&](bool atKey) {
        if (atKey) {
            S.clear();
            S->ID_TTV = "3";
            ASSERT_EQ(S.setOrderAt(S.key("BY_TTV")), 0);
        } else {
            ASSERT_EQ(S.setOrder("BY_TTV"), 0);
        }
        if (only) {
            EXPECT_TRUE(onlyNonzero(S, "Ost", only));
        }
    };
    order(false);
    while (S.next() == 0) r.forward.push_back(S->ID);
    order(false);
    while (S.previous() == 0) r.backward.push_back(S->ID);
    order(true);
    while (S.next() == 0) r.fromKey.push_back(S->ID);
    order(false);
    if (S.getAt(at) == 0)
        while (S.next() == 0) r.fromPosition.push_back(S->ID);
    return r;
}

// The same reads of the whole order, the zeros skipped here.
Reads expected(FileRef<Stocked>& S, std::uint32_t element, const std::string& at) {
    const Reads all = readEveryWay(S, 0, at);
    std::vector<Long> stock(201);
    S.setOrder("BY_ID");
    while (S.next() == 0) stock[static_cast<std::size_t>(S->ID)] = S->Ost[element].value().isZero() ? 0 : 1;
    auto kept = [&](const Ids& ids) {
        Ids out;
        for (Long id : ids)
            if (stock[static_cast<std::size_t>(id)]) out.push_back(id);
        return out;
    };
    return {kept(all.forward), kept(all.backward), kept(all.fromKey), kept(all.fromPosition)};
}

TEST_F(NonzeroOrderTest, ReadsTheRecordsOfTheWholeOrderWithoutTheZerosWithOrWithoutTheIndex) {
    struct Case {
        const char* name;
        bool earlierFileReadOnly;  // no index: read through the key's own
    };
    for (const Case c : {Case{"the file's index", false}, Case{"an earlier file opened to read", true}}) {
        SCOPED_TRACE(c.name);
        if (c.earlierFileReadOnly) {
            makeEarlierFile();
            ASSERT_EQ(STV.open(0x40), 0);
            EXPECT_EQ(nonzeroIndexes(file), 0);
        } else {
            ASSERT_EQ(STV.open(FileBase::kReadWriteDenyNone, true), 0);
            addGoods(STV);
            EXPECT_EQ(nonzeroIndexes(file), 3);
        }
        STV.clear();
        STV->ID = 100;
        ASSERT_EQ(STV.get("BY_ID"), 0);
        const std::string at = STV.position();
        for (std::uint32_t element : {1u, 2u, 3u}) {
            SCOPED_TRACE(element);
            const Reads want = expected(STV, element, at);
            EXPECT_EQ(readEveryWay(STV, element, at), want);
            if (element == 1) {  // negatives included
                EXPECT_GT(want.forward.size(), 100u);
            }
            if (element == 2) {  // types "1" to "4"
                EXPECT_EQ(want.forward, (Ids{50, 100, 150, 200}));
            }
            if (element == 3) {
                EXPECT_TRUE(want.forward.empty());
            }
        }
        // Setting the order again reads every record.
        STV.setOrder("BY_TTV");
        int n = 0;
        while (STV.next() == 0) ++n;
        EXPECT_EQ(n, 200);
        // No such order over another key, or of another field.
        STV.setOrder("BY_ID");
        EXPECT_FALSE(onlyNonzero(STV, "Ost", 1));
        STV.setOrder("BY_TTV");
        EXPECT_FALSE(onlyNonzero(STV, "ID", 1));
        EXPECT_FALSE(onlyNonzero(STV, "Ost", 4));
        STV.close();
        ASSERT_EQ(STV.remove(), 0);
    }
}

TEST_F(NonzeroOrderTest, AnEarlierFileGetsTheIndexesOnAnOpenForWritingAndNothingElseChanges) {
    makeEarlierFile();
    const std::vector<std::string> before = schemaOf(file);
    // Another station writing: the open does not wait for it and changes nothing.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(STV.open(), 0);
    STV.close();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(schemaOf(file), before);
    // An open to read leaves the file as it is.
    ASSERT_EQ(STV.open(0x40), 0);
    STV.close();
    EXPECT_EQ(schemaOf(file), before);
    // An open for writing adds the three indexes and keeps every table and index as it was.
    ASSERT_EQ(STV.open(), 0);
    STV.close();
    std::vector<std::string> after = schemaOf(file);
    EXPECT_EQ(nonzeroIndexes(file), 3);
    std::erase_if(after, [](const std::string& row) { return row.find("|STV$BY_TTV$Ost_") != std::string::npos; });
    EXPECT_EQ(after, before);
    // The earlier build still opens it (the stored layout is the same) and its writes keep the
    // new indexes current.
    FileRef<Stocked> E{earlierDecl, "ESTV"};
    ASSERT_EQ(E.open(), 0);
    ASSERT_EQ(begin({&E}, std::chrono::milliseconds(2000)), 0);
    E.clear();
    E->ID = 3;
    ASSERT_EQ(E.get("BY_ID"), 0);
    E->Ost[3] = Decimal(5);
    ASSERT_EQ(E.put(), 0);
    ASSERT_EQ(commit(), 0);
    E.close();
    ASSERT_EQ(STV.open(), 0);
    STV.setOrder("BY_TTV");
    ASSERT_TRUE(onlyNonzero(STV, "Ost", 3));
    ASSERT_EQ(STV.next(), 0);
    EXPECT_EQ(STV->ID, 3);
    EXPECT_NE(STV.next(), 0);
    STV.close();
}

TEST_F(NonzeroOrderTest, AReadGoesOnWhenAnotherStationDropsTheIndexUnderIt) {
    ASSERT_EQ(STV.open(FileBase::kReadWriteDenyNone, true), 0);
    addGoods(STV);
    const std::string none;
    const Ids want = expected(STV, 1, none).forward;
    // The first pass makes the statements of every read, the second drops the index under them.
    STV.setOrder("BY_TTV");
    ASSERT_TRUE(onlyNonzero(STV, "Ost", 1));
    while (STV.next() == 0) {}
    STV.setOrder("BY_TTV");
    ASSERT_TRUE(onlyNonzero(STV, "Ost", 1));
    Ids got;
    ASSERT_EQ(STV.next(), 0);
    got.push_back(STV->ID);
    runSql(file, "DROP INDEX \"STV$BY_TTV$Ost_1\";");
    while (STV.next() == 0) got.push_back(STV->ID);
    EXPECT_EQ(got, want);
    STV.close();
}

TEST(NonzeroOrderDecl, AWrongDeclarationIsRefused) {
    auto declare = [](std::vector<NonzeroOrderDecl> orders) {
        const RecordDecl<Stocked> d{"STV", stockedFields(), stockedKeys(), std::move(orders)};
        return d.nonzeroOrders().size();
    };
    EXPECT_EQ(declare({nonzeroOrder("BY_TTV", &Stocked::Ost)}), 3u);
    EXPECT_EQ(declare({nonzeroOrder("by_id", &Stocked::ID)}), 1u);
    EXPECT_THROW(declare({nonzeroOrder("BY_NAME", &Stocked::Ost)}), std::logic_error);
    EXPECT_THROW(declare({nonzeroOrder("BY_TTV", &Stocked::ID_TTV)}), std::logic_error);  // not a number
    EXPECT_THROW(declare({nonzeroOrder("BY_TTV", &Stocked::Ost), nonzeroOrder("BY_TTV", &Stocked::Ost)}),
                 std::logic_error);
    // Not part of the stored layout.
    EXPECT_EQ(stockedDecl.signature(), earlierStockedDecl.signature());
}

}  // namespace
}  // namespace rt::store::testing
