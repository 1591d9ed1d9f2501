/*
 * Exercises the settings file, the units setting, the printer scale and the stored default frame
 * against a real profile file. The put and get helpers reach the file directly, so a test can
 * prepare a value and see what the code under test wrote back. Many of the calls write defaults as
 * they read, which is why the table tests clear their keys before each case.
 */
#include "reportengine/model/builder_settings.h"

#include "reportengine/model/frame_defaults.h"
#include "reportengine/model/settings_test_util.h"
#include "reportengine/model/unit_scaling.h"

namespace reportengine::testing {
namespace {

TEST_F(BuilderSettingsTest, TheFileLivesInTheUsersConfigurationFolder) {
    // An empty name takes off any override, so that the environment decides the folder.
    setBuilderSettingsFile({});
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv may invalidate the text that getenv pointed to.
    const std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    // The checks are EXPECT, which go on after a failure, so the variable is put back at the end
    // in any case.
    EXPECT_EQ(rt::resolvePath(builderSettingsFile()), (dir / "config" / "quelt" / "report_builder.ini").string());
    EXPECT_EQ(GetProfileSetting(kBuilderSection, "Key", "7"), "7");  // the folder is made for the write
    EXPECT_TRUE(std::filesystem::exists(dir / "config" / "quelt" / "report_builder.ini"));
    if (old) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(BuilderSettingsTest, AMissingOrEmptySettingIsWrittenWithItsDefault) {
    EXPECT_EQ(GetProfileSetting(kBuilderSection, "WinwordPath", "WINWORD.EXE"), "WINWORD.EXE");
    EXPECT_EQ(get(kBuilderSection, "WinwordPath"), "WINWORD.EXE");
    // An empty value counts as missing and is replaced by the default, while the "y" below is
    // kept.
    put(kBuilderSection, "Empty", "");
    EXPECT_EQ(GetProfileSetting(kBuilderSection, "Empty", "x"), "x");
    put(kBuilderSection, "Kept", "y");
    EXPECT_EQ(GetProfileSetting(kBuilderSection, "Kept", "x"), "y");
}

TEST_F(BuilderSettingsTest, TheUnitsSettingDefaultsByTheLanguage) {
    const struct {
        const char* name;
        const char* stored;  // nullptr: missing
        const char* language;
        rt::Byte metric;
        const char* written;
    } cases[] = {
        {"yes in any case", "yEs", "English", 1, "yEs"},
        {"no", "NO", "Russian", 0, "NO"},
        {"missing, English texts", nullptr, "English", 0, "No"},
        {"missing, Russian texts", nullptr, "Russian", 1, "Yes"},
        {"unreadable", "metric", "Russian", 1, "Yes"},
    };
    for (const auto& c : cases) {
        // The load writes a value when it finds none, so what the previous case left must go
        // first.
        rt::removeProfileKey(file, kBuilderSection, "Metrics");
        if (c.stored) put(kBuilderSection, "Metrics", c.stored);
        ReportLanguage = c.language;
        // Neither of the two valid values, so a load that left the variable alone would fail the
        // check.
        MetricUnits = 7;
        LoadMetricsSetting();
        EXPECT_EQ(MetricUnits, c.metric) << c.name;
        EXPECT_EQ(get(kBuilderSection, "Metrics"), c.written) << c.name;
    }
}

// The factor is a fifth of the percentage, rounded to the nearest: 103 / 5 = 20.6 gives 21 and 102
// / 5 = 20.4 gives 20. Outside 50 to 250 it is 20, the factor of 100 percent. 306 is 50 modulo
// 256, so narrowing it to eight bits before the range check would give 10.
TEST_F(BuilderSettingsTest, PercentagesBecomeFactorsWithinTheirRange) {
    const struct {
        long percent;
        rt::Byte factor;
    } cases[] = {{100, 20}, {110, 22}, {103, 21}, {102, 20}, {50, 10}, {250, 50},
                 {49, 20},  {251, 20}, {0, 20},   {-10, 20}, {306, 20}};
    for (const auto& c : cases) EXPECT_EQ(factorOfPercent(c.percent), c.factor) << c.percent;
}

// Landscape swaps the two factors: 110 and 90 percent give {22, 18} upright and {18, 22} turned.
// In inch units a missing Y percentage counts as 110, hence 22; without a printer both factors are
// 20.
TEST_F(BuilderSettingsTest, PrinterScaleComesFromThePrintersPercentages) {
    const struct {
        const char* name;
        const char* printer;
        bool landscape;
        rt::Byte metric;
        const char* x;  // stored percentages; nullptr: missing
        const char* y;
        UnitFactors factors;
    } cases[] = {
        {"no printer", "", false, 0, nullptr, nullptr, {20, 20}},
        {"inch units, empty profile", "Laser", false, 0, nullptr, nullptr, {20, 22}},
        {"inch units, landscape", "Laser", true, 0, nullptr, nullptr, {22, 20}},
        {"metric units", "Laser", false, 1, nullptr, nullptr, {20, 20}},
        {"tuned", "Laser", false, 1, "110", "90", {22, 18}},
        {"tuned, landscape", "Laser", true, 1, "110", "90", {18, 22}},
        {"not a number", "Laser", false, 1, "wide", "100", {20, 20}},
    };
    for (const auto& c : cases) {
        // Defaults are stored under the printer's name, so without this the 110 written by an inch
        // case would be read by the metric case after it.
        rt::removeProfileSection(file, kBuilderSection);
        if (c.x) put(kBuilderSection, std::string(c.printer) + ":Xpercent", c.x);
        if (c.y) put(kBuilderSection, std::string(c.printer) + ":Ypercent", c.y);
        EXPECT_EQ(LoadPrinterScale(c.landscape, c.printer, c.metric), c.factors) << c.name;
    }
    // the defaults are written for the printer
    rt::removeProfileSection(file, kBuilderSection);
    LoadPrinterScale(false, "Laser", 0);
    EXPECT_EQ(get(kBuilderSection, "Laser:Xpercent"), "100");
    EXPECT_EQ(get(kBuilderSection, "Laser:Ypercent"), "110");
    const UnitFactors f{20, 22};
    EXPECT_EQ(f.DesignToReportX(10), 200);
    EXPECT_EQ(f.DesignToReportY(10), 220);
}

TEST_F(BuilderSettingsTest, TheDefaultFrameOfAnEmptyProfileFollowsTheUnits) {
    ReportFrame f;
    // The position is not among the stored settings, so loading must leave it alone.
    f.XPOSITION = 33;
    LoadDefaults(f, 1);
    ReportFrame metric;
    metric.XPOSITION = 33, metric.WIDTH = 50, metric.HEIGHT = 10;
    EXPECT_EQ(f, metric);
    LoadDefaults(f, 0);
    EXPECT_EQ(f.WIDTH, 48);
    EXPECT_EQ(f.HEIGHT, 9);
    EXPECT_EQ(get(kDefaultsSection, "Width"), "<missing>");  // missing keys are not written back
}

TEST_F(BuilderSettingsTest, TheDefaultFrameIsKeptBetweenRuns) {
    ReportFrame f;
    f.WIDTH = 77, f.HEIGHT = 12, f.FILLCOLOR = 0xFF00, f.BORDERCOLOR = 5, f.LEFTBORDER = 0, f.LINEWIDTH = "2";
    f.PICTURE = "@n10.2", f.CONTENTS = "=Сумма"_cp, f.SPLITENABLE = 1, f.ALIGNMENTH = 4, f.ALIGNMENTV = 2;
    f.FONT = {"Arial Cyr", 10, 255, 700};
    f.OFFSETLEFT = 1, f.OFFSETRIGHT = 2, f.OFFSETTOP = -3, f.OFFSETBOTTOM = 4, f.OFFSETBETWEEN = 5, f.IMAGEFRAME = 1;
    ASSERT_TRUE(SaveDefaults(f));
    // One key for each stored field, with the font's four fields counted singly.
    EXPECT_EQ(rt::profileKeys(file, kDefaultsSection).size(), 24u);
    ReportFrame back;
    LoadDefaults(back, 0);  // stored sizes are read as they are, whatever the units
    EXPECT_EQ(back, f);
    put(kDefaultsSection, "Height", "tall");
    LoadDefaults(back, 1);
    // A stored value that is not a number reads as 0; the default of 10 is for a missing key only.
    EXPECT_EQ(back.HEIGHT, 0);
}

}  // namespace
}  // namespace reportengine::testing
