/*
 * Drives the write routines through stored parents and children and compares whole columns of the
 * child files afterwards, so rows that must stay put are checked along with rows that must move.
 * In the identifier tests the order is fixed: the record is taken up, its key is saved, the buffer
 * gets a new identifier, then the routine runs. Saving the key after the change would lose the old
 * value, by which the children are found. The last two tests cover failure: a record changed by
 * another station and a write that breaks a unique key.
 */
#include "core/integrity/integrity_update.h"

#include "core/integrity/integrity_fixture.h"
#include "core/standard_message.h"
#include "platform/window/test_ui.h"

namespace core::testing {
namespace {

using UpdateTest = IntegrityTest;

// Goods of types 120 and 1 stand beside those of type 12 because the type is held as text: a
// comparison by prefix instead of the whole value would move them too. The first call changes only
// the name, so the saved key still equals 12 and no goods are rewritten. The second turns 12 into
// 7 and must reach goods 100 and 102 alone.
TEST_F(UpdateTest, RenamedTypeTouchesNoGoodsAndANewIdentifierMovesThem) {
    add(TTV, {GoodsType{12, "Крепеж"_cp}});
    add(STV, {goods(100, 12), goods(101, 120), goods(102, 12), goods(103, 1)});

    takeUp<GoodsType>(TTV, "BY_ID", [](GoodsType& t) { t.ID = 12; });
    SaveKey_TTV();
    TTV->Name = "Метизы"_cp;
    EXPECT_EQ(IntegrityUpdate_TTV(1), 0);
    const std::vector<std::string> before{"12", "120", "12", "1"};
    std::vector<std::string> types;
    for (const Goods& g : stored(STV)) types.push_back(g.ID_TTV.clip());
    EXPECT_EQ(types, before);

    // Must run while the buffer still holds 12; after the next line the saved key is what tells
    // the old identifier.
    SaveKey_TTV();
    TTV->ID = 7;
    EXPECT_EQ(IntegrityUpdate_TTV(1), 0);
    types.clear();
    for (const Goods& g : stored(STV)) types.push_back(g.ID_TTV.clip());
    EXPECT_EQ(types, (std::vector<std::string>{"7", "120", "7", "1"}));
    EXPECT_EQ(storedField(TTV, &GoodsType::ID), (std::vector<Long>{7}));
    EXPECT_TRUE(messages.empty());
}

// Goods 7 become 9 in three child files, while the waybill line and the TempT row that name goods
// 8 keep their value. TempT holds the identifier as text, which is why its rows are compared as
// strings.
TEST_F(UpdateTest, NewGoodsIdentifierIsCarriedIntoEveryChildOrRefusedByPriorities) {
    add(STV, {goods(7), goods(8)});
    add(NData, {line(1, 50, 7), line(2, 51, 7), line(3, 52, 8), line(4, 53, 7)});
    add(RES, {reservation(7, 300), reservation(7, 400)});
    add(TempT, {row(1, 7), row(2, 8), row(3, 7)});

    takeUp<Goods>(STV, "BY_ID", [](Goods& g) { g.ID = 7; });
    SaveKey_STV();
    STV->ID = 9;
    EXPECT_EQ(IntegrityUpdate_STV(1), 0);
    EXPECT_EQ(storedField(STV, &Goods::ID), (std::vector<Long>{9, 8}));
    EXPECT_EQ(storedField(NData, &WaybillLine::ID_Tov), (std::vector<Long>{9, 9, 8, 9}));
    EXPECT_EQ(storedField(RES, &Reservation::ID_STV), (std::vector<Long>{9, 9}));
    std::vector<std::string> rows;
    for (const GoodsIdRow& r : stored(TempT)) rows.push_back(r.ID.clip());
    EXPECT_EQ(rows, (std::vector<std::string>{"9", "8", "9"}));
    EXPECT_TRUE(messages.empty());

    // The priority names 9, the identifier the first half of the test has just given, so the move
    // from 9 to 10 meets a record that forbids it.
    add(ACC, {priority(9, 1)});
    SaveKey_STV();
    STV->ID = 10;
    STV->Name = "новое"_cp;
    EXPECT_EQ(IntegrityUpdate_STV(1), 1);
    EXPECT_EQ(messages, (std::vector<Message>{{12, "Acc"}}));
    EXPECT_EQ(STV->ID, 9);                     // the old identifier is back in the form
    EXPECT_EQ(STV->Name.clip(), "новое"_cp);   // the rest of the edit stays there
    EXPECT_EQ(storedField(STV, &Goods::ID), (std::vector<Long>{9, 8}));
    // A refused change leaves the children alone too: no line may carry 10 while the goods are
    // still 9.
    EXPECT_EQ(storedField(NData, &WaybillLine::ID_Tov), (std::vector<Long>{9, 9, 8, 9}));
}

// Client 300 becomes 500 on both sides of waybills and cash operations. Waybill 3 goes from 300 to
// 400 and changes only its From; waybill 5 goes from 400 to 300 and changes only its To_. Client
// 400 is there to show that other clients' references survive.
TEST_F(UpdateTest, NewClientIdentifierReachesEveryRecordThatNamesIt) {
    add(CLI, {client(300, "Альфа"_cp), client(400, "Бета"_cp)});
    add(HN, {waybill(1, 300, 2), waybill(2, 3, 300), waybill(3, 300, 400), waybill(4, 300, 1), waybill(5, 400, 300)});
    add(KAS, {cash(10, 300, 1), cash(11, 1, 300), cash(12, 300, 1), cash(13, 400, 1)});
    add(RES, {reservation(5, 300), reservation(6, 400)});
    add(ACC, {priority(5, 1, 300)});

    takeUp<Client>(CLI, "BY_ID", [](Client& c) { c.ID = 300; });
    SaveKey_CLI();
    CLI->ID = 500;
    EXPECT_EQ(IntegrityUpdate_CLI(1), 0);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(storedField(HN, &WaybillHeader::From), (std::vector<Long>{500, 3, 500, 500, 400}));
    EXPECT_EQ(storedField(HN, &WaybillHeader::To_), (std::vector<Long>{2, 500, 400, 1, 500}));
    EXPECT_EQ(storedField(KAS, &CashOperation::ID_IN), (std::vector<Long>{500, 1, 500, 400}));
    EXPECT_EQ(storedField(KAS, &CashOperation::ID_OUT), (std::vector<Long>{1, 500, 1, 1}));
    EXPECT_EQ(storedField(RES, &Reservation::ID_CLI), (std::vector<Long>{500, 400}));
    EXPECT_EQ(storedField(ACC, &DisposalPriority::ID_CLI), (std::vector<Long>{300}));  // not covered
}

// Two parents with the same pattern: selection 5 becomes 15 and waybill 20 becomes 30, each with
// two lines that follow and one line of a neighbour (6 and 21) that must not.
TEST_F(UpdateTest, SelectionAndWaybillCarryTheirIdentifierToTheirLines) {
    add(HS, {SelectionHeader{5, "Весна"_cp, 0, "", ""}});
    add(SEL, {SelectionLine{5, 1, 100}, SelectionLine{5, 1, 101}, SelectionLine{6, 1, 100}});
    takeUp<SelectionHeader>(HS, "BY_ID", [](SelectionHeader& h) { h.ID = 5; });
    SaveKey_HS();
    HS->ID = 15;
    EXPECT_EQ(IntegrityUpdate_HS(1), 0);
    EXPECT_EQ(storedField(SEL, &SelectionLine::ID_HS), (std::vector<Long>{15, 15, 6}));

    add(HN, {waybill(20, 3, 300)});
    add(NData, {line(1, 20, 100), line(2, 20, 101), line(3, 21, 100)});
    takeUp<WaybillHeader>(HN, "BY_ID", [](WaybillHeader& h) { h.ID = 20; });
    SaveKey_HN();
    HN->ID = 30;
    EXPECT_EQ(IntegrityUpdate_HN(1), 0);
    EXPECT_EQ(storedField(NData, &WaybillLine::ID_HN), (std::vector<Long>{30, 30, 21}));
}

// In each round the record is read under watch, then stored with another text elsewhere before
// this side writes. The first call must return 2 and leave the other text in the buffer; the
// second, made without taking the record up again, must return 0.
TEST_F(UpdateTest, RecordChangedByAnotherThreadComesBackWithItsVersion) {
    struct Case {
        rt::Byte argument;
        Message message;
    };
    const Case cases[] = {{1, {38, ""}}, {0, {15, std::string("Запись изменена другой станцией"_cp)}}};
    add(KAS, {cash(10, 300, 1)});
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.argument));
        messages.clear();
        ASSERT_EQ(KAS.open(kMode), 0);
        KAS.watch();  // as the list reads it before it calls the form
        takeUp<CashOperation>(KAS, "BY_ID", [](CashOperation& k) { k.ID = 10; });
        elsewhere([&] {
            takeUp<CashOperation>(KAS, "BY_ID", [](CashOperation& k) { k.ID = 10; });
            // The text carries the round's argument, so it differs from the "мои" left in the file
            // by the round before, and there is a change to detect.
            KAS->No_Kas = "их " + std::to_string(c.argument);
            ASSERT_EQ(KAS.put(), 0);
            KAS.close();
        });
        KAS->No_Kas = "мои"_cp;
        EXPECT_EQ(IntegrityUpdate_KAS(c.argument), 2);
        EXPECT_EQ(messages, (std::vector<Message>{c.message}));
        EXPECT_EQ(KAS->No_Kas.clip(), "их " + std::to_string(c.argument));  // the other version is shown
        EXPECT_EQ(savedKeys().SavedPosition, KAS.position());

        KAS->No_Kas = "мои"_cp;  // the user enters the change again
        // Succeeds only because the failed call watched the record again; the comparison is now
        // made with the other station's version.
        EXPECT_EQ(IntegrityUpdate_KAS(c.argument), 0);
        EXPECT_EQ(stored(KAS)[0].No_Kas.clip(), "мои"_cp);
        KAS.close();
    }
}

// Renaming client 400 to the name of client 300 breaks the unique key, so the write fails and the
// error number has to appear in the message. The error is saved for one message only: the second
// message, about HN, must not show it again.
TEST_F(UpdateTest, FailedWriteNamesTheFileAndItsErrorIsShownOnce) {
    // Removes the handler that collects messages in the other tests, so the real texts reach the
    // test user interface.
    setStandardMessageHandler({});  // the real standard messages
    rt::test::Ui ui;
    add(CLI, {client(300, "Альфа"_cp), client(400, "Бета"_cp)});
    takeUp<Client>(CLI, "BY_ID", [](Client& c) { c.ID = 400; });
    SaveKey_CLI();
    CLI->Name = "Альфа"_cp;  // CLI:BY_NAME is unique

    ui.answer(rt::Button::Ok, "CLI");
    EXPECT_EQ(IntegrityUpdate_CLI(1), 1);
    ASSERT_EQ(CLI.get("BY_ID"), 0);  // a later call that succeeds
    ui.answer(rt::Button::Ok);
    StandardMessageWithText(35, "HN");

    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_NE(ui.messages()[0].text.find("(40)"), std::string::npos) << rt::toUtf8(ui.messages()[0].text);
    EXPECT_EQ(ui.messages()[1].text.find("(40)"), std::string::npos) << rt::toUtf8(ui.messages()[1].text);
    EXPECT_EQ(storedField(CLI, &Client::ID), (std::vector<Long>{300, 400}));
    EXPECT_EQ(stored(CLI)[1].Name.clip(), "Бета"_cp);
}

}  // namespace
}  // namespace core::testing
