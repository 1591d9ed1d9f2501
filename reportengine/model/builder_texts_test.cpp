/*
 * Checks that the language switches the wordings, that the table is complete and free of repeated
 * names, and that codes outside the lists give a blank.
 */
#include "reportengine/model/builder_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "platform/text/cp1251.h"

namespace reportengine {
namespace {

using namespace rt::literals;

class BuilderTextsTest : public ::testing::Test {
protected:
    // The language is shared by the whole process, so a test that set Russian would otherwise
    // change the wordings that later tests expect.
    void TearDown() override { ReportLanguage = "English"; }
};

TEST_F(BuilderTextsTest, TheLanguageChoosesTheWordingOfEveryText) {
    EXPECT_EQ(NlsText(Nls::CalcFields), "Calculated Fields");
    EXPECT_EQ(bandTypeName(BandType::GroupFooter), "Group Footer");
    ReportLanguage = "Russian";
    EXPECT_EQ(NlsText(Nls::CalcFields), "Вычисляемые переменные"_cp);
    EXPECT_EQ(bandTypeName(BandType::GroupFooter), "Итоги группы"_cp);
    EXPECT_EQ(totalTypeName(TotalType::Evaluate), "Расчет"_cp);
    ReportLanguage = "Russ";  // all seven characters count
    EXPECT_EQ(NlsText(Nls::CalcFields), "Calculated Fields");
}

TEST_F(BuilderTextsTest, EveryTextIsNamedOnceAndHasBothWordings) {
    std::set<std::pair<std::string_view, std::string_view>> names;
    for (const NlsEntry& e : nlsTable()) {
        // insert reports false for a pair already present. The pair is needed because keys such as
        // "Caption" occur in several sections.
        EXPECT_TRUE(names.insert({e.section, e.key}).second) << e.section << "/" << e.key;
        EXPECT_FALSE(e.english.empty()) << e.key;
        EXPECT_FALSE(e.russian.empty()) << e.key;
    }
}

TEST_F(BuilderTextsTest, UnknownCodesHaveNoName) {
    EXPECT_EQ(bandTypeName(static_cast<BandType>(0)), "");
    // One past the eight band titles, the nearest code that must be refused.
    EXPECT_EQ(bandTypeName(static_cast<BandType>(9)), "");
    EXPECT_EQ(totalTypeName(TotalType::None), "");
    EXPECT_EQ(totalTypeName(TotalType::Sum), "Sum");
}

}  // namespace
}  // namespace reportengine
