/*
 * Checks the record declarations against real files: stored widths, field names, creation and
 * reopening, password protection, key order, uniqueness and round trips. The file tests share a
 * fixture whose helpers create a file and list it in the order of a key. The file references are
 * globals with one record buffer each, so the tests clear a buffer before filling it anew, and a
 * value left in it carries over into the next add.
 */
#include "core/data/records.h"

#include "core/data/data_test_util.h"
#include "platform/errors/error_state.h"

namespace core::testing {
namespace {

// The fixed part of a record in bytes, by the stored widths of its field types.
std::size_t fixedWidth(const rt::RecordLayout& layout) {
    // Sums over the declared fields; a change to a field's type, length or array count therefore
    // shows up as a different total.
    std::size_t sum = 0;
    for (const rt::FieldDecl& f : layout.fields()) {
        std::size_t w = 0;
        switch (f.ops->kind) {
        case rt::FieldKind::Long:
        case rt::FieldKind::ULong: w = 4; break;
        case rt::FieldKind::Short: w = 2; break;
        case rt::FieldKind::Byte: w = 1; break;
        case rt::FieldKind::Real: w = 8; break;
        case rt::FieldKind::String:
        case rt::FieldKind::CString: w = f.ops->size; break;
        // Two digits go to a byte and the sign takes half of one, so size counts digits here: 9
        // digits give 9 / 2 + 1 = 5 bytes, 13 give 7.
        case rt::FieldKind::Decimal: w = f.ops->size / 2 + 1; break;
        // Memos and blobs lie outside the fixed part and add nothing; a note comes to 60 bytes
        // without its memo.
        case rt::FieldKind::Memo:
        case rt::FieldKind::Blob: w = 0; break;
        }
        // An array counts once for each element: the 8 one-byte rights of a user add 8 to the 40
        // bytes of name and password, which makes 48.
        sum += w * f.count;
    }
    return sum;
}

TEST(RecordsTest, FixedWidthsAreTheStatedSizes) {
    const struct {
        const rt::RecordLayout& layout;
        std::size_t bytes;
    } cases[] = {
        {goodsRecord, 454},          {goodsTypeRecord, 44},        {clientRecord, 627},
        {disposalPriorityRecord, 13}, {idCounterRecord, 12},       {userRecord, 48},
        {parameterRecord, 1076},     {noteRecord, 60},             {managerRecord, 40},
        {selectionHeaderRecord, 108}, {selectionLineRecord, 12},   {goodsIdRowRecord, 22},
        {waybillHeaderRecord, 1188}, {waybillLineRecord, 34},      {reservationRecord, 24},
        {cashOperationRecord, 1231}, {criticalOperationRecord, 271}, {archivedWaybillRecord, 34},
        {reportLineRecord, 49},      {clientCardRowRecord, 36},    {goodsCardRowRecord, 222},
        {fileVersionRecord, 514},
    };
    // The record name in the message tells which row of the table failed.
    for (const auto& c : cases) EXPECT_EQ(fixedWidth(c.layout), c.bytes) << c.layout.name();
}

TEST(RecordsTest, LimitsFieldKeepsItsCyrillicName) {
    // Field names are matched without regard to case, in Cyrillic as well.
    EXPECT_EQ(clientRecord.fieldIndex("Мах"_cp), clientRecord.fieldIndex("мах"_cp));
    EXPECT_EQ(clientRecord.fieldIndex("Мах"_cp), 13);
    EXPECT_EQ(clientRecord.fieldIndex("Max"), -1);  // Latin letters name no field
}

class RecordFilesTest : public DataTest {
protected:
    // Opens a file for shared reading and writing, creating it by the second argument. It returns
    // void because ASSERT_EQ cannot be used in a function that returns a value.
    template <class T>
    void create(rt::FileRef<T>& f) {
        ASSERT_EQ(f.open(rt::FileBase::kReadWriteDenyNone, true), 0) << f.label() << ": " << rt::errorText();
    }
    // The values of one field read in the order of a key, until 33.
    template <class T, class V>
    std::vector<V> inOrder(rt::FileRef<T>& f, std::string_view key, V (*value)(const T&)) {
        // The value comes through a plain function pointer so that V can be deduced; this is why
        // the lambdas passed in carry a unary plus.
        std::vector<V> out;
        EXPECT_EQ(f.setOrder(key), 0);
        while (f.next() == 0) out.push_back(value(*f));
        // Reading must stop at the end of the file and not at some other error, which would
        // otherwise pass for a short list.
        EXPECT_EQ(rt::errorCode(), rt::err::RecordNotAvailable);
        return out;
    }
};

TEST_F(RecordFilesTest, EveryFileIsCreatedAndOpensUnderTheSameDeclaration) {
    // The report files have no fixed names, so the test has to name them before they can be
    // created.
    Tmp_NData_File = path("00000001.tmp");
    Tmp_T_File = path("00000002.tmp");
    Tmp_S_File = path("00000003.tmp");
    for (const DataFile& d : dataFiles()) {
        ASSERT_EQ(d.file->open(rt::FileBase::kReadWriteDenyNone, true), 0) << d.file->label() << ": " << rt::errorText();
        d.file->close();
        // The second open does not create, so the file just written must match its own
        // declaration.
        EXPECT_EQ(d.file->open(), 0) << d.file->label();
        d.file->close();
    }
}

TEST_F(RecordFilesTest, OnlyTheProtectedFilesRefuseAnotherPassword) {
    Tmp_NData_File = path("00000001.tmp");
    Tmp_T_File = path("00000002.tmp");
    Tmp_S_File = path("00000003.tmp");
    for (const DataFile& d : dataFiles()) {
        ASSERT_EQ(d.file->open(rt::FileBase::kReadWriteDenyNone, true), 0) << d.file->label();
        d.file->close();
    }
    // The declarations hold the address of DBPassword, not its text, so the new value applies to
    // the opens that follow.
    DBPassword = "other";
    std::vector<std::string> open;
    for (const DataFile& d : dataFiles()) {
        const int rc = d.file->open();
        if (rc == 0) open.push_back(d.file->label());
        else EXPECT_EQ(rc, rt::err::AccessDenied) << d.file->label();
        d.file->close();
    }
    // The labels stand in the order of dataFiles(). TTV is not among them: its data is not
    // enciphered, yet the password still guards it.
    EXPECT_EQ(open, (std::vector<std::string>{"SEL", "HS", "STP", "TempT", "_NData", "_T", "_S", "L_UPG"}));
}

Long goodsId(const Goods& g) { return g.ID; }

// Four goods are added through STV and listed by three keys, then a fifth goes in through the
// alias ASTV.
TEST_F(RecordFilesTest, GoodsTypesOrderAsTextAndBlankTypesAreLeftOut) {
    create(STV);
    const struct {
        Long id;
        const char* type;
        const char* name;
    } rows[] = {{1, "9", "b"}, {2, "12", "B"}, {3, "", "a"}, {4, "100", "A"}};
    for (const auto& r : rows) {
        STV.clear();
        STV->ID = r.id, STV->ID_TTV = r.type, STV->Name = r.name;
        ASSERT_EQ(STV.add(), 0);
    }
    // Types compare as text, so "100" comes before "12" and "12" before "9", which gives 4, 2, 1;
    // as numbers the order would be reversed. Row 3 has a blank type and is missing.
    EXPECT_EQ(inOrder(STV, "BY_TTV", goodsId), (std::vector<Long>{4, 2, 1}));
    EXPECT_EQ(inOrder(STV, "BY_ID", goodsId), (std::vector<Long>{1, 2, 3, 4}));
    // case-sensitive: "a" and "A" sort apart
    EXPECT_EQ(inOrder(STV, "BY_NAME", goodsId), (std::vector<Long>{3, 4, 1, 2}));
    // the alias writes the same file and reads it with its own buffer
    ASTV.open();
    ASTV.clear();
    ASTV->ID = 5;
    ASSERT_EQ(ASTV.add(), 0);
    // Four records came through STV and one through ASTV, and either reference counts them all.
    EXPECT_EQ(STV.records(), 5);
    // Row 2 was the last one read in the BY_NAME listing, and neither the end of the file nor the
    // add through ASTV has changed the buffer of STV.
    EXPECT_EQ(STV->ID, 2);
}

// Each refused add must give the duplicate-key error, and where the text is checked it must end
// with the file label and the key at fault. The cases cover keys that count case, keys that ignore
// it, blank values and a key of two parts.
TEST_F(RecordFilesTest, UniqueKeysRefuseDuplicatesNamingTheKey) {
    create(CLI), create(HS), create(SEL), create(USR_);
    auto client = [](Long id, std::string_view name) {
        CLI.clear();
        CLI->ID = id, CLI->Name = name;
        return CLI.add();
    };
    ASSERT_EQ(client(100, "Альфа"_cp), 0);
    EXPECT_EQ(client(200, "АЛЬФА"_cp), 0);  // differs only in case: allowed
    EXPECT_EQ(client(300, "альфа"_cp), 0);
    // The ID 400 is new, so the name alone can cause the refusal.
    EXPECT_EQ(client(400, "Альфа   "_cp), rt::err::DuplicateKey);  // trailing blanks do not count
    EXPECT_TRUE(rt::errorText().ends_with("CLI:BY_NAME")) << rt::errorText();
    // Here it is the other way round: the name is new and the ID 100 is taken.
    EXPECT_EQ(client(100, "Бета"_cp), rt::err::DuplicateKey);
    EXPECT_TRUE(rt::errorText().ends_with("CLI:BY_ID")) << rt::errorText();
    EXPECT_EQ(client(0, ""), 0);  // blank values are in no optional key
    EXPECT_EQ(client(0, ""), 0);
    // Three named clients and two blank ones were stored; the two refused adds left no record
    // behind.
    EXPECT_EQ(CLI.records(), 5);

    HS.clear();
    HS->ID = 10, HS->NAME = "Летние"_cp;
    ASSERT_EQ(HS.add(), 0);
    // The ID changes too, so that BY_ID cannot be the key that refuses the record.
    HS->ID = 11, HS->NAME = "ЛЕТНИЕ"_cp;  // the selection names ignore case
    EXPECT_EQ(HS.add(), rt::err::DuplicateKey);
    EXPECT_TRUE(rt::errorText().ends_with("HS:BY_NAME")) << rt::errorText();

    SEL.clear();
    SEL->ID_HS = 10, SEL->ID = 7;
    ASSERT_EQ(SEL.add(), 0);
    // The buffer keeps ID 7 from the add before, so only the selection differs: (7, 10) is stored,
    // (7, 11) is accepted and a second (7, 10) is refused.
    SEL->ID_HS = 11;
    EXPECT_EQ(SEL.add(), 0);  // the same goods in another selection
    SEL->ID_HS = 10;
    EXPECT_EQ(SEL.add(), rt::err::DuplicateKey);
    EXPECT_TRUE(rt::errorText().ends_with("SEL:BY_ID")) << rt::errorText();

    USR_.clear();
    USR_->FAMILY = "Иванов И.И."_cp;
    ASSERT_EQ(USR_.add(), 0);
    USR_->FAMILY = "ИВАНОВ И.И."_cp;
    EXPECT_EQ(USR_.add(), rt::err::DuplicateKey);
}

// Covers which records a key lists and in what order: blank values in keys that are not optional,
// falling dates, and optional keys of several parts.
TEST_F(RecordFilesTest, KeysThatListBlankValuesAndDescendingDates) {
    create(MEM), create(MN), create(HN), create(RES), create(KAS);
    for (Long date : {5, 0, 3}) {
        MEM.clear();
        MEM->DATE = date;
        ASSERT_EQ(MEM.add(), 0);
    }
    EXPECT_EQ(inOrder(MEM, "BY_DATE", +[](const Note& n) { return n.DATE; }), (std::vector<Long>{0, 3, 5}));

    for (const char* name : {"Петров", "", "Сидоров"}) {
        MN.clear();
        MN->NAME = name;
        ASSERT_EQ(MN.add(), 0);
    }
    // Three names went in, one of them blank, and three come out.
    EXPECT_EQ(inOrder(MN, "BY_NAME", +[](const Manager& m) { return m.NAME.clip(); }).size(), 3u);

    // {ID, Date, Time, From, No}
    const Long headers[][5] = {{1, 100, 50, 3, 7}, {2, 101, 10, 3, 8}, {3, 100, 70, 300, 9}, {4, 101, 20, 3, 9}, {5, 0, 0, 3, 1}};
    for (auto& h : headers) {
        HN.clear();
        HN->ID = h[0], HN->Date = h[1], HN->Time = h[2], HN->From = h[3], HN->No = h[4];
        ASSERT_EQ(HN.add(), 0);
    }
    auto hnId = +[](const WaybillHeader& h) { return h.ID; };
    // Day 101 comes before day 100, and within a day the later time comes first. Header 5 has both
    // Date and Time 0, so the optional key leaves it out.
    EXPECT_EQ(inOrder(HN, "BY_DATE", hnId), (std::vector<Long>{4, 2, 3, 1}));
    // one party's waybills newest first, within a day by falling number
    HN.clear();
    // Date and No stay clear, yet the reading has to begin at the first waybill of party 3.
    HN->From = 3;
    ASSERT_EQ(HN.setOrderAt("BY_FROM"), 0);
    std::vector<Long> party;
    while (HN.next() == 0 && HN->From == 3) party.push_back(HN->ID);
    // Headers 4 and 2 share day 101 and go by number, 9 before 8; then comes day 100. Header 5 has
    // no date but is listed last, since its party alone keeps it in the key. Header 3 belongs to
    // party 300 and ends the loop.
    EXPECT_EQ(party, (std::vector<Long>{4, 2, 1, 5}));

    // a reservation without date and time is only in the key by goods
    RES.clear();
    RES->ID_STV = 12;
    ASSERT_EQ(RES.add(), 0);
    auto resGoods = +[](const Reservation& r) { return r.ID_STV; };
    EXPECT_TRUE(inOrder(RES, "BY_DATE", resGoods).empty());
    EXPECT_EQ(inOrder(RES, "BY_STV", resGoods), (std::vector<Long>{12}));

    for (auto& k : {std::pair<Long, Long>{10, 100}, {11, 102}, {12, 101}}) {
        KAS.clear();
        KAS->ID = k.first, KAS->Date = k.second;
        ASSERT_EQ(KAS.add(), 0);
    }
    // The dates fall from 102 through 101 to 100, which puts the records in the order 11, 12, 10.
    EXPECT_EQ(inOrder(KAS, "BY_DATE_CREATE", +[](const CashOperation& c) { return c.ID; }), (std::vector<Long>{11, 12, 10}));
}

// Writes a record, clears the buffer and reads the record back by its ID, so that the values
// compared come from the file and not from what was left in memory.
TEST_F(RecordFilesTest, RecordsRoundTripWithArraysMemosAndBlobs) {
    create(CLI), create(BN), create(L_UPG);
    CLI.clear();
    CLI->ID = 100;
    CLI->Max[20] = rt::Decimal::parse("-12345678901.25").value();
    CLI->Current[1] = 7;
    CLI->Stop_OP[3] = 1;
    CLI->Memo = "примечание"_cp;
    ASSERT_EQ(CLI.add(), 0);
    CLI.clear();
    CLI->ID = 100;
    ASSERT_EQ(CLI.get("BY_ID"), 0);
    EXPECT_EQ(CLI->Max[20].value().toString(), "-12345678901.25");
    EXPECT_EQ(CLI->Current[1].toInt64(), 7);
    EXPECT_EQ(CLI->Stop_OP[3], 1);
    EXPECT_EQ(CLI->Memo, "примечание"_cp);

    BN.clear();
    BN->ID = 5;
    // The length is given because the first byte is zero: without it the string would end there
    // and be empty.
    BN->DND = std::string("\0\x01\xff", 3);
    ASSERT_EQ(BN.add(), 0);
    BN.clear();
    BN->ID = 5;
    ASSERT_EQ(BN.get("BY_ID"), 0);
    EXPECT_EQ(BN->DND.view(), std::string_view("\0\x01\xff", 3));

    L_UPG.clear();
    L_UPG->FILELABEL = "ASTV", L_UPG->FILENAME = ".\\Stv.tps", L_UPG->FILEVERSION = 4;
    ASSERT_EQ(L_UPG.add(), 0);
    L_UPG->FILELABEL = "astv";  // the version key ignores case
    EXPECT_EQ(L_UPG.add(), rt::err::DuplicateKey);
}

}  // namespace
}  // namespace core::testing
