#pragma once
// Print:Menu, the print button of the waybill lists: a popup at the mouse for the waybill in
// the HN buffer with three user items from the parameters 4901..4903, the built-in forms, the
// default custom reports (parameters 4001..4003), the report manager and the copy mark.
// The HN buffer is given back as the caller left it, read again from the file.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace printing {

// What an item or a procedure type does.
struct PrintAction {
    enum class Kind { None, Procedure, DefaultReport, NotReady, NotSet, CopyMark };
    Kind kind = Kind::None;
    std::string_view procedure = {};  // Kind::Procedure
    long parameter = 0;               // Kind::DefaultReport: the STP record of the report's file
};

// Procedure types 1..10 of the user items (1..4 the built-in forms, with sales tax when useNal).
PrintAction actionOfType(int type, bool useNal);
// Items 1..13 of the menu, counted without submenu headings and separators; 0 chooses nothing.
PrintAction actionOfItem(int item, const std::array<int, 3>& userTypes, bool useNal);

// The menu text: the three user items (nullopt: no parameter) before the template.
std::string printMenuText(const std::array<std::optional<std::string>, 3>& userItems, std::string_view menuTemplate);

void printMenu();

}  // namespace printing
