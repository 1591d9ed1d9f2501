#pragma once
// The designer's window over a report saved in the test's own folder, as its tests drive it
// (for test programs only).

#include <string>

#include "designer/model/designer_test_util.h"
#include "designer/window/designer_window.h"
#include "platform/thread/scheduler.h"
#include "platform/window/test_ui.h"
#include "reportengine/file/file_test_util.h"
#include "reportengine/model/builder_settings.h"

namespace designer::test {

class DesignerWindowFixture : public reportengine::testing::ReportFileTest {
protected:
    // The builder's settings in the test's folder, with metric units.
    void SetUp() override {
        ReportFileTest::SetUp();
        reportengine::setBuilderSettingsFile(rt::toDosPath(path("report_builder.ini")));
        reportengine::putBuilderSetting(reportengine::kBuilderSection, "Metrics", "Yes");
    }

    void TearDown() override {
        reportengine::setBuilderSettingsFile({});
        reportengine::MetricUnits = 1;
        ReportFileTest::TearDown();
    }

    // The report most tests start from: a page header with a frame at (60, 23) on the surface,
    // a Detail band whose rectangle stands at (50, 46) with frames at (60, 51) and (65, 54).
    static reportengine::Report pricesReport() {
        using reportengine::BandType;
        reportengine::Report r = report({band(BandType::PageHeader, 20, {frame(10, 5, 20, 10)}),
                                         band(BandType::Detail, 40, {frame(10, 5, 20, 10), frame(15, 8, 20, 10)})});
        r.REPORTTYPE = "TVK:PriceList", r.REPORTNAME = "Prices";
        return r;
    }

    // The report saved as prices.rpt and read back into `opened`, as a manager hands it over.
    void saveAndOpen(const reportengine::Report& r) {
        reportengine::ReportDocument doc;
        doc.report = r;
        doc.SEARCHPATH = rt::toDosPath(dir.string());
        ASSERT_TRUE(reportengine::SaveAs(doc, [&](const reportengine::SaveDialog&) { return rpt("prices"); },
                                         messages()));
        file = doc.FILENAME.clip();
        opened.FILENAME = file;
        opened.SEARCHPATH = doc.SEARCHPATH;
        ASSERT_EQ(reportengine::readDocument(opened, messages(), 1), reportengine::ReadStatus::Whole);
    }

    rt::test::WindowDriver start() {
        rt::start([this] { runDesignerWindow(opened); });
        ui.settle();
        return ui.window(designerCaption(opened));
    }

    rt::test::Ui ui;
    reportengine::ReportDocument opened;
    std::string file;
};

}  // namespace designer::test
