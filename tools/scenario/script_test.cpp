/*
 * Checks the script parser and the name tables of the runner without starting a program or opening
 * a window. Expected Cyrillic words carry the _cp suffix because parsed words are cp1251, while
 * the script literals are UTF-8.
 */
#include "tools/scenario/script.h"
#include "tools/scenario/scenario_runner.h"

#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "platform/window/message_box.h"

#include <gtest/gtest.h>

namespace scenario {
namespace {

using namespace rt::literals;

TEST(ScenarioScript, SplitsWordsQuotesAndComments) {
    const auto lines = parseScript(
        "# a comment line\n"
        "\n"
        "type \"Фамилия и инициалы:\" Иванов   # the rest is a comment\r\n"
        "press #12\n"
        "type \"a \\\"b\\\" \\\\ c\" \"\"\n"
        "expect record USR_ FAMILY=\"Иванов И.И.\"\n");
    ASSERT_EQ(lines.size(), 4u);
    // Comment and empty lines give no entry but are still counted, so the first command is number
    // 3.
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].words, (std::vector<std::string>{"type", std::string("Фамилия и инициалы:"_cp), std::string("Иванов"_cp)}));
    EXPECT_EQ(lines[1].words, (std::vector<std::string>{"press", "#12"}));
    EXPECT_EQ(lines[2].number, 5);
    // Escapes lose their backslash inside the quotes, and the final "" must survive as an empty
    // third word.
    EXPECT_EQ(lines[2].words, (std::vector<std::string>{"type", "a \"b\" \\ c", ""}));
    EXPECT_EQ(lines[3].words.back(), "FAMILY=Иванов И.И."_cp);
}

TEST(ScenarioScript, RefusesAnOpenQuoteAndTextOutsideTheCodePage) {
    for (std::string_view bad : {"ok\ntype \"open", "type 日本"}) {
        try {
            parseScript(bad);
            ADD_FAILURE() << bad;
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, 7), "line " + std::to_string(bad.starts_with("ok") ? 2 : 1) + ":");
        }
    }
}

TEST(ScenarioScript, NamesOfKeysAndButtons) {
    namespace K = rt::Key;
    const std::pair<std::string_view, int> keys[] = {
        {"Enter", K::Enter}, {"PgDn", K::PgDn},         {"F12", K::F1 + 11},  {"MouseRight", K::MouseRight},
        {"2", K::typed('2')}, {"Ctrl+c", K::Ctrl | 'C'}, {"Shift+Insert", K::Shift | K::Insert},
        {"F13", 0},          {"Nope", 0}};
    for (auto [name, code] : keys) EXPECT_EQ(keyCode(name), code) << name;
    EXPECT_EQ(buttonCode("Да"_cp), rt::Button::Yes);
    EXPECT_EQ(buttonCode("OK"), rt::Button::Ok);
    EXPECT_EQ(buttonCode("Maybe"), 0);
}

}  // namespace
}  // namespace scenario
