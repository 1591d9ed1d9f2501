/*
 * Runs the delete routines on data files in a temporary folder and compares the result, the
 * messages shown and what is left in the files. Each test adds records, makes one current with
 * takeUp as a form would, and calls the routine. The stored records are read back through a
 * separate thread context, so the buffer the routine worked on plays no part in what is compared.
 */
#include "core/integrity/integrity_delete.h"

#include "core/framework/file_routines.h"
#include "core/integrity/install_routines.h"

#include "core/integrity/integrity_fixture.h"
#include "platform/store/transaction.h"

#include <optional>

namespace core::testing {
namespace {

using DeleteTest = IntegrityTest;

TEST_F(DeleteTest, GoodsTypeIsRefusedWhileGoodsHaveIt) {
    add(TTV, {GoodsType{12, "Крепеж"_cp}, GoodsType{1, "Клей"_cp}});
    add(STV, {goods(100, 12), goods(101, 120)});  // "120" is another type, not a second child of 12

    takeUp<GoodsType>(TTV, "BY_ID", [](GoodsType& t) { t.ID = 12; });
    EXPECT_EQ(IntegrityDelete_TTV(), 1);
    EXPECT_EQ(messages, (std::vector<Message>{{13, "STV"}}));

    takeUp<GoodsType>(TTV, "BY_ID", [](GoodsType& t) { t.ID = 1; });
    // The type is kept as text in the goods, and 12 sorts after 1, so the search for 1 can land on
    // goods of type 12. Read as a number, 12 is not 1, and the delete goes ahead.
    EXPECT_EQ(IntegrityDelete_TTV(), 0);
    EXPECT_EQ(storedField(TTV, &GoodsType::ID), (std::vector<Long>{12}));
    EXPECT_EQ(useCount(STV), 0);
    EXPECT_FALSE(STV.isOpen());  // the dependants are closed again
}

// Update forms reach these routines through their file once they are installed.
TEST_F(DeleteTest, FormsUseTheInstalledRoutinesOfTheirFile) {
    installIntegrityRoutines();
    add(TTV, {GoodsType{12, "Крепеж"_cp}});
    add(STV, {goods(100, 12)});
    takeUp<GoodsType>(TTV, "BY_ID", [](GoodsType& t) { t.ID = 12; });
    // Called by file, not by routine name: the refusal shows that the installed callback led to
    // the TTV routine.
    EXPECT_EQ(core::IntegrityDelete(TTV), 1);
    EXPECT_EQ(messages, (std::vector<Message>{{13, "STV"}}));
    clearFileRoutines(TTV);
}

TEST_F(DeleteTest, DeleteChecksTheStoredRecordNotTheBuffer) {
    add(TTV, {GoodsType{12, "Крепеж"_cp}});
    add(STV, {goods(100, 12)});
    takeUp<GoodsType>(TTV, "BY_ID", [](GoodsType& t) { t.ID = 12; });
    TTV->ID = 13;  // edited in the form, not saved
    // No goods have type 13, so a check of the buffer would have let the delete through. The
    // refusal shows that 12 was read again from the file.
    EXPECT_EQ(IntegrityDelete_TTV(), 1);
    EXPECT_EQ(messages, (std::vector<Message>{{13, "STV"}}));
}

TEST_F(DeleteTest, GoodsTakeTheirPrioritiesAndRowsAlongUnlessLinesOrReservationsNameThem) {
    struct Case {
        const char* blocker;
        std::function<void()> setUp;
        rt::Byte result;
        std::vector<Message> messages;
    };
    const Case cases[] = {
        {"nothing", [] {}, 0, {}},
        {"a waybill line", [this] { add(NData, {line(1, 50, 7)}); }, 1, {{13, "NData"}}},
        {"a reservation", [this] { add(RES, {reservation(7, 300)}); }, 1, {{13, "RES"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocker);
        // Starting from no files keeps one case's records, such as the line that blocks, out of
        // the next.
        for (const char* f : {"Stv.tps", "Acc.tps", "NData.tps", "Res.tps", "TempT.tps"}) std::filesystem::remove(path(f));
        messages.clear();
        add(STV, {goods(7), goods(8)});
        add(ACC, {priority(7, 1), priority(7, 2), priority(8, 1)});
        add(TempT, {row(1, 7), row(2, 8), row(3, 7)});
        // This line and the reservation below name goods 8 and must not hold back the delete of 7.
        add(NData, {line(2, 50, 8)});
        add(RES, {reservation(8, 300)});
        c.setUp();

        takeUp<Goods>(STV, "BY_ID", [](Goods& g) { g.ID = 7; });
        EXPECT_EQ(IntegrityDelete_STV(), c.result);
        EXPECT_EQ(messages, c.messages);
        const bool deleted = c.result == 0;
        const std::vector<Long> goodsLeft = deleted ? std::vector<Long>{8} : std::vector<Long>{7, 8};
        const std::vector<Long> prioritiesLeft = deleted ? std::vector<Long>{8} : std::vector<Long>{7, 7, 8};
        EXPECT_EQ(storedField(STV, &Goods::ID), goodsLeft);
        // In the refused cases the two priorities of goods 7 had been deleted before the refusal,
        // so finding 7, 7, 8 proves the rollback.
        EXPECT_EQ(storedField(ACC, &DisposalPriority::ID), prioritiesLeft);
        // Rows 1 and 3 name goods 7, so a delete leaves just row 2.
        EXPECT_EQ(stored(TempT).size(), deleted ? 1u : 3u);
        // takeUp leaves the file open; it has to be closed before the next case removes it.
        STV.close();
    }
}

// Cash history and waybills stay: any of them naming the client, on either side, refuses.
TEST_F(DeleteTest, ClientIsRefusedWhileCashWaybillsOrReservationsNameIt) {
    struct Case {
        const char* holder;
        std::function<void()> setUp;
        std::vector<Message> messages;
    };
    const Case cases[] = {
        {"nothing", [] {}, {}},
        {"cash it receives", [this] { add(KAS, {cash(10, 300, 1)}); }, {{13, "KAS"}}},
        {"cash it pays", [this] { add(KAS, {cash(11, 1, 300)}); }, {{13, "KAS"}}},
        {"a waybill from it", [this] { add(HN, {waybill(20, 300, 1)}); }, {{13, "HN"}}},
        {"a waybill to it", [this] { add(HN, {waybill(21, 1, 300)}); }, {{13, "HN"}}},
        {"a reservation", [this] { add(RES, {reservation(5, 300)}); }, {{13, "RES"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder);
        for (const char* f : {"Cli.tps", "Kas.tps", "Hn.tps", "Res.tps"}) std::filesystem::remove(path(f));
        messages.clear();
        add(CLI, {client(300, "Альфа"_cp), client(400, "Бета"_cp)});
        add(KAS, {cash(12, 400, 1), cash(13, 1, 400)});  // another client's
        add(HN, {waybill(22, 400, 1)});
        c.setUp();
        // Counted after setUp, so the case's own record is included: neither a refusal nor a
        // delete may change the number of cash operations or waybills.
        const std::size_t cashBefore = stored(KAS).size(), waybillsBefore = stored(HN).size();

        takeUp<Client>(CLI, "BY_ID", [](Client& cl) { cl.ID = 300; });
        EXPECT_EQ(IntegrityDelete_CLI(), c.messages.empty() ? 0 : 1);
        EXPECT_EQ(messages, c.messages);
        const std::vector<Long> left = c.messages.empty() ? std::vector<Long>{400} : std::vector<Long>{300, 400};
        EXPECT_EQ(storedField(CLI, &Client::ID), left);
        EXPECT_EQ(stored(KAS).size(), cashBefore);
        EXPECT_EQ(stored(HN).size(), waybillsBefore);
        CLI.close();
    }
}

TEST_F(DeleteTest, SelectionTakesItsLinesAndWaybillIsRefusedWithLines) {
    add(HS, {SelectionHeader{5, "Весна"_cp, 0, "", ""}, SelectionHeader{6, "Лето"_cp, 0, "", ""}});
    add(SEL, {SelectionLine{5, 1, 100}, SelectionLine{6, 1, 100}, SelectionLine{5, 1, 101}});
    takeUp<SelectionHeader>(HS, "BY_ID", [](SelectionHeader& h) { h.ID = 5; });
    EXPECT_EQ(IntegrityDelete_HS(), 0);
    // Of the three lines only the one of selection 6 is left.
    EXPECT_EQ(storedField(SEL, &SelectionLine::ID_HS), (std::vector<Long>{6}));

    add(HN, {waybill(20, 300, 1), waybill(21, 300, 1)});
    add(NData, {line(1, 21, 100)});
    takeUp<WaybillHeader>(HN, "BY_ID", [](WaybillHeader& h) { h.ID = 21; });
    EXPECT_EQ(IntegrityDelete_HN(), 1);
    takeUp<WaybillHeader>(HN, "BY_ID", [](WaybillHeader& h) { h.ID = 20; });
    EXPECT_EQ(IntegrityDelete_HN(), 0);
    EXPECT_EQ(storedField(HN, &WaybillHeader::ID), (std::vector<Long>{21}));
    EXPECT_EQ(messages, (std::vector<Message>{{13, "NData"}}));
}

TEST_F(DeleteTest, FilesWithoutChildrenDeleteTheStoredRecord) {
    add(KAS, {cash(10, 300, 1), cash(11, 300, 1)});
    takeUp<CashOperation>(KAS, "BY_ID", [](CashOperation& k) { k.ID = 11; });
    elsewhere([&] {  // another thread changes the record meanwhile: the stored version goes
        takeUp<CashOperation>(KAS, "BY_ID", [](CashOperation& k) { k.ID = 11; });
        KAS->Many = rt::Decimal(5);
        ASSERT_EQ(KAS.put(), 0);
        KAS.close();
    });
    // The buffer here still holds the record from before the other thread's put; the read by
    // position inside the transaction brings in the new version before the erase.
    EXPECT_EQ(IntegrityDelete_KAS(), 0);
    EXPECT_EQ(storedField(KAS, &CashOperation::ID), (std::vector<Long>{10}));
}

TEST_F(DeleteTest, FileHeldInAnotherTransactionGivesMessage34) {
    add(TTV, {GoodsType{12, "Крепеж"_cp}});
    // Declared out here so that it stays alive after the first elsewhere call has returned and
    // still holds STV during the delete.
    std::optional<rt::store::Transaction> held;  // another thread's, over STV
    elsewhere([&] {
        ASSERT_EQ(STV.open(kMode, true), 0);
        held.emplace(std::vector<rt::FileBase*>{&STV},
                     rt::store::Transaction::Options{.timeout = std::chrono::seconds(1)});
        ASSERT_TRUE(*held);
    });
    takeUp<GoodsType>(TTV, "BY_ID", [](GoodsType& t) { t.ID = 12; });
    // TTV itself is free, but the transaction needs STV as well, so it gives up after its 2
    // seconds.
    EXPECT_EQ(IntegrityDelete_TTV(), 1);
    EXPECT_EQ(messages, (std::vector<Message>{{34, "Delete"}}));
    EXPECT_EQ(savedError().SavedErrorCode, rt::err::FileLocked);  // for the next message to show
    // Released on the context that began it, and before STV is closed there.
    elsewhere([&] {
        held.reset();
        STV.close();
    });
    EXPECT_EQ(stored(TTV).size(), 1u);
}

}  // namespace
}  // namespace core::testing
