/*
 * Tests reading and writing of report files against real files in the test directory. Most cases
 * write the sample report, change the file or the report, then check the status, the messages told
 * and the report read back. Damage is done from outside the tables' own code, with file
 * operations, SQL or a second connection, so the reader meets it as it would in use. The fixture
 * collects messages in told and notices and takes the answers to questions from answers, so a test
 * must reset these when an earlier step could have filled them.
 */
#include "reportengine/file/report_file.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/names/messages.h"
#include "reportengine/file/file_test_util.h"
#include "reportengine/file/report_records.h"

namespace reportengine::testing {
namespace {

namespace fs = std::filesystem;
namespace Msg = core::Msg;

// Binary mode keeps line ends as they are, so the text compares byte for byte with a dump; a file
// that cannot be opened reads as empty text.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Only the exact value 1 turns updating on; an unset variable or another value leaves the golden
// files alone.
bool updatingGolden() {
    const char* u = std::getenv("QUELT_UPDATE_GOLDEN");
    return u && std::string(u) == "1";
}

// A Bands table of another layout.
struct OtherBand {
    rt::Long BANDID;
    rt::String<10> NOTE;
};
// The record has no NOTE counterpart in the real Bands table and lacks most of its fields, which
// is what makes the layout wrong for BAN.
const rt::RecordDecl<OtherBand> otherBandRecord{"BAN", {rt::field("BANDID", &OtherBand::BANDID), rt::field("NOTE", &OtherBand::NOTE)}};
std::string otherBandPath;
// Holds the address of otherBandPath, so the path can be filled in later, once the test knows its
// file.
const rt::FileDecl<OtherBand> otherBandFile{.record = otherBandRecord, .path = &otherBandPath};
rt::FileRef<OtherBand> OTHER{otherBandFile, "BAN"};

class ReportFileRoundTrip : public ReportFileTest {};

TEST_F(ReportFileRoundTrip, AReportWrittenAndReadBackIsTheSameReport) {
    const Report r = sampleReport();
    ASSERT_TRUE(writeReportFile(rpt("sales.rpt"), r, messages(), true));
    const ReadOutcome back = readReportFile(rpt("sales.rpt"), messages(), 1);
    EXPECT_EQ(back.status, ReadStatus::Whole);
    // The dumps are compared before the reports because a difference in text shows which field is
    // wrong; the comparison of the reports then covers what the dump leaves out.
    EXPECT_EQ(dumpReport(back.report), dumpReport(r));
    EXPECT_EQ(back.report, r);
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(PRO.isOpen() || BAN.isOpen() || OBJ.isOpen() || VAR.isOpen());  // closed by the same call
}

TEST_F(ReportFileRoundTrip, SavingAgainReplacesEveryRowAndKeepsOnePropertiesRow) {
    Report r = sampleReport();
    ASSERT_TRUE(writeReportFile(rpt("sales.rpt"), r, messages(), true));
    // Fewer bands and variables than before, so rows left over from the first save would show up
    // in the report or in the counts.
    r.bands.resize(3);
    r.variables.resize(1);
    r.REPORTNAME = "Short";
    ASSERT_TRUE(writeReportFile(rpt("sales.rpt"), r, messages()));
    // The second identical save would fail on the unique keys or leave two properties rows if the
    // old rows were not removed first.
    ASSERT_TRUE(writeReportFile(rpt("sales.rpt"), r, messages()));
    EXPECT_EQ(readReportFile(rpt("sales.rpt"), messages(), 1).report, r);
    EXPECT_EQ(sqlNumber(path("sales.rpt"), "SELECT count(*) FROM Properties"), 1);
    // Four frames belong to the three bands kept; the frames of the dropped bands must be gone
    // from the table.
    EXPECT_EQ(sqlNumber(path("sales.rpt"), "SELECT count(*) FROM Objects"), 4);
}

TEST_F(ReportFileRoundTrip, GoldenReportFilesMadeByTheProgramReadAsTheirReports) {
    const struct {
        const char* name;
        Report report;
    } cases[] = {{"sample", sampleReport()}, {"new_inch", newReport(0)}};
    const fs::path data = QUELT_REPORTENGINE_TESTDATA;
    for (const auto& c : cases) {
        const fs::path file = data / (std::string(c.name) + ".rpt");
        const fs::path dump = data / (std::string(c.name) + ".txt");
        // In this mode both golden files are made anew and nothing is compared, so a separate run
        // without it is needed to test anything.
        if (updatingGolden()) {
            fs::remove(file);
            ASSERT_TRUE(writeReportFile(rt::toDosPath(file.string()), c.report, messages(), true)) << c.name;
            std::ofstream(dump, std::ios::binary) << dumpReport(c.report);
            continue;
        }
        // The test reads a copy, so the golden file itself is never opened.
        fs::copy_file(file, dir / file.filename());
        // Read with metric units 1 even for new_inch, which was made with 0: the stored properties
        // must win over the defaults of a new report.
        const ReadOutcome read = readReportFile(rpt(file.filename().string()), messages(), 1);
        EXPECT_EQ(read.status, ReadStatus::Whole) << c.name;
        EXPECT_EQ(dumpReport(read.report), readText(dump)) << c.name;
        EXPECT_EQ(read.report, c.report) << c.name;
    }
    EXPECT_TRUE(told.empty());
}

TEST_F(ReportFileRoundTrip, DamagedFilesAreToldAndReadAsFarAsTheyGo) {
    // Each case damages a freshly written sample of 11 bands. Moving band 4 under parent 40, which
    // does not exist, loses that band and its one frame, hence 10 bands and skipped {1, 1}. Moving
    // a frame to band 99 loses only the frame, hence 11 bands and {0, 1}. Without a properties row
    // the reading stops before the bands, hence 0.
    const struct {
        const char* name;
        std::function<void(const std::string& file)> damage;
        ReadStatus status;
        std::vector<long> told;
        std::size_t bands;
        SkippedRows skipped;
        std::vector<long> answers = {};
    } cases[] = {
        {"missing", [](const std::string& f) { fs::remove(f); }, ReadStatus::Failed, {Msg::CreateFailed}, 0, {}},
        {"not a report file", [](const std::string& f) { std::ofstream(f, std::ios::binary) << "[Report]\nName=x\n"; },
         ReadStatus::Failed, {Msg::OpenFailed}, 0, {}},
        {"truncated",
         [](const std::string& f) { fs::resize_file(f, fs::file_size(f) / 2); },
         ReadStatus::Failed, {Msg::OpenFailed}, 0, {}},
        {"bands of another layout",
         [](const std::string& f) {
             otherBandPath = f + "\\!Bands";
             ASSERT_EQ(OTHER.create(), 0);
         },
         ReadStatus::Failed, {Msg::WrongLayout}, 0, {}},
        {"keys of another collation, rebuilt",
         [](const std::string& f) { rt::store::testing::runSql(f, "UPDATE rt_tables SET keys = 'old' WHERE name = 'Objects'"); },
         ReadStatus::Whole, {Msg::BadKeyFile}, 11, {}, {rt::Button::Yes}},
        {"keys of another collation, not rebuilt",
         [](const std::string& f) { rt::store::testing::runSql(f, "UPDATE rt_tables SET keys = 'old' WHERE name = 'Objects'"); },
         ReadStatus::Failed, {Msg::BadKeyFile}, 0, {}, {rt::Button::No}},
        {"no properties row", [](const std::string& f) { rt::store::testing::runSql(f, "DELETE FROM Properties"); },
         ReadStatus::Partly, {Msg::LoadFailed}, 0, {}},
        {"a group header under a band out of range",
         [](const std::string& f) { rt::store::testing::runSql(f, "UPDATE Bands SET PARENTID = 40 WHERE BANDID = 4"); },
         ReadStatus::Whole, {}, 10, {1, 1}},
        {"a frame on a band out of range",
         [](const std::string& f) { rt::store::testing::runSql(f, "UPDATE Objects SET BANDID = 99 WHERE OBJECTID = 1"); },
         ReadStatus::Whole, {}, 11, {0, 1}},
    };
    for (const auto& c : cases) {
        const std::string file = path("damaged.rpt");
        fs::remove(file);
        ASSERT_TRUE(writeReportFile(rt::toDosPath(file), sampleReport(), messages(), true));
        c.damage(file);
        // Cleared after the write and the damage, so that only messages from the reading are
        // compared.
        told.clear();
        answers.assign(c.answers.begin(), c.answers.end());
        const ReadOutcome read = readReportFile(rt::toDosPath(file), messages(), 0);
        EXPECT_EQ(read.status, c.status) << c.name;
        EXPECT_EQ(told, c.told) << c.name;
        EXPECT_EQ(read.report.bands.size(), c.bands) << c.name;
        EXPECT_EQ(read.skipped, c.skipped) << c.name;
        if (read.status == ReadStatus::Failed) {
            // The expected report is made with the same metric units, 0, as the reading was given.
            EXPECT_EQ(read.report, newReport(0)) << c.name;
        }
        EXPECT_FALSE(PRO.isOpen() || BAN.isOpen() || OBJ.isOpen() || VAR.isOpen()) << c.name;
    }
}

TEST_F(ReportFileRoundTrip, AFileLockedByAnotherWriterIsToldAndKeepsItsReport) {
    const std::string file = path("sales.rpt");
    ASSERT_TRUE(writeReportFile(rpt("sales.rpt"), sampleReport(), messages(), true));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // An exclusive SQLite transaction on a second connection stands for the other writer; it is
    // held while both calls below run.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_EQ(readReportFile(rpt("sales.rpt"), messages(), 1).status, ReadStatus::Failed);
    Report changed = sampleReport();
    changed.bands.clear();
    EXPECT_FALSE(writeReportFile(rpt("sales.rpt"), changed, messages()));
    // Two open errors and no message about a transaction: the write stopped at opening and never
    // reached its transaction.
    EXPECT_EQ(told, (std::vector<long>{Msg::OpenFailed, Msg::OpenFailed}));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(readReportFile(rpt("sales.rpt"), messages(), 1).report, sampleReport());
}

TEST_F(ReportFileRoundTrip, AWriteThatFailsHalfwayLeavesTheReportThatWasThere) {
    const std::string file = path("sales.rpt");
    ASSERT_TRUE(writeReportFile(rpt("sales.rpt"), sampleReport(), messages(), true));
    // Variables are the last rows written, so by the time the trigger refuses one, the properties,
    // bands and frames have already been replaced inside the transaction. Only a rollback can
    // bring them back.
    rt::store::testing::runSql(file, "CREATE TRIGGER refuse BEFORE INSERT ON Variables BEGIN SELECT RAISE(ABORT, 'no'); END");
    Report changed = sampleReport();
    changed.REPORTNAME = "Changed";
    changed.bands.pop_back();
    EXPECT_FALSE(writeReportFile(rpt("sales.rpt"), changed, messages()));
    EXPECT_EQ(told, (std::vector<long>{Msg::TransactionFailed}));
    // The trigger fires only on inserts and would not hinder the reading; it is dropped to leave
    // the file as it was.
    rt::store::testing::runSql(file, "DROP TRIGGER refuse");
    EXPECT_EQ(readReportFile(rpt("sales.rpt"), messages(), 1).report, sampleReport());
}

TEST_F(ReportFileRoundTrip, AReportWithFramesPastItsBandLimitIsNotWritten) {
    Report r;
    for (int i = 0; i < 256; ++i) r.bands.push_back(band(BandType::Detail, 5));
    // Index 255 is the 256th band, the first one whose frames cannot be kept; the other 255 bands
    // have none, so this single frame causes the refusal.
    r.bands[255].frames = {textFrame(0, "lost")};
    EXPECT_FALSE(writeReportFile(rpt("big.rpt"), r, messages(), true));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("255"), std::string::npos);
    // Even with asNew no file appears, because the check comes before the tables are opened.
    EXPECT_FALSE(fs::exists(path("big.rpt")));
}

}  // namespace
}  // namespace reportengine::testing
