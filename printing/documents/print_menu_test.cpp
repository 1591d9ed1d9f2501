/*
 * Checks the menu's mappings, its text and the copy mark without opening a popup or printing.
 * Actions are turned into short names so that one table can cover procedures, reports and messages
 * alike. The copy mark test works on globals and ends with them back at their starting values.
 */
#include "printing/documents/print_menu.h"

#include "core/names/procedure_names.h"
#include "core/service_globals.h"
#include "platform/text/cp1251.h"
#include "printing/documents/copy_mark.h"

#include <gtest/gtest.h>

namespace printing {
namespace {

using namespace rt::literals;
using Kind = PrintAction::Kind;
namespace Proc = core::Proc;

// Gives each kind a distinct text and adds the part that matters for it: the procedure name, or
// the parameter number as in "report 4001".
std::string nameOf(const PrintAction& a) {
    switch (a.kind) {
    case Kind::Procedure: return std::string(a.procedure);
    case Kind::DefaultReport: return "report " + std::to_string(a.parameter);
    case Kind::NotReady: return "not ready";
    case Kind::NotSet: return "not set";
    case Kind::CopyMark: return "copy";
    case Kind::None: return "none";
    }
    return {};
}

TEST(PrintMenu, ItemsMapToTheirForms) {
    // One user type for each kind of outcome: 3 is a form with a tax variant, 0 is not set and 10
    // is not ready. Items 0 and 14 lie just outside the menu and must do nothing.
    const std::array<int, 3> user{3, 0, 10};
    const struct {
        int item;
        std::string plain, withTax;
    } cases[] = {
        {0, "none", "none"},
        {1, Proc::Print_Check, Proc::Print_Check_},
        {2, "not set", "not set"},
        {3, "not ready", "not ready"},
        {4, Proc::Print_Nakl, Proc::Print_Nakl_},
        {5, Proc::Print_Nakl_Small, Proc::Print_Nakl_Small_},
        {6, Proc::Print_Check, Proc::Print_Check_},
        {7, Proc::Print_Check_Small, Proc::Print_Check_Small_},
        {8, Proc::Print_Sert, Proc::Print_Sert},
        {9, "report 4001", "report 4001"},
        {10, "report 4002", "report 4002"},
        {11, "report 4003", "report 4003"},
        {12, Proc::TVK_Manager_Nakl, Proc::TVK_Manager_Nakl},
        {13, "copy", "copy"},
        {14, "none", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(nameOf(actionOfItem(c.item, user, false)), c.plain);
        EXPECT_EQ(nameOf(actionOfItem(c.item, user, true)), c.withTax);
    }
    // Values on both sides of the range, since a stored type can be any number.
    for (int type : {-1, 11, 255}) EXPECT_EQ(actionOfType(type, false).kind, Kind::NotSet) << type;
}

// The trailing blanks of the first item must be cut, and the unset second one must still fill its
// place between the separators.
TEST(PrintMenu, TextPutsTheUserItemsBeforeTheTemplate) {
    const std::string text =
        printMenuText({std::string("Укажите название процедуры   "_cp), std::nullopt, std::string("Моя форма"_cp)},
                      core::printMenuTemplateText());
    EXPECT_EQ(text, std::string("Укажите название процедуры|Не установлено значение для вызова процедуры отчета|"
                                "Моя форма|"_cp) +
                        std::string(core::printMenuTemplateText()));
}

TEST(PrintMenu, CopyToggledTwiceIsBackWhereItStarted) {
    // The template is set first because toggling edits it in place, and the last check compares it
    // with this same text.
    core::PrintMenuTemplate = core::printMenuTemplateText();
    ASSERT_EQ(CopyFlag, 0);
    toggleCopyMark();
    // The mark lives in the flag, the printed text and the menu template at once; after each
    // toggle the three must agree.
    EXPECT_EQ(CopyFlag, 1);
    EXPECT_EQ(Copy_Str.clip(), "КОПИЯ"_cp);
    EXPECT_EQ(copyText(), "КОПИЯ"_cp);
    EXPECT_TRUE(core::PrintMenuTemplate.clip().ends_with("|-|+Копия"_cp));
    toggleCopyMark();
    EXPECT_EQ(CopyFlag, 0);
    EXPECT_EQ(Copy_Str.clip(), "");
    EXPECT_EQ(copyText(), "");
    EXPECT_EQ(core::PrintMenuTemplate.clip(), core::printMenuTemplateText());
}

}  // namespace
}  // namespace printing
