#pragma once
// Popup menus described by one text:
//
//     "Добавить|~Изменить|-|Отчеты {Накладная|Счет}|+Копия"
//
// '|' separates items; "text {items}" is a submenu under the heading text; a lone '-' is a
// separator line; a leading '~' disables an item (or a whole submenu); a leading '-' or '+'
// makes a check item, unchecked or checked; '&' marks the mnemonic and stays in the text
// ("&&" is a literal '&'). Blanks around an item are dropped; empty items are ignored.
// Items are numbered 1, 2, ... in the order they are written, submenus included; separators
// and submenu headings take no number. Choosing nothing gives 0.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct PopupItem {
    enum class Kind { Item, Separator, Submenu };
    Kind kind = Kind::Item;
    std::string text;  // cp1251, with its '&'
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
    int number = 0;  // items only
    std::vector<PopupItem> children;  // submenus only
};

struct PopupMenu {
    std::vector<PopupItem> items;
    int count = 0;  // numbered items

    // Unbalanced braces are closed at the end of the text; a stray '}' is ignored.
    static PopupMenu parse(std::string_view text);
    const PopupItem* find(int number) const;
    // The item whose text without '&' equals text (first match), or null.
    const PopupItem* findText(std::string_view text) const;
};

// Text without mnemonic marks: "Пре&рвать" -> "Прервать", "a&&b" -> "a&b".
std::string withoutMnemonic(std::string_view text);

}  // namespace rt
