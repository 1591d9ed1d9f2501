/*
 * Checks the dictionary string in both directions and the header texts shown for it. One table
 * parses strings into items, including the cuts and drops at the end of the input. A round trip
 * then prints items and parses them back, and a last table maps keywords to the two languages. The
 * Russian texts are turned into code page 1251 first, as the parser counts bytes as characters.
 */
#include "reportsources/dictionary/dictionary_string.h"

#include <gtest/gtest.h>

#include "platform/text/cp1251.h"

namespace reportsources {
namespace {

using namespace rt::literals;

TEST(DictionaryStringTest, ParsesItemsOfFiveFields) {
    const std::string text44 = "Проводка оплаты (1-накладная закрыта, 0-нет)"_cp.data();
    // Code page 1251 has one byte a character, so 44 bytes are 44 characters, and the substr(0,
    // 40) expected below drops exactly the last four.
    ASSERT_EQ(text44.size(), 44u);
    const struct {
        const char* name;
        std::string text;
        std::vector<DictionaryItem> items;
    } cases[] = {
        {"a header", "@ProcessedFiles|1|0|TVK:PrintNakl||", {{"@ProcessedFiles", 1, 0, "TVK:PrintNakl", ""}}},
        {"two items", "HN|2|-1|HN||Номер|5|2|HN:No|@n6|"_cp.data(),
         {{"HN", 2, -1, "HN", ""}, {"Номер"_cp.data(), 5, 2, "HN:No", "@n6"}}},
        {"a last item of two fields is dropped", "A|5|2|X|@n3|B|5|", {{"A", 5, 2, "X", "@n3"}}},
        {"text after the last bar is dropped", "A|5|2|X|@n3|B", {{"A", 5, 2, "X", "@n3"}}},
        {"a long text is cut to 40", text44 + "|5|2|HN:Is_Pay|@n3|",
         {{text44.substr(0, 40), 5, 2, "HN:Is_Pay", "@n3"}}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parseDictionary(c.text), c.items) << c.name;
}

TEST(DictionaryStringTest, PrintsWhatItParses) {
    // The longest field, 30 dashes, stays under the limit of 40, so the trip loses nothing; a
    // longer field would come back shortened.
    const std::vector<DictionaryItem> items = {{"@ProcessedFiles", 1, 0, "TVK:Kassa", ""},
                                               {"Сумма"_cp.data(), 5, 2, "KAS:Many", "@n-18.2"},
                                               {"@Data", 2, -1, std::string(30, '-'), ""}};
    const std::string text = printDictionary(items);
    // 15 characters of keyword, 5 of "|1|0|", 9 of name and 2 bars make 31: the empty picture
    // still gets its bar.
    EXPECT_EQ(text.substr(0, 31), "@ProcessedFiles|1|0|TVK:Kassa||");
    EXPECT_EQ(parseDictionary(text), items);
}

TEST(DictionaryStringTest, HeadersShowInTheBuildersLanguage) {
    const struct {
        const char* text;
        bool russian;
        std::string shown;
    } cases[] = {
        {"@ProcessedFiles", true, "Обрабатываемые файлы"_cp.data()},
        {"@ProcessedFiles", false, "Processed files"},
        {"@ProcessedTables", true, "Обрабатываемые таблицы"_cp.data()},
        {"@Others", false, "Others"},
        {"@Data", true, "Данные"_cp.data()},
        {"@Functions", false, "Functions"},
        {"@Other", true, "@Other"},  // not a keyword: as written
        {"HN", true, "HN"},
    };
    for (const auto& c : cases) EXPECT_EQ(displayText(c.text, c.russian), c.shown) << c.text << c.russian;
}

}  // namespace
}  // namespace reportsources
