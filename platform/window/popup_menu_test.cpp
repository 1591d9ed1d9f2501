/*
 * Parses menu texts and checks the numbering, the tree and the removal of mnemonic marks. The
 * numbering cases are compared as one flat UTF-8 line per menu, while the menu itself holds
 * cp1251, so texts are converted on the way in and out.
 */
#include "platform/window/popup_menu.h"

#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

namespace {

using namespace rt::literals;
using Kind = rt::PopupItem::Kind;

// Each numbered item as "number:text", with marks: ~ disabled, [ ] / [x] check items.
std::string numbered(const rt::PopupMenu& m) {
    // Goes by number rather than through the tree, so it also proves that find() reaches nested
    // items. The result of find() is used at once: the numbers 1 to count must have no gap.
    std::string out;
    for (int n = 1; n <= m.count; ++n) {
        const rt::PopupItem* it = m.find(n);
        if (!out.empty()) out += ' ';
        out += std::to_string(n) + ":" + (it->enabled ? "" : "~") +
               (it->checkable ? (it->checked ? "[x]" : "[ ]") : "") + rt::toUtf8(it->text);
    }
    return out;
}

TEST(PopupMenu, NumbersItemsButNotSeparatorsOrSubmenuHeadings) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Добавить|Изменить|Удалить|-|&Выбрать", "1:Добавить 2:Изменить 3:Удалить 4:&Выбрать"},
        {"Добавить|~Изменить|~Удалить|-|~&Выбрать", "1:Добавить 2:~Изменить 3:~Удалить 4:~&Выбрать"},
        {"Встроенные отчеты {Накладная полная|Счет-фактура}|Настраиваемые отчеты {Прочие...}|-|-Копия",
         "1:Накладная полная 2:Счет-фактура 3:Прочие... 4:[ ]Копия"},
        {"+Копия|a {b {c|d}|e}|f", "1:[x]Копия 2:c 3:d 4:e 5:f"},
        {"~-Копия| x ||y", "1:~[ ]Копия 2:x 3:y"},
        {"", ""},
    };
    // The nested case shows the order: headings a and b are skipped and c, d, e, f follow the
    // check item as 2 to 5. The empty text has a count of 0 and gives an empty line.
    for (const auto& c : cases) {
        const rt::PopupMenu m = rt::PopupMenu::parse(rt::fromUtf8(c.text));
        EXPECT_EQ(numbered(m), c.expected) << c.text;
    }
}

TEST(PopupMenu, KeepsTheTreeWithItsSeparators) {
    const rt::PopupMenu m = rt::PopupMenu::parse("Отчеты {Накладная|-|Счет}|-|~Архив {Старые}"_cp);
    ASSERT_EQ(m.items.size(), 3u);
    EXPECT_EQ(m.items[0].kind, Kind::Submenu);
    EXPECT_EQ(m.items[0].text, "Отчеты"_cp);
    ASSERT_EQ(m.items[0].children.size(), 3u);
    EXPECT_EQ(m.items[0].children[1].kind, Kind::Separator);
    EXPECT_EQ(m.items[1].kind, Kind::Separator);
    EXPECT_EQ(m.items[2].kind, Kind::Submenu);
    EXPECT_FALSE(m.items[2].enabled);
    // The two items of the first submenu take 1 and 2, and the separators and headings between
    // take none, so the first item under the last heading is 3.
    EXPECT_EQ(m.items[2].children[0].number, 3);
    EXPECT_EQ(m.findText("Счет"_cp)->number, 2);
}

TEST(PopupMenu, MnemonicMarksAreDroppedForShowing) {
    EXPECT_EQ(rt::withoutMnemonic("Пре&рвать"_cp), "Прервать"_cp);
    EXPECT_EQ(rt::withoutMnemonic("a&&b&"), "a&b");
}

}  // namespace
