/*
 * Drives Save, Save As and reading on real files in a temporary folder, with a dialog that returns
 * a fixed name and callbacks that record what the user would be told. Most checks compare the file
 * read back with a report in memory, together with the name, the flags and the number of times the
 * user was asked. The cases cover success, refusal, a write that fails midway and two documents
 * open on one file.
 */
#include "reportengine/file/report_document.h"

#include <fstream>

#include "reportengine/file/file_test_util.h"
#include "reportengine/model/builder_texts.h"

namespace reportengine::testing {
namespace {

namespace fs = std::filesystem;

class ReportDocumentTest : public ReportFileTest {
protected:
    void TearDown() override {
        ReportLanguage = "English";
        ReportFileTest::TearDown();
    }
    // FILENAME stays blank and the Reports folder is not made yet. The modified flag starts true,
    // so a test can see whether a save cleared it.
    ReportDocument document() {
        ReportDocument doc;
        doc.report = sampleReport();
        doc.SEARCHPATH = rt::toDosPath((dir / "Reports").string());
        doc.MODIFIEDFLAG = true;
        return doc;
    }
    // A dialog that answers with the name and remembers what it was shown.
    ChooseSaveName answer(std::optional<std::string> name) {
        // Holds its own copy of the name and a pointer to the fixture. Each call adds to shown, so
        // its size tells how often the dialog was opened.
        return [this, name](const SaveDialog& d) {
            shown.push_back(d);
            return name;
        };
    }
    std::vector<SaveDialog> shown;
};

TEST_F(ReportDocumentTest, SaveAsWritesTheChosenFileInTheReportFolderWithoutChangingTheCurrentDirectory) {
    // Set before the save, because the dialog's title and file types are looked up when SaveAs
    // runs.
    ReportLanguage = "Russian";
    ReportDocument doc = document();
    const fs::path cwd = fs::current_path();
    const std::string chosen = rt::toDosPath((dir / "Reports" / "sales").string());
    ASSERT_TRUE(SaveAs(doc, answer(chosen), messages()));
    EXPECT_EQ(fs::current_path(), cwd);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Сохранить файл отчета \"TVK:PrintNakl\" как..."_cp);
    EXPECT_EQ(shown[0].fileTypes, "Файлы отчетов (*.rpt)|*.rpt"_cp);
    EXPECT_EQ(shown[0].folder, doc.SEARCHPATH.clip());
    EXPECT_TRUE(fs::is_directory(dir / "Reports"));  // the report folder is made
    EXPECT_EQ(doc.FILENAME.clip(), chosen + ".rpt");
    EXPECT_FALSE(doc.MODIFIEDFLAG);
    // Reading the file back must give a report equal to a freshly built sample, so nothing may be
    // lost on the way out or in.
    EXPECT_EQ(readReportFile(doc.FILENAME.clipped(), messages(), 1).report, sampleReport());
}

TEST_F(ReportDocumentTest, SaveAsOverAnotherReportLeavesOnlyTheNewOne) {
    Report big = sampleReport();
    big.bands.insert(big.bands.end(), big.bands.begin(), big.bands.end());
    ASSERT_TRUE(writeReportFile(rpt("old.rpt"), big, messages(), true));
    ReportDocument doc = document();
    // Two bands are fewer than the file already holds, so rows left over from the old report would
    // show in the comparison.
    doc.report.bands.resize(2);
    // The extension in capitals is kept as it is, since case is ignored, and both spellings must
    // lead to the same file.
    ASSERT_TRUE(SaveAs(doc, answer(rpt("old.RPT")), messages()));
    EXPECT_EQ(readReportFile(rpt("old.rpt"), messages(), 1).report, doc.report);
}

TEST_F(ReportDocumentTest, ASaveAsThatFailsLeavesTheReportThatWasInTheFile) {
    ASSERT_TRUE(writeReportFile(rpt("old.rpt"), sampleReport(), messages(), true));
    // The trigger makes an insert into Variables fail, and the sample has variables to insert. The
    // old report can be whole again at the end only if the failed write took back its other
    // changes as well.
    rt::store::testing::runSql(path("old.rpt"),
                               "CREATE TRIGGER refuse BEFORE INSERT ON Variables BEGIN SELECT RAISE(ABORT, 'no'); END");
    ReportDocument doc = document();
    doc.FILENAME = rpt("kept.rpt");
    // Cut to one band, so a partly written new report could not pass for the old one.
    doc.report.bands.resize(1);
    EXPECT_FALSE(SaveAs(doc, answer(rpt("old.rpt")), messages()));
    EXPECT_EQ(doc.FILENAME.clip(), rpt("kept.rpt"));
    rt::store::testing::runSql(path("old.rpt"), "DROP TRIGGER refuse");
    EXPECT_EQ(readReportFile(rpt("old.rpt"), messages(), 1).report, sampleReport());
}

TEST_F(ReportDocumentTest, ACancelledOrRefusedSaveAsKeepsTheFileName) {
    const struct {
        const char* name;
        std::optional<std::string> chosen;
        bool notice;
    } cases[] = {
        {"cancelled", std::nullopt, false},
        {"blank name", std::string("   "), false},
        {"a name that would be cut", rt::toDosPath((dir / std::string(140, 'n')).string()), true},
    };
    for (const auto& c : cases) {
        ReportDocument doc = document();
        doc.FILENAME = rpt("kept.rpt");
        // The recorder lasts through all cases, so it is emptied for each; shown is not, and
        // back() picks the latest dialog.
        notices.clear();
        EXPECT_FALSE(SaveAs(doc, answer(c.chosen), messages())) << c.name;
        EXPECT_EQ(doc.FILENAME.clip(), rpt("kept.rpt")) << c.name;
        EXPECT_TRUE(doc.MODIFIEDFLAG) << c.name;
        EXPECT_EQ(notices.size(), c.notice ? 1u : 0u) << c.name;
        EXPECT_EQ(shown.back().fileName, rpt("kept.rpt")) << c.name;  // the dialog starts with the name
    }
    // SaveAs made the folder before it asked, and an iterator equal to the end iterator shows that
    // it is still empty.
    EXPECT_EQ(fs::directory_iterator(dir / "Reports"), fs::directory_iterator());
}

TEST_F(ReportDocumentTest, AReportFolderThatCannotBeMadeIsToldAndNothingIsAsked) {
    // A plain file stands where the parent folder would have to be, so the report folder cannot be
    // created below it.
    std::ofstream(dir / "plain") << "x";
    ReportDocument doc = document();
    // The trailing backslash is dropped before the folder is used, which is why the expected
    // message has none.
    doc.SEARCHPATH = rt::toDosPath((dir / "plain" / "Reports").string()) + "\\";
    EXPECT_FALSE(SaveAs(doc, answer(rpt("x.rpt")), messages()));
    EXPECT_TRUE(shown.empty());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "Invalid path " + rt::toDosPath((dir / "plain" / "Reports").string()));
}

TEST_F(ReportDocumentTest, SaveWritesOverItsFileAndAsksFirstOverAFileReadInPart) {
    ReportDocument doc = document();
    ASSERT_TRUE(Save(doc, answer(rpt("a.rpt")), messages()));  // no name yet: Save As
    EXPECT_EQ(doc.FILENAME.clip(), rpt("a.rpt"));
    doc.report.REPORTNAME = "Second";
    // The dialog would answer with a cancel here, so success shows that Save wrote straight to
    // FILENAME without asking for a name.
    ASSERT_TRUE(Save(doc, answer(std::nullopt), messages()));
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(readReportFile(rpt("a.rpt"), messages(), 1).report.REPORTNAME, "Second");

    // With its Properties rows gone the file reads only in part, while its 11 bands stay for the
    // counts below.
    rt::store::testing::runSql(path("a.rpt"), "DELETE FROM Properties");
    ASSERT_EQ(readDocument(doc, messages(), 1), ReadStatus::Partly);
    EXPECT_TRUE(doc.partlyRead);
    doc.report.bands.resize(2);
    confirmAnswer = false;
    EXPECT_FALSE(Save(doc, answer(std::nullopt), messages()));
    EXPECT_EQ(sqlNumber(path("a.rpt"), "SELECT count(*) FROM Bands"), 11);  // untouched
    confirmAnswer = true;
    EXPECT_TRUE(Save(doc, answer(std::nullopt), messages()));
    EXPECT_FALSE(doc.partlyRead);
    EXPECT_EQ(sqlNumber(path("a.rpt"), "SELECT count(*) FROM Bands"), 2);
    // One question for each Save. The partial read left a stamp that still matches the file, so
    // the question about a change elsewhere does not come on top.
    EXPECT_EQ(notices.size(), 2u);  // asked twice
}

TEST_F(ReportDocumentTest, SaveAsksBeforeWritingOverAReportSavedElsewhereMeanwhile) {
    ASSERT_TRUE(writeReportFile(rpt("shared.rpt"), sampleReport(), messages(), true));
    ReportDocument here, there;
    here.FILENAME = there.FILENAME = rpt("shared.rpt");
    // Both documents now hold a stamp of the same rows, as two stations with the same report open
    // would.
    ASSERT_EQ(readDocument(here, messages(), 1), ReadStatus::Whole);
    ASSERT_EQ(readDocument(there, messages(), 1), ReadStatus::Whole);
    here.report.REPORTNAME = "Here";
    ASSERT_TRUE(Save(here, answer(std::nullopt), messages()));
    here.report.REPORTNAME = "Here again";
    // Passes without a question because the first save renewed the stamp of here; with the stamp
    // from the read, the file would look changed.
    ASSERT_TRUE(Save(here, answer(std::nullopt), messages()));  // its own save is no change elsewhere
    EXPECT_TRUE(notices.empty());

    there.report.REPORTNAME = "There";
    confirmAnswer = false;
    // The stamp of there still describes the rows from before both saves, so the writer reports a
    // change, and the answer no leaves "Here again" in the file.
    EXPECT_FALSE(Save(there, answer(std::nullopt), messages()));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(readReportFile(rpt("shared.rpt"), messages(), 1).report.REPORTNAME, "Here again");
    confirmAnswer = true;
    // After a yes the write is repeated without a stamp, so it goes through although the file
    // differs.
    EXPECT_TRUE(Save(there, answer(std::nullopt), messages()));
    EXPECT_EQ(readReportFile(rpt("shared.rpt"), messages(), 1).report.REPORTNAME, "There");
    // The conflict is put as a question only; no numbered standard message is shown for it.
    EXPECT_TRUE(told.empty());
}

}  // namespace
}  // namespace reportengine::testing
