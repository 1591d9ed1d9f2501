/*
 * Checks the upgrade end to end on real files: a test writes a file in an earlier layout, runs
 * UpgradeDataFile directly or through OpenDataFile, and reads the result back with the current
 * layout. The fixture supplies the helpers for writing old files and for reading the version
 * table, and puts a headless window face in place that records progress windows. Message boxes
 * take their answers from a queue that is filled before the call that shows them. Probing, stored
 * versions, field conversions and failures that must leave the old file as it was are each
 * covered.
 */
#include "core/upgrade/upgrade_data_file.h"

#include <fstream>
#include <functional>

#include "core/data/data_test_util.h"
#include "core/data/open_data_file.h"
#include "core/data/records.h"
#include "core/upgrade/earlier_layouts.h"
#include "core/upgrade/upgrade_progress.h"
#include "platform/text/charcase.h"
#include "platform/window/headless_face.h"
#include "platform/window/window.h"

namespace core::testing {
namespace {

constexpr int kMode = rt::FileBase::kReadWriteDenyNone;

// The headless face, remembering the progress windows it was asked to show.
struct RecordingFace : rt::HeadlessFace {
    struct Shown {
        std::string from, to, path;
        int lastPercent = 0;
    };
    // Only windows with the progress bar are kept, so windows.size() tells how many conversions
    // got as far as showing progress.
    void openWindow(rt::Window& w) override {
        HeadlessFace::openWindow(w);
        if (w.find(UpgradeProgress::kBar))
            windows.push_back({w.text(UpgradeProgress::kFromVersion), w.text(UpgradeProgress::kToVersion),
                               w.text(UpgradeProgress::kPath)});
    }
    void controlChanged(rt::Window& w, const rt::Control& c, unsigned what) override {
        HeadlessFace::controlChanged(w, c, what);
        if (c.number == UpgradeProgress::kBar && !windows.empty()) windows.back().lastPercent = c.progress;
    }
    std::vector<Shown> windows;
};

class UpgradeTest : public DataTest {
protected:
    // The handler has to be installed for the tests that go through OpenDataFile. A failure that
    // the headless face reports becomes a test failure.
    void SetUp() override {
        DataTest::SetUp();
        installDataFileUpgrade();
        face.onFailure = [](const std::string& what) { ADD_FAILURE() << what; };
        rt::setWindowFace(&face);
    }
    // The face is a member of the fixture, so its pointer is withdrawn before the fixture is
    // destroyed.
    void TearDown() override {
        rt::setWindowFace(nullptr);
        DataTest::TearDown();
    }

    // A data file written by an earlier version of the program.
    template <class T>
    void writeOld(const rt::RecordDecl<T>& record, std::string* file, const std::vector<T>& rows) {
        // The declaration takes a pointer to the path variable, and the second argument of the
        // open below creates the missing file. ASSERT macros need a function that returns void,
        // hence no result.
        const rt::FileDecl<T> decl{.record = record, .path = file, .owner = true, .password = &DBPassword};
        rt::FileRef<T> old{decl, "OLD"};
        ASSERT_EQ(old.open(kMode, true), 0);
        for (const T& r : rows) {
            old.rec() = r;
            ASSERT_EQ(old.add(), 0);
        }
        old.close();
    }
    template <class T>
    Long oldRecords(const rt::RecordDecl<T>& record, std::string* file) {
        // Gives -1 when the file no longer opens in the old layout, so a matching count shows both
        // that the layout is untouched and that no record was lost.
        const rt::FileDecl<T> decl{.record = record, .path = file, .owner = true, .password = &DBPassword};
        rt::FileRef<T> old{decl, "OLD"};
        if (old.open(kMode) != 0) return -1;
        const Long n = old.records();
        old.close();
        return n;
    }

    struct VersionRow {
        std::string label, name;
        Long version;
        friend bool operator==(const VersionRow&, const VersionRow&) = default;
    };
    // A table that cannot be opened gives an empty list, the same as a table without rows.
    std::vector<VersionRow> versionTable() {
        std::vector<VersionRow> rows;
        if (L_UPG.open(kMode) != 0) return rows;
        L_UPG.setStoredOrder();
        while (L_UPG.next() == 0) rows.push_back({L_UPG->FILELABEL.clip(), L_UPG->FILENAME.clip(), L_UPG->FILEVERSION});
        L_UPG.close();
        return rows;
    }
    void storeVersion(const std::string& label, Long version) {
        ASSERT_EQ(L_UPG.open(kMode, true), 0);
        L_UPG.clear();
        L_UPG->FILELABEL = label;
        L_UPG->FILENAME = "?????";
        L_UPG->FILEVERSION = version;
        ASSERT_EQ(L_UPG.add(), 0);
        L_UPG.close();
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir / name); }

    // Reads the converted goods into a map by identifier.
    std::map<Long, Goods> goods() {
        // Opens with the current layout, so an unconverted file fails here; records with equal
        // identifiers would collapse into one entry.
        std::map<Long, Goods> all;
        EXPECT_EQ(STV.open(kMode), 0);
        STV.setOrder("BY_ID");
        while (STV.next() == 0) all[STV->ID] = STV.rec();
        STV.close();
        return all;
    }

    RecordingFace face;
};

// Fills fields whose conversion the tests check. ID_TTV is the remainder by 7, so 12 gives "5";
// Ost[9] is the last of nine, as the array counts from 1.
template <class G>
G oldGoods(Long id, std::string_view name, std::string_view maker) {
    G g{};
    g.ID = id;
    g.ID_TTV = std::to_string(id % 7);
    g.Name = name;
    g.Pro = maker;
    g.Ost[9] = rt::Decimal(id);
    g.NNSert = "AB-12";
    return g;
}

TEST_F(UpgradeTest, GoodsFromEachEarlierVersionAreFoundByProbingAndConverted) {
    struct Case {
        int version;
        std::function<void()> write;
        std::string country, noGtd;  // expected, clipped
    };
    // Fills the old field to its end, so a cut or a shift in the widened one would show: 20
    // characters, then 20 spaces.
    const std::string maker("ООО Металлоизделия 1"_cp);  // exactly 20 characters
    const Case cases[] = {
        {1,
         [&] {
             writeOld(goodsV1Record, &Stv_file,
                        {oldGoods<GoodsV1>(12, "Гвозди"_cp, maker), oldGoods<GoodsV1>(9, "Шурупы"_cp, "ОАО"_cp)});
         },
         "", ""},
        {2,
         [&] {
             auto a = oldGoods<GoodsV2>(12, "Гвозди"_cp, maker), b = oldGoods<GoodsV2>(9, "Шурупы"_cp, "ОАО"_cp);
             a.Country = b.Country = "Россия"_cp;
             a.NoGTD = b.NoGTD = "10130010/123456/0001";  // 20 characters
             writeOld(goodsV2Record, &Stv_file, {a, b});
         },
         std::string("Россия"_cp), "10130010/123456/0001"},
        {3,
         [&] {
             auto a = oldGoods<GoodsV3>(12, "Гвозди"_cp, maker), b = oldGoods<GoodsV3>(9, "Шурупы"_cp, "ОАО"_cp);
             a.Country = b.Country = "Китай"_cp;
             a.NoGTD = b.NoGTD = "10130010/123456/0001/2/3";
             writeOld(goodsV3Record, &Stv_file, {a, b});
         },
         std::string("Китай"_cp), "10130010/123456/0001/2/3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        std::filesystem::remove(Stv_file);
        // The version table goes too, so that the version must come from probing layouts 1 to 3.
        // Otherwise the second case would find the stored 4 and return unconverted.
        std::filesystem::remove(path("File.upg"));
        face.windows.clear();
        c.write();

        UpgradeDataFile(STV, 0, Stv_file);

        const auto all = goods();
        ASSERT_EQ(all.size(), 2u);
        const Goods& g = all.at(12);
        EXPECT_EQ(g.Name.clip(), "Гвозди"_cp);
        EXPECT_EQ(g.Pro.view(), maker + std::string(20, ' '));  // widened with spaces
        EXPECT_EQ(g.ID_TTV.clip(), "5");
        EXPECT_EQ(g.Ost[9].value(), rt::Decimal(12));
        EXPECT_EQ(g.NNSert.clip(), "AB-12");
        EXPECT_EQ(g.Country.clip(), c.country);
        EXPECT_EQ(g.NoGTD.clip(), c.noGtd);
        // One row under the file's label and the general name, although a path was passed: the
        // table entry takes precedence over the argument.
        EXPECT_EQ(versionTable(), (std::vector<VersionRow>{{"ASTV", "?????", 4}}));
        ASSERT_EQ(face.windows.size(), 1u);
        EXPECT_EQ(face.windows[0].from, std::to_string(c.version));
        EXPECT_EQ(face.windows[0].to, "4");
        EXPECT_EQ(face.windows[0].path, rt::lower(Stv_file));
        EXPECT_EQ(face.windows[0].lastPercent, 100);
    }
    // The converted file keeps the exact name it had; nothing is left beside it.
    EXPECT_TRUE(exists("Stv.tps"));
    // Needs a file system that tells upper from lower case, since only there are the two names
    // different files.
    EXPECT_FALSE(exists("STV.TPS"));
    EXPECT_FALSE(exists("FileUpg.$$$"));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(face.shownMessages.empty());
}

TEST_F(UpgradeTest, ASecondStartAndANormalFileCostNothing) {
    writeOld(goodsV2Record, &Stv_file, {oldGoods<GoodsV2>(1, "А"_cp, "Б"_cp)});
    UpgradeDataFile(STV, 0, Stv_file);
    ASSERT_EQ(face.windows.size(), 1u);

    // The file now opens with its current layout, so the call returns before taking a turn or
    // reading the version table.
    UpgradeDataFile(STV, 0, Stv_file);  // second start
    ASSERT_EQ(CLI.create(), 0);
    UpgradeDataFile(CLI, 0, Cli_file);  // a file in the current layout
    EXPECT_EQ(face.windows.size(), 1u);
    EXPECT_EQ(versionTable().size(), 1u);
    EXPECT_FALSE(exists("FileUpg.$$$"));
    EXPECT_EQ(goods().size(), 1u);
}

// The early return comes before the version table is opened, so File.upg does not come into being.
TEST_F(UpgradeTest, NormalFileWritesNoVersionTable) {
    ASSERT_EQ(STV.create(), 0);
    UpgradeDataFile(STV, 0, Stv_file);
    EXPECT_FALSE(STV.isOpen());
    EXPECT_FALSE(exists("File.upg"));
    EXPECT_FALSE(exists("FileUpg.$$$"));
    EXPECT_TRUE(face.windows.empty());
}

TEST_F(UpgradeTest, StoredVersionIsTrustedOverProbing) {
    writeOld(goodsV2Record, &Stv_file, {oldGoods<GoodsV2>(1, "А"_cp, "Б"_cp)});
    storeVersion("ASTV", 4);  // says current: the file is left alone
    UpgradeDataFile(STV, 0, Stv_file);
    EXPECT_TRUE(face.windows.empty());
    EXPECT_EQ(oldRecords(goodsV2Record, &Stv_file), 1);

    // Cleared first because storeVersion adds a record and would meet the one for the same label
    // and name.
    std::filesystem::remove(path("File.upg"));
    storeVersion("ASTV", 2);
    UpgradeDataFile(STV, 0, Stv_file);
    EXPECT_EQ(goods().size(), 1u);
    EXPECT_EQ(versionTable(), (std::vector<VersionRow>{{"ASTV", "?????", 4}}));
}

// The stored 3 is taken without a probe, so the version-3 layout meets a version-2 file and its
// open fails. The message ends the thread by an exception, and the old file stays readable with
// its record.
TEST_F(UpgradeTest, WrongStoredVersionEndsInTheLayoutMessage) {
    writeOld(goodsV2Record, &Stv_file, {oldGoods<GoodsV2>(1, "А"_cp, "Б"_cp)});
    storeVersion("ASTV", 3);
    EXPECT_THROW(UpgradeDataFile(STV, 0, Stv_file), rt::ThreadCancelled);
    EXPECT_EQ(messages, (std::vector<Message>{{1, "STV"}}));
    EXPECT_EQ(oldRecords(goodsV2Record, &Stv_file), 1);
    EXPECT_FALSE(exists("FileUpg.$$$"));
}

TEST_F(UpgradeTest, WaybillLineQuantityTextBecomesANumber) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // The second text loses its spaces and has the comma read as a point, 7,25 becoming 7.250; an
    // empty one counts as 0.
    const Case cases[] = {{"12.5", "12.500"}, {"  7,25 ", "7.250"}, {"", "0.000"}, {"-3", "-3.000"}};
    std::vector<WaybillLineV1> rows;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        WaybillLineV1 r{};
        r.ID = static_cast<Long>(i + 1);
        r.ID_HN = 7;
        r.ID_Tov = 100 + r.ID;
        r.Kol = rt::Decimal(5);
        r.OST = cases[i].text;
        r.Price = rt::Decimal(3);
        rows.push_back(r);
    }
    writeOld(waybillLineV1Record, &NData_file, rows);

    OpenDataFile(NData);  // the open fails with 47 and calls the upgrade (flag on, no path)
    ASSERT_TRUE(NData.isOpen());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        NData->ID = static_cast<Long>(i + 1);
        ASSERT_EQ(NData.get("BY_ID"), 0);
        EXPECT_EQ(NData->OST.value().toString(), cases[i].expected) << cases[i].text;
        EXPECT_EQ(NData->ID_Tov, 101 + static_cast<Long>(i));
        EXPECT_EQ(NData->Kol.value(), rt::Decimal(5));
    }
    NData.close();
    EXPECT_EQ(versionTable(), (std::vector<VersionRow>{{"NDATA", "?????", 2}}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(UpgradeTest, RecordThatCannotBeCopiedKeepsTheOldFile) {
    // DECIMAL(9,3) has six digits before the point, so 999999.999 is its limit and the seven
    // digits of 1234567 do not fit.
    const std::string bad[] = {"двенадцать", "1234567"};  // not a number; too large for DECIMAL(9,3)
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        std::filesystem::remove(NData_file);
        face.shownMessages.clear();
        // The good record comes first, so the copy has already begun when record 2 fails and the
        // target has to be discarded.
        WaybillLineV1 good{}, wrong{};
        good.ID = 1;
        good.OST = "1";
        wrong.ID = 2;
        wrong.OST = std::string(rt::fromUtf8(text));
        writeOld(waybillLineV1Record, &NData_file, {good, wrong});

        face.answers.push_back({rt::Button::Ok, {}});
        UpgradeDataFile(NData, 0, NData_file);

        ASSERT_EQ(face.shownMessages.size(), 1u);
        EXPECT_EQ(face.shownMessages[0].caption, "ОШИБКА"_cp);
        EXPECT_NE(face.shownMessages[0].text.find("запись 2, поле OST"_cp), std::string::npos);
        EXPECT_EQ(oldRecords(waybillLineV1Record, &NData_file), 2);
        EXPECT_FALSE(exists("FileUpg.$$$"));
        EXPECT_TRUE(versionTable().empty());
    }
}

// In the old layout the text is a memo beside the record, in the current one a field of it; clip()
// drops the padding.
TEST_F(UpgradeTest, WaybillHeaderMemoGoesIntoTheRecord) {
    WaybillHeaderV1 h{};
    h.ID = 10;
    h.No = 77;
    h.From = 300;
    h.To_ = 1;
    h.Total = rt::Decimal(1500);
    h.Dop_Data = "Доставка до склада"_cp;
    writeOld(waybillHeaderV1Record, &HN_file, {h});

    UpgradeDataFile(HN, 0, HN_file);  // current version 2: converted from 1 without probing

    ASSERT_EQ(HN.open(kMode), 0);
    HN->ID = 10;
    ASSERT_EQ(HN.get("BY_ID"), 0);
    EXPECT_EQ(HN->No, 77);
    EXPECT_EQ(HN->From, 300);
    EXPECT_EQ(HN->Total.value(), rt::Decimal(1500));
    EXPECT_EQ(HN->Dop_Data.clip(), "Доставка до склада"_cp);
    HN.close();
    EXPECT_EQ(versionTable(), (std::vector<VersionRow>{{"AHN", "?????", 2}}));
}

TEST_F(UpgradeTest, ArchiveKeepsItsLinesAndGetsItsHeaderCopy) {
    ArchivedWaybillV1 b{};
    b.DATEA = 80000;
    b.NND = 2;
    b.ID = 15;
    b.NO = 3;
    b.FROM = 2;
    b.TO_ = 400;
    b.TOTAL = rt::Decimal(99);
    b.ARCHIVE = 1;
    b.PAY_TYPE = 4;
    b.DND = std::string(100, 'x');
    b.DOP_DATA = "примечание"_cp;
    writeOld(archivedWaybillV1Record, &BN_File, {b});

    UpgradeDataFile(BN, 0, BN_File);

    ASSERT_EQ(BN.open(kMode), 0);
    BN->ID = 15;
    ASSERT_EQ(BN.get("BY_ID"), 0);
    EXPECT_EQ(BN->NND, 2);
    EXPECT_EQ(BN->TO_, 400);
    EXPECT_EQ(BN->TOTAL.value(), rt::Decimal(99));
    EXPECT_EQ(BN->DND.view(), std::string(100, 'x'));
    const std::string blob(BN->HN_DATA.view());
    BN.close();
    // The copy is one space, the header image from offset 1, and spaces up to 1204 bytes; the last
    // check covers that tail.
    ASSERT_EQ(blob.size(), 1204u);
    EXPECT_EQ(blob[0], ' ');
    WaybillHeader h{};
    ASSERT_TRUE(waybillHeaderRecord.fromImage(&h, std::string_view(blob).substr(1, waybillHeaderRecord.imageSize())));
    EXPECT_EQ(h.ID, 15);
    EXPECT_EQ(h.To_, 400);
    EXPECT_EQ(h.Pay_Type, 4);
    EXPECT_EQ(h.Dop_Data.clip(), "примечание"_cp);
    EXPECT_EQ(blob.find_first_not_of(' ', 1 + waybillHeaderRecord.imageSize()), std::string::npos);
}

// Writes a layout that no conversion knows, so nothing matches; the upgrade shows its message and
// returns, and the open then fails and ends the thread.
TEST_F(UpgradeTest, UndeterminableVersionIsReportedAndTheOpenThenFails) {
    struct OldClient {
        Long ID;
        rt::String<40> Name;
    };
    const rt::RecordDecl<OldClient> oldClient{"CLI", {rt::field("ID", &OldClient::ID), rt::field("Name", &OldClient::Name)}};
    writeOld(oldClient, &Cli_file, {OldClient{101, "Иванов"_cp}});

    face.answers.push_back({rt::Button::Ok, {}});
    EXPECT_THROW(OpenDataFile(CLI), rt::ThreadCancelled);

    ASSERT_EQ(face.shownMessages.size(), 1u);
    EXPECT_EQ(face.shownMessages[0].text, "Невозможно определить предыдущюю версию файла. ACLI"_cp);
    EXPECT_EQ(face.shownMessages[0].caption, "ОШИБКА"_cp);
    EXPECT_EQ(messages, (std::vector<Message>{{1, Cli_file}}));
    EXPECT_TRUE(versionTable().empty());  // nothing recorded for a conversion that did not happen
    EXPECT_EQ(oldRecords(oldClient, &Cli_file), 1);
}

// The leftover is plain text in the very place of the target. After the conversion its name is
// free again, as the target has been renamed over the old file.
TEST_F(UpgradeTest, LeftoverTemporaryFileDoesNotStopAConversion) {
    { std::ofstream(path("FileUpg.$$$")) << "half a copy"; }
    writeOld(goodsV1Record, &Stv_file, {oldGoods<GoodsV1>(5, "Клей"_cp, "ЗАО"_cp)});
    UpgradeDataFile(STV, 0, Stv_file);
    EXPECT_EQ(goods().size(), 1u);
    EXPECT_FALSE(exists("FileUpg.$$$"));
}

}  // namespace
}  // namespace core::testing
