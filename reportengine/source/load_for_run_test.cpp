/*
 * Runs loadReportForRun over a table of files and types on the report file fixture, checking the
 * result together with the bands left in the document: a type mismatch still leaves the 11 bands
 * that were read.
 */
#include "reportengine/source/load_for_run.h"

#include "reportengine/file/file_test_util.h"

namespace reportengine::testing {
namespace {

class LoadForRunTest : public ReportFileTest {};

TEST_F(LoadForRunTest, OnlyAWholeReportOfTheSourcesTypeGoesOn) {
    ASSERT_TRUE(writeReportFile(rpt("sales.rpt"), sampleReport(), messages(), true));
    ASSERT_TRUE(writeReportFile(rpt("empty.rpt"), sampleReport(), messages(), true));
    // The file exists but has lost its Properties rows, so the read is not Whole and ends as
    // NotRead with no bands, like the missing file.
    rt::store::testing::runSql(path("empty.rpt"), "DELETE FROM Properties");
    const struct {
        const char* name;
        std::string file;
        const char* type;
        LoadForRun result;
        std::size_t bands;
    } cases[] = {
        {"its own type", rpt("sales.rpt"), "TVK:PrintNakl", LoadForRun::Ready, 11},
        {"another type", rpt("sales.rpt"), "TVK:PrintKas", LoadForRun::OtherType, 11},
        {"missing", rpt("gone.rpt"), "TVK:PrintNakl", LoadForRun::NotRead, 0},
        {"read in part", rpt("empty.rpt"), "TVK:PrintNakl", LoadForRun::NotRead, 0},
        {"no file name: a new report", "", "TVK:PrintKas", LoadForRun::Ready, 0},
    };
    for (const auto& c : cases) {
        ReportDocument doc;
        doc.FILENAME = c.file;
        EXPECT_EQ(loadReportForRun(doc, c.type, messages(), 1), c.result) << c.name;
        EXPECT_EQ(doc.report.bands.size(), c.bands) << c.name;
        if (c.result == LoadForRun::Ready) {
            EXPECT_EQ(doc.report.REPORTTYPE, c.type) << c.name;
        }
    }
}

}  // namespace
}  // namespace reportengine::testing
