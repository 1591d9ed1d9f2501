/*
 * Checks the designer's options against a settings file, then the table of its texts in both
 * languages. The first test follows one file from its empty state through saving and reloading, so
 * its steps depend on their order.
 */
#include "designer/model/designer_settings.h"

#include <set>
#include <string>

#include "designer/model/designer_texts.h"
#include "reportengine/model/settings_test_util.h"

namespace designer {
namespace {

using namespace rt::literals;
using reportengine::testing::BuilderSettingsTest;
using DesignerSettingsTest = BuilderSettingsTest;

TEST_F(DesignerSettingsTest, AProfileWithoutTheSectionShowsBothAndWritesOnlyTheUnits) {
    reportengine::ReportLanguage = "English";
    const DesignerOptions o = loadDesignerOptions();
    EXPECT_TRUE(o.showPropertyBox);
    EXPECT_TRUE(o.showMask);
    // Loading fills in the defaults without storing them, while the units are written at once, as
    // the next check shows.
    EXPECT_EQ(get("ReportBuilder", "ShowPropertyBox"), "<missing>");
    EXPECT_EQ(get("ReportBuilder", "Metrics"), "No");
    EXPECT_EQ(reportengine::MetricUnits, 0);

    ASSERT_TRUE(saveDesignerOptions({.showPropertyBox = false, .showMask = true}));
    EXPECT_EQ(get("ReportBuilder", "ShowPropertyBox"), "0");
    EXPECT_EQ(get("ReportBuilder", "ShowMask"), "1");
    // Reads the stored 0 back, which shows that the default of true applies to a missing key
    // alone.
    EXPECT_FALSE(loadDesignerOptions().showPropertyBox);

    ASSERT_TRUE(saveMetricUnits(true));
    EXPECT_EQ(get("ReportBuilder", "Metrics"), "Yes");
    loadDesignerOptions();
    EXPECT_EQ(reportengine::MetricUnits, 1);
}

TEST(DesignerTextsTest, EveryCommandHasItsTextInBothLanguagesAndEveryKeyIsOnce) {
    std::set<std::string> keys;
    for (const DesignerTextEntry& e : designerTexts()) {
        // insert reports false for a pair already in the set; the same key may still occur in two
        // sections.
        EXPECT_TRUE(keys.insert(std::string(e.section) + "/" + std::string(e.key)).second) << e.key;
        EXPECT_FALSE(e.english.empty() || e.russian.empty()) << e.key;
    }
    for (int c = 1; c <= 38; ++c) EXPECT_FALSE(controlText(c).empty()) << c;
    for (int c : {40, 41, 42, 43, 44, 45, 46, 47, 72, 73}) EXPECT_FALSE(controlText(c).empty()) << c;
    // Number 39 is the gap between the two ranges and must give an empty text.
    EXPECT_TRUE(controlText(39).empty());
    reportengine::ReportLanguage = "Russian";
    EXPECT_EQ(controlText(15), "Группа сортировки"_cp);
    EXPECT_EQ(controlText(31), "Окошко \"Свойства\""_cp);
    // Also puts the global language back for the tests that run later.
    reportengine::ReportLanguage = "English";
    EXPECT_EQ(controlText(31), "&Property Box");
}

}  // namespace
}  // namespace designer
