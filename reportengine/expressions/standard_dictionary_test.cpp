/*
 * Fills a level queue with the standard rows in a chosen language and checks it from two sides:
 * the folders with the number of names under each, and single rows looked up by their description.
 * The language is a global, so the fixture sets it right before each fill and puts English back
 * after each test. The last test calls the list reader directly and needs neither the dictionary
 * nor a language.
 */
#include "reportengine/expressions/standard_dictionary.h"

#include <gtest/gtest.h>

#include "platform/text/cp1251.h"
#include "reportengine/model/builder_texts.h"

namespace reportengine {
namespace {

using namespace rt::literals;

class StandardDictionaryTest : public ::testing::Test {
protected:
    void TearDown() override { ReportLanguage = "English"; }
    LevelQueue standard(std::string_view language) {
        ReportLanguage = language;
        LevelQueue queue(1);  // a row before stays first
        AddStandardDictionary(queue);
        return queue;
    }
};

// The folder rows with the count of name rows after each.
std::vector<std::tuple<std::string, LevelIcon, rt::Long, int>> folders(const LevelQueue& q) {
    // Starts at 1 to skip the row that standard() puts in front. The row after it must be a
    // folder: a name row is counted into out.back(), which an empty vector does not have.
    std::vector<std::tuple<std::string, LevelIcon, rt::Long, int>> out;
    for (std::size_t i = 1; i < q.size(); ++i) {
        if (q[i].ICON == LevelIcon::Name) {
            ++std::get<3>(out.back());
        } else {
            out.emplace_back(q[i].DISPLAY.clip(), q[i].ICON, q[i].LEVEL, 0);
        }
    }
    return out;
}

TEST_F(StandardDictionaryTest, FoldersAndListsInTheirOrder) {
    using F = std::tuple<std::string, LevelIcon, rt::Long, int>;
    const auto R = LevelIcon::Root, D = LevelIcon::Folder;
    // Operators and Functions count 0 because their subfolders follow at once and take the names.
    // The 11 rows after Arithmetic, for example, raise its count from 0 to 11 before Logical
    // starts a new entry.
    EXPECT_EQ(folders(standard("English")),
              (std::vector<F>{{"Standard", R, 0, 0}, {"Operators", D, -1, 0}, {"Arithmetic", D, -2, 11},
                              {"Logical", D, -2, 12}, {"Functions", D, -1, 0}, {"String", D, -2, 13},
                              {"Mathematical", D, -2, 8}, {"Trigonometric", D, -2, 6}, {"Date/Time", D, -2, 7}}));
    // Same icons, levels and counts as in English; only the texts may differ between the
    // languages.
    EXPECT_EQ(folders(standard("Russian")),
              (std::vector<F>{{std::string("Стандартные"_cp), R, 0, 0}, {std::string("Операторы"_cp), D, -1, 0}, {std::string("Арифметические"_cp), D, -2, 11},
                              {std::string("Логические"_cp), D, -2, 12}, {std::string("Функции"_cp), D, -1, 0}, {std::string("Обработки строк"_cp), D, -2, 13},
                              {std::string("Математические"_cp), D, -2, 8}, {std::string("Тригонометрические"_cp), D, -2, 6},
                              {std::string("Даты/Времени"_cp), D, -2, 7}}));
}

TEST_F(StandardDictionaryTest, RowsCarryTheirDescriptionAndName) {
    // The result points into the given queue, so that queue must outlive it. The first row with
    // the description wins.
    const auto find = [](const LevelQueue& q, std::string_view display) -> const LevelQueueRow* {
        for (const LevelQueueRow& r : q)
            if (r.DISPLAY.clipped() == display) return &r;
        return nullptr;
    };
    const struct {
        const char* language;
        std::string_view display;
        std::string_view name;
    } cases[] = {
        {"English", "Addition", "+"},
        {"English", "Less Then", "<"},  // as written
        {"English", "Elemrnt of an array or a string  - Left Square Bracket", "["},
        {"English", "Elemrnt of an array or a string - Right Square Bracket", "]"},
        {"English", "ДReturn day of month"_cp, "DAY(date)"},
        {"English", "CHOOSE by logical expression", "CHOOSE(expression,if true,if false)"},
        {"English", "Return repeated characters", "ALL(string [,length])"},
        {"English", "Return random number", "RANDOM(low,high)"},
        {"German", "Return system date", "TODAY()"},  // any language but Russian is English
        {"Russian", "Конкатенция (слияние строк)"_cp, "&"},
        {"Russian", "Выбрать по номеру"_cp, "CHOOSE(номер,значение1,значение2,значение3,...)"_cp},
        {"Russian", "Случайная величина в диапазоне"_cp, "RANDOM(верхний,нижний)"_cp},
        {"Russian", "Возраст"_cp, "AGE(от,до)"_cp},
        {"Russian", "Больше или равно"_cp, ">="},
    };
    for (const auto& c : cases) {
        // Kept in a named variable because row points into it; a temporary would be gone before
        // the checks below.
        const LevelQueue q = standard(c.language);
        const LevelQueueRow* row = find(q, c.display);
        // Must end the test on a missing row, since the checks below follow the pointer.
        ASSERT_NE(row, nullptr) << c.display;
        EXPECT_EQ(row->FIELDNAME.clip(), c.name) << c.display;
        EXPECT_EQ(row->ICON, LevelIcon::Name);
        EXPECT_EQ(row->LEVEL, 3);
        EXPECT_EQ(row->MARKFLAG, 0);
        EXPECT_EQ(row->MEMORYALLOCATED, 0);
        EXPECT_TRUE(row->FIELDPICTURE.blank() && row->COLUMNHEADING.blank());
        EXPECT_EQ(row->USERVARIABLE, nullptr);
    }
    for (const LevelQueueRow& r : standard("English")) {
        if (r.ICON != LevelIcon::Name) {
            EXPECT_EQ(r.FIELDNAME.clipped(), kFolderLabel) << r.DISPLAY.clip();
        }
    }
}

TEST_F(StandardDictionaryTest, AListIsReadToItsEnd) {
    LevelQueue q;
    // Read in pairs: "One" with "1", "Two" with the empty text between the two bars, and "Three"
    // with nothing after it. An empty or absent name still makes a row.
    AddLevelQueueList(q, "One|1|Two||Three");
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].FIELDNAME.clip(), "1");
    EXPECT_EQ(q[1].DISPLAY.clip(), "Two");
    EXPECT_TRUE(q[1].FIELDNAME.blank());
    EXPECT_EQ(q[2].DISPLAY.clip(), "Three");
    EXPECT_TRUE(q[2].FIELDNAME.blank());
}

}  // namespace
}  // namespace reportengine
