/*
 * Drives the list through the test window driver and compares what it shows with the table of
 * default parameters, so the expected names are computed and not typed in. The tests open the list
 * by name through the procedure table, as the program does. They cover the tab filters, the
 * blocked insert and delete, the reload after a change, the popup, and movement by thumb and typed
 * digits.
 */
#include "core/params/browse_stp.h"

#include "core/data/records.h"
#include "core/framework/procedure_codes.h"
#include "core/framework/procedure_table.h"
#include "core/framework/shared_toolbar.h"
#include "core/params/get_constants.h"
#include "core/params/parameter_defaults.h"
#include "core/params/parameter_editors.h"
#include "core/params/parameter_globals.h"
#include "core/params/params_test_util.h"
#include "platform/text/clip.h"
#include "platform/window/test_ui.h"

#include <functional>
#include <memory>

namespace core::testing {
namespace {

constexpr std::string_view kCaption = "Настройка параметров"_cp;
using L = ParameterList;

class ParameterListTest : public ParametersUiTest {
protected:
    void open() {
        // The list waits for the user, so it runs on its own thread; settle lets it finish opening
        // before the test touches it.
        rt::start([] { callNamed("Browse:STP"); });
        ui.settle();
    }
    rt::test::WindowDriver list() { return ui.window(kCaption); }
    // Reads the rows now on screen, not the whole file. Rows count from 1 and columns from 0, and
    // clip drops the padding blanks so that the texts compare equal.
    std::vector<std::string> shown(int column = 0) {
        auto l = list();
        std::vector<std::string> out;
        for (int r = 1; r <= l.rows(L::kList); ++r) out.push_back(std::string(rt::clip(l.cell(L::kList, r, column))));
        return out;
    }
    // The default names of the ids that pass, the first ten in id order.
    static std::vector<std::string> defaultNames(std::function<bool(Long)> pass) {
        // The map puts the defaults into ID order, the order of BY_ID, whatever order the table
        // has. Names are cut to 40 characters like the list's first column.
        std::map<Long, std::string> byId;
        for (const ParameterDefault& d : parameterDefaults())
            if (pass(d.id)) byId[d.id] = std::string(rt::clip(d.name.substr(0, 40)));
        std::vector<std::string> out;
        for (auto& [id, name] : byId)
            if (out.size() < 10) out.push_back(name);
        return out;
    }
};

TEST_F(ParameterListTest, EachTabShowsItsGroup) {
    open();
    auto l = list();
    EXPECT_TRUE(l.hidden(L::kSelect));
    EXPECT_FALSE(sharedToolbar().enabled(Tool::Insert));
    EXPECT_FALSE(sharedToolbar().enabled(Tool::Delete));
    EXPECT_TRUE(sharedToolbar().enabled(Tool::Change));
    // rows is the size of the group, capped at the ten visible rows: the payment types fill 8 and
    // the directories 2.
    struct Case {
        int tab;
        std::function<bool(Long)> pass;
        int rows;
    } cases[] = {
        {1, [](Long) { return true; }, 10},
        {2, [](Long id) { return id > 1000 && id < 2000; }, 10},
        {3, [](Long id) { return id < 256; }, 8},
        {4, [](Long id) { return id > 2000 && id < 3000; }, 4},
        {5, [](Long id) { return id > 4000 && id < 5000; }, 10},
        {6, [](Long id) { return id > 3000 && id < 4000; }, 10},
        {7, [](Long id) { return id > 5000 && id < 6000; }, 2},
    };
    for (const Case& c : cases) {
        l.tab(L::kSheet, c.tab);
        // Goes to the first row of the tab, since the expected names begin with the lowest ID.
        l.key(L::kList, rt::Key::Home);
        EXPECT_EQ(l.rows(L::kList), c.rows) << "tab " << c.tab;
        EXPECT_EQ(shown(), defaultNames(c.pass)) << "tab " << c.tab;
    }
    // The reports tab holds the seven templates and the three print entries, nothing more.
    l.tab(L::kSheet, 5);
    // Ten records fill exactly one page, so paging down must leave the same rows in view.
    l.key(L::kList, rt::Key::PgDn);
    EXPECT_EQ(shown(), defaultNames([](Long id) { return id > 4000 && id < 5000; }));
    l.press(L::kClose);
    EXPECT_FALSE(ui.isOpen(kCaption));
}

TEST_F(ParameterListTest, InsertAndDeleteKeysDoNothing) {
    open();
    auto l = list();
    l.key(L::kList, rt::Key::Insert);
    l.key(L::kList, rt::Key::Delete);
    EXPECT_FALSE(ui.isOpen("Изменение параметра"_cp));
    // The record with ID 1 can still be read, so the Delete key removed nothing.
    EXPECT_EQ(stored(1).ID, 1);
    l.press(L::kClose);
}

TEST_F(ParameterListTest, ASavedChangeReloadsTheGlobalsAndKeepsTheRow) {
    open();
    auto l = list();
    l.tab(L::kSheet, 4);
    // IDs on this tab start above 2000, so the second row is 2002, the extra price with index 2.
    l.selectRow(L::kList, 2);
    l.press(L::kChange);
    auto editor = ui.window("Изменение параметра"_cp);
    EXPECT_EQ(std::string(rt::clip(editor.text(ParameterEditor::kName))), "Дополнительная цена #2"_cp);
    editor.type(ParameterEditor::kData, "Опт"_cp);
    editor.press(ParameterEditor::kOk);
    EXPECT_FALSE(ui.isOpen("Изменение параметра"_cp));
    // The new text has to arrive in three places: the global, the stored record and the list's
    // row.
    EXPECT_EQ(std::string(rt::clip(ExtraPriceName[2].view())), "Опт"_cp);
    EXPECT_EQ(std::string(rt::clip(stored(2002).Data.view())), "Опт"_cp);
    EXPECT_EQ(l.selected(L::kList), 2);
    // Column 1 is the value, and index 1 of the vector is row 2 of the list.
    EXPECT_EQ(shown(1)[1], "Опт"_cp);
    // Get_Constants has run again by now, and no preparation window may be left open by it.
    EXPECT_FALSE(ui.isOpen("Подготовка программы к работе"_cp));

    // A cancelled change also leaves the list where it stood.
    l.doubleClick(L::kList, 3);
    ui.window("Изменение параметра"_cp).press(ParameterEditor::kCancel);
    EXPECT_EQ(l.selected(L::kList), 3);
    EXPECT_EQ(shown(1)[1], "Опт"_cp);
    l.press(L::kClose);
}

TEST_F(ParameterListTest, ThePopupOffersOnlyTheChange) {
    open();
    auto l = list();
    // The answer is queued before the right click, because the popup takes it as soon as it opens.
    // Item 1 is Change, so the editor follows.
    ui.answerPopup(1);
    l.key(L::kList, rt::Key::MouseRight);
    ASSERT_FALSE(ui.popups().empty());
    EXPECT_EQ(ui.popups().back(), "Изменить|Выбрать"_cp);  // as shown: items without marks
    ui.window("Изменение параметра"_cp).press(ParameterEditor::kCancel);
    l.press(L::kClose);
}

TEST_F(ParameterListTest, TheThumbRunsOverTheWholeIdRange) {
    open();
    auto l = list();
    const auto name = [](Long id) { return std::string(rt::clip(findParameterDefault(id)->name.substr(0, 40))); };
    auto current = [&] { return std::string(rt::clip(l.cell(L::kList, l.selected(L::kList), 0))); };
    // Thumb position 100 must land on the last ID and position 1 on the first.
    l.thumb(L::kList, 100);
    EXPECT_EQ(current(), name(ParamId::ReportsDir));
    l.thumb(L::kList, 1);
    EXPECT_EQ(current(), name(1));
    l.key(L::kList, rt::Key::typed('2'));  // the step locator: the ids that begin with 2
    EXPECT_EQ(current(), name(2));
    // Finds the lowest ID above 2 whose decimal form begins with 2: of 2001 and 2002 it keeps
    // 2001. It is computed so that new defaults do not break the test.
    Long next = 0;
    for (const ParameterDefault& d : parameterDefaults())
        if (d.id > 2 && std::to_string(d.id)[0] == '2' && (next == 0 || d.id < next)) next = d.id;
    ASSERT_GT(next, 1000);
    // A repeated digit steps on to the next match; it does not search for IDs beginning with 22.
    l.key(L::kList, rt::Key::typed('2'));
    EXPECT_EQ(current(), name(next));
    l.press(L::kClose);
}

TEST_F(ParameterListTest, AnUnknownKindOpensNoEditor) {
    // Record 1 is replaced before the list opens, and it is the first row of the tab for IDs below
    // 256.
    putParameter(1, 9, "Наличные"_cp, 5);
    open();
    auto l = list();
    l.tab(L::kSheet, 3);
    l.selectRow(L::kList, 1);
    l.press(L::kChange);
    EXPECT_FALSE(ui.isOpen("Изменение параметра"_cp));
    // The refused change must leave the list itself open and usable.
    EXPECT_TRUE(ui.isOpen(kCaption));
    l.press(L::kClose);
}

}  // namespace
}  // namespace core::testing
