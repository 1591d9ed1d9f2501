#pragma once
// What the property box's tests share: a report file with a Detail band of two frames, opened
// for the designer, over the test's own builder settings.

#include <string>
#include <string_view>

#include "designer/model/designer_test_util.h"
#include "designer/propertybox/property_box.h"
#include "platform/profile/profile.h"
#include "platform/window/window.h"
#include "reportengine/file/file_test_util.h"
#include "reportengine/file/report_document.h"
#include "reportengine/model/builder_settings.h"

namespace designer::propertybox::testing {

using namespace rt::literals;

// The Detail band's frames: "=Price" at (60, 51), 20 x 10, and "Итого" at (65, 54), 150 x 10.
class PricesReportTest : public reportengine::testing::ReportFileTest {
protected:
    void SetUp() override {
        namespace re = reportengine;
        ReportFileTest::SetUp();
        re::setBuilderSettingsFile(rt::toDosPath(path("report_builder.ini")));
        re::putBuilderSetting(re::kBuilderSection, "Metrics", "Yes");
        ReportFrame price = test::frame(10, 5, 20, 10), total = test::frame(15, 8, 150, 10);
        price.CONTENTS = "=Price", price.PICTURE = "@n9.2";
        total.CONTENTS = "Итого"_cp;
        Report r = test::report({test::band(re::BandType::PageHeader, 20, {test::frame(10, 5, 20, 10)}),
                                 test::band(re::BandType::Detail, 40, {price, total})});
        r.REPORTTYPE = "TVK:PriceList", r.REPORTNAME = "Prices";
        re::ReportDocument doc;
        doc.report = r;
        doc.SEARCHPATH = rt::toDosPath(dir.string());
        ASSERT_TRUE(re::SaveAs(doc, [&](const re::SaveDialog&) { return rpt("prices"); }, messages()));
        file = doc.FILENAME.clip();
        opened.FILENAME = file;
        opened.SEARCHPATH = doc.SEARCHPATH;
        ASSERT_EQ(re::readDocument(opened, messages(), 1), re::ReadStatus::Whole);
    }

    void TearDown() override {
        reportengine::setBuilderSettingsFile({});
        reportengine::MetricUnits = 1;
        ReportFileTest::TearDown();
    }

    // The box: the one open window without a caption, or null.
    static rt::Window* boxWindow() {
        for (rt::Window* w : rt::openWindows())
            if (w->kind() == rt::WindowKind::Dialog && w->caption().empty()) return w;
        return nullptr;
    }

    static std::string setting(std::string_view key) {
        return rt::getProfileString(reportengine::builderSettingsFile(), reportengine::kBuilderSection, key,
                                    "<missing>");
    }

    reportengine::ReportDocument opened;
    std::string file;
};

}  // namespace designer::propertybox::testing
