/*
 * Runs goods and waybill-line lists in test windows over small files made for each test, and
 * compares what the list shows with the order read straight from the file. addGoods fills the
 * file, open starts the list as a procedure and lets it settle, and the window driver then presses
 * keys, drags the thumb or fills in the form. The rows, the highlight, the shared toolbar and the
 * values the procedure leaves behind are checked. Records must be added before open, except where
 * an empty list is wanted.
 */
#include "core/framework/list_template.h"

#include "core/data/records/goods.h"
#include "core/data/records/waybill_lines.h"
#include "core/framework/framework_test_util.h"
#include "core/framework/list_template_stops.h"
#include "core/framework/procedure_codes.h"
#include "core/framework/update_form.h"
#include "platform/text/clip.h"

#include <memory>
#include <set>

namespace core::testing {
namespace {

// kSelect to kDelete have to stay consecutive: buttons gets kSelect and four texts and gives the
// buttons 2, 3, 4 and 5.
constexpr int kList = 1, kSelect = 2, kInsert = 3, kChange = 4, kDelete = 5, kSheet = 6, kNameTab = 7,
              kIdTab = 8, kLocator = 9, kClose = 10, kLocatorPrompt = 11;

struct Orders {
    SortOrder byName{.key = "BY_NAME", .stops = Stops::String, .stopClasses = 9};
    SortOrder byId{.key = "BY_ID", .stops = Stops::Numeric};
};

// A goods list as a later procedure states one: view per tab, columns, buttons, form.
class GoodsList : public ListTemplate {
public:
    explicit GoodsList(Orders s) : ListTemplate("Browse:STV", STV, {&STV}), setup_(std::move(s)) {
        useForm<GoodsForm>();
    }

private:
    // The order of the sortTab calls numbers the tabs, so tab 1 goes by name and tab 2 by code.
    // The locator entry is laid out between them to stand on the first tab, and into(0) leaves the
    // tabs before the close button.
    void layout(rt::Window& w) override {
        w.setCaption("Товары"_cp);
        listBox(kList, "160L(2)~Наименование~@s40@40R~Код~@n6@", 10);
        column(STV->Name);
        column(STV->ID);
        buttons(kSelect, {"&Выбрать"_cp, "Добавить"_cp, "Изменить"_cp, "Удалить"_cp});
        sheet(kSheet);
        sortTab(kNameTab, "По наименованию"_cp, setup_.byName);
        if (setup_.byName.locator == Locator::Entry) locatorEntry(kLocatorPrompt, kLocator, "Поиск"_cp, STV->Name, "@s40");
        sortTab(kIdTab, "По коду"_cp, setup_.byId);
        w.into(0);
        closeButton(kClose, "Закрыть"_cp);
    }
    Orders setup_;
};

// Both stay -1 until the procedure has returned and its answer is copied in.
struct Outcome {
    rt::Long response = -1;
    rt::Long id = -1;
};

class Lists : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The file name is a global shared with other tests: it is put aside here, pointed at the
        // test's own directory and given back in TearDown.
        savedStv = Stv_file;
        Stv_file = (dir / "Stv.tps").string();
    }
    void TearDown() override {
        FrameworkTest::TearDown();
        Stv_file = savedStv;
    }

    // n goods: names "<letter> <number>" over 30 capital letters, every seventh archived.
    void addGoods(int n) {
        FileUse use{STV};
        for (int i = 1; i <= n; ++i) {
            STV.clear();
            STV->ID = i;
            // 7 and 30 have no common factor, so thirty records in a row take thirty different
            // letters and 300 goods give ten names a letter. Goods 1 gets code 0xC7 and the number
            // 1001. The order by name thus differs from the order by code, and the number keeps
            // names apart.
            STV->Name = std::string(1, static_cast<char>(0xC0 + (i * 7) % 30)) + " " + std::to_string(1000 + i);
            STV->ID_TTV = std::to_string(i % 3);
            STV->Archive = i % 7 == 0;
            ASSERT_EQ(STV.add(), 0);
        }
    }
    // Names in the order of BY_NAME, as the store keeps them.
    std::vector<std::string> names() {
        FileUse use{STV};
        std::vector<std::string> out;
        STV.setOrder("BY_NAME");
        while (STV.next() == 0) out.push_back(std::string(rt::clip(STV->Name.view())));
        return out;
    }
    // The first name not less than text in BY_NAME.
    std::string firstAtOrAfter(std::string_view text) {
        FileUse use{STV};
        // The rest of the record is cleared so that the name alone sets the place where reading
        // starts; a text beyond the last name gives an empty string.
        STV.clear();
        STV->Name = text;
        STV.setOrderAt("BY_NAME");
        return STV.next() == 0 ? std::string(rt::clip(STV->Name.view())) : std::string();
    }

    std::shared_ptr<Outcome> open(Orders s = {}, rt::Long request = 0, rt::Long id = 0) {
        // The procedure is still running when open returns, so the lambda holds the outcome by
        // shared pointer and the orders by copy; response and id are filled in when the list
        // closes.
        auto out = std::make_shared<Outcome>();
        rt::start([out, s, request, id] {
            FileUse use{STV};
            STV.clear();
            // A nonzero id puts that record into the buffer before the call, which is how a caller
            // hands its current record to a picker.
            if (id) {
                STV->ID = id;
                STV.get("BY_ID");
            }
            out->response = callProcedure<GoodsList>(request, s);
            out->id = STV->ID;
        });
        ui->settle();
        return out;
    }
    rt::test::WindowDriver list() { return ui->window("Товары"_cp); }
    std::vector<std::string> shown(int column = 0) {
        auto l = list();
        std::vector<std::string> out;
        for (int r = 1; r <= l.rows(kList); ++r) out.push_back(l.cell(kList, r, column));
        return out;
    }
    std::string highlightedName() {
        auto l = list();
        return l.cell(kList, l.selected(kList), 0);
    }
    static std::vector<std::string> slice(const std::vector<std::string>& v, std::size_t from, std::size_t n) {
        return {v.begin() + static_cast<std::ptrdiff_t>(from), v.begin() + static_cast<std::ptrdiff_t>(from + n)};
    }

    std::string savedStv;
};

TEST_F(Lists, APageHoldsTheVisibleRowsAndScrollsAtItsEdges) {
    addGoods(300);
    const auto all = names();
    open();
    auto l = list();
    EXPECT_EQ(shown(), slice(all, 0, 10));
    EXPECT_EQ(l.selected(kList), 1);
    EXPECT_TRUE(sharedToolbar().enabled(Tool::Insert));
    EXPECT_EQ(sharedToolbar().tooltip(Tool::Insert), "Добавить новую запись"_cp);
    EXPECT_FALSE(sharedToolbar().enabled(Tool::Select));
    EXPECT_TRUE(l.hidden(kSelect));

    // The steps are cumulative: each begins with the page and highlight the one before left. PgDn
    // from the first page shows the rows from index 10, and Up on row 1 then reads one row and
    // begins at index 9.
    struct Step {
        int key;
        std::size_t first;  // index of the first row shown
        int selected;
    } steps[] = {
        {rt::Key::Up, 0, 1},          // the start of the file: nothing to read
        {rt::Key::PgUp, 0, 1},
        {rt::Key::PgDn, 10, 1},
        {rt::Key::Down, 10, 2},
        {rt::Key::Up, 10, 1},
        {rt::Key::Up, 9, 1},          // one row read at the top
        {rt::Key::End, 290, 10},
        {rt::Key::Down, 290, 10},     // the end of the file
        {rt::Key::PgUp, 280, 10},
        {rt::Key::Home, 0, 1},
    };
    for (const Step& s : steps) {
        l.key(kList, s.key);
        EXPECT_EQ(shown(), slice(all, s.first, 10)) << "key " << s.key << " first " << s.first;
        EXPECT_EQ(l.selected(kList), s.selected) << "key " << s.key;
    }
    // Scrolling down one row at the bottom edge of the page.
    l.selectRow(kList, 10);
    l.key(kList, rt::Key::Down);
    EXPECT_EQ(shown(), slice(all, 1, 10));
    EXPECT_EQ(l.selected(kList), 10);
    // Page down near the end moves the highlight to the last row.
    l.key(kList, rt::Key::End);
    l.selectRow(kList, 3);
    // No row is left to read, so the highlight moves by the ten missing rows: 3 + 10, held to the
    // last row, 10.
    l.key(kList, rt::Key::PgDn);
    EXPECT_EQ(shown(), slice(all, 290, 10));
    EXPECT_EQ(l.selected(kList), 10);
    l.press(kClose);
    EXPECT_FALSE(ui->isOpen("Товары"_cp));
}

TEST_F(Lists, AResizeReadsAPageOfTheNewSizeAroundTheHighlightedRecord) {
    addGoods(300);
    const auto all = names();
    open();
    auto l = list();
    l.key(kList, rt::Key::PgDn);
    l.selectRow(kList, 4);
    const std::string current = highlightedName();
    l.resize(600, 800, kList, 15);
    EXPECT_EQ(l.rows(kList), 15);
    EXPECT_EQ(highlightedName(), current);
    // Page down began the page at index 10, so row 4 was index 13; the new page begins with that
    // record and reads 15 rows from it.
    EXPECT_EQ(shown(), slice(all, 13, 15));
    l.resize(600, 300, kList, 5);
    EXPECT_EQ(l.rows(kList), 5);
    EXPECT_EQ(highlightedName(), current);
}

TEST_F(Lists, TheThumbJumpsByStops) {
    addGoods(300);
    const auto all = names();
    open();
    auto l = list();
    l.thumb(kList, 100);
    EXPECT_EQ(shown(), slice(all, 290, 10));
    EXPECT_EQ(l.selected(kList), 10);
    l.thumb(kList, 1);
    EXPECT_EQ(shown(), slice(all, 0, 10));
    // The thumb follows the highlight: the first stop not below the highlighted record.
    const int atTop = list().model().thumb(kList);
    // Stop 1 keeps at most four characters after the common prefix, so it may sort below the first
    // name; stop 2 is then the first one not below it.
    EXPECT_LE(atTop, 2);
    // A middle position: the first record at or after that stop.
    SetStringScrollRange(40, 9, false, all.front(), all.back());
    std::string stop;
    for (int n = 1; n <= 50; ++n) stop = NextStringScrollStep();
    l.thumb(kList, 50);
    EXPECT_EQ(highlightedName(), firstAtOrAfter(stop));
    EXPECT_GE(list().model().thumb(kList), 50);
    EXPECT_LT(list().model().thumb(kList), 60);
    l.key(kList, rt::Key::Home);
    EXPECT_EQ(list().model().thumb(kList), atTop);
}

TEST_F(Lists, ASortTabChangeKeepsTheHighlightedRecord) {
    addGoods(300);
    open();
    auto l = list();
    l.key(kList, rt::Key::PgDn);
    l.selectRow(kList, 5);
    const std::string name = highlightedName();
    const std::string id = l.cell(kList, 5, 1);
    l.tab(kSheet, 2);
    // The record highlighted by name is looked up in the order by code and begins the page; the
    // codes run without gaps, so the next row is one higher.
    EXPECT_EQ(l.cell(kList, 1, 1), id);
    EXPECT_EQ(highlightedName(), name);
    EXPECT_EQ(l.cell(kList, 2, 1), std::to_string(std::stoi(id) + 1));
    // Numeric stops: the thumb in the middle of the codes.
    l.thumb(kList, 50);
    // Stop 50 is 1 + 299 / 99 * 49 = 148.99, cut to 148, and goods 148 exists.
    EXPECT_EQ(l.cell(kList, l.selected(kList), 1), std::to_string(static_cast<int>(1 + 299.0 / 99 * 49)));
}

TEST_F(Lists, Locators) {
    addGoods(300);
    const auto all = names();
    {
        Orders s;
        s.byName.locator = Locator::Entry;
        open(s);
        auto l = list();
        // The first character moves the focus from the list to the entry; accepting the text there
        // moves the list and gives the focus back.
        l.key(kList, rt::Key::typed("К"_cp[0]));
        EXPECT_EQ(l.model().focused(), kLocator);
        l.type(kLocator, "М"_cp);
        EXPECT_EQ(highlightedName(), firstAtOrAfter("М"_cp));
        EXPECT_EQ(l.cell(kList, 1, 0), firstAtOrAfter("М"_cp));
        EXPECT_EQ(l.model().focused(), kList);
        l.press(kClose);
    }
    {
        Orders s;
        s.byName.locator = Locator::Incremental;
        open(s);
        auto l = list();
        // Names with Л are numbered 1023, 1053, 1083, 1113 and so on, so Л 11 finds Л 1113, and
        // with the two digits taken off again the search goes back to Л 1023.
        for (char c : std::string("Л 11"_cp)) l.key(kList, c == ' ' ? rt::Key::typed(' ') : rt::Key::typed(c));
        EXPECT_EQ(highlightedName(), firstAtOrAfter("Л 11"_cp));
        l.key(kList, rt::Key::Backspace);
        l.key(kList, rt::Key::Backspace);
        EXPECT_EQ(highlightedName(), firstAtOrAfter("Л "_cp));
        l.key(kList, rt::Key::PgDn);  // a scroll clears the locator text
        l.key(kList, rt::Key::typed("Б"_cp[0]));
        EXPECT_EQ(highlightedName(), firstAtOrAfter("Б"_cp));
        l.press(kClose);
    }
    {
        Orders s;
        s.byName.locator = Locator::Step;
        open(s);
        auto l = list();
        std::vector<std::string> withB;
        for (const std::string& n : all)
            if (n[0] == "Б"_cp[0]) withB.push_back(n);
        ASSERT_EQ(withB.size(), 10u);
        std::vector<std::string> stepped;
        // One press more than there are names: the first press finds the first Б, nine more step
        // down, and the eleventh meets a name with В and starts again from the first.
        for (std::size_t i = 0; i <= withB.size(); ++i) {
            l.key(kList, rt::Key::typed("Б"_cp[0]));
            stepped.push_back(highlightedName());
        }
        std::vector<std::string> expected = withB;
        expected.push_back(withB.front());  // and again from the first of them
        EXPECT_EQ(stepped, expected);
        l.press(kClose);
    }
}

// The step locator on a number: the next row whose number begins with the digit typed.
TEST_F(Lists, AStepLocatorOnANumberFindsTheNextNumberBeginningWithTheDigit) {
    {
        FileUse use{STV};
        // The names repeat the numbers, so highlightedName gives the number. 200 and 2002 are
        // archived, and with the filter a 2 steps to 2001 and then back to 2.
        for (int id : {1, 2, 3, 15, 200, 1001, 2001, 2002, 3000}) {
            STV.clear();
            STV->ID = id;
            STV->Name = std::to_string(id);
            STV->Archive = id == 200 || id == 2002;
            ASSERT_EQ(STV.add(), 0);
        }
    }
    // Each case starts on 1. With 22222 the search runs up through 2, 200, 2001 and 2002, finds
    // nothing higher and starts again from the lowest number. In 0A the zero beeps because no
    // number begins with it, the letter because it is no digit.
    struct Case {
        const char* filter;
        std::string typed;
        std::vector<std::string> ids;  // highlighted after each character
        int beeps;
    } cases[] = {
        {"", "22222", {"2", "200", "2001", "2002", "2"}, 0},
        {"", "111", {"15", "1001", "1"}, 0},
        {"", "3332", {"3", "3000", "3", "200"}, 0},  // the next after the highlighted row
        {"", "29", {"2", "2"}, 1},                   // no number begins with 9
        {"", "0A", {"1", "1"}, 2},
        {"STV:Archive = 0", "2222", {"2", "2001", "2", "2001"}, 0},
        {"STV:Archive = 0", "9", {"1"}, 1},
    };
    for (const Case& c : cases) {
        Orders s;
        s.byId.locator = Locator::Step;
        s.byId.filter = c.filter;
        open(s);
        auto l = list();
        l.resize(600, 300, kList, 3);  // 2001 and after lie beyond the first page
        l.tab(kSheet, 2);
        l.key(kList, rt::Key::Home);
        const int beeps = ui->beeps();
        std::vector<std::string> ids;
        for (char ch : c.typed) {
            l.key(kList, rt::Key::typed(ch));
            ids.push_back(highlightedName());
            EXPECT_EQ(l.rows(kList), 3) << c.typed;
        }
        EXPECT_EQ(ids, c.ids) << c.filter << " " << c.typed;
        EXPECT_EQ(ui->beeps() - beeps, c.beeps) << c.filter << " " << c.typed;
        l.press(kClose);
    }
}

// Waybill lines by waybill: numbers repeat, and a range fixes the number for every row.
class LinesList : public ListTemplate {
public:
    explicit LinesList(bool ranged) : ListTemplate("Browse:ND", NData, {&NData}), ranged_(ranged) {}

private:
    void layout(rt::Window& w) override {
        w.setCaption("Строки"_cp);
        listBox(kList, "40R~Строка~@n6@40R~Накладная~@n6@", 10);
        column(NData->ID);
        column(NData->ID_HN);
        SortOrder o{.key = "BY_HN", .locator = Locator::Step};
        if (ranged_) {
            o.range = 1;
            // prime fills in the field the range holds fixed, so only the lines of waybill 5 are
            // shown.
            o.prime = [] { NData->ID_HN = 5; };
        }
        sortOrder(o);
        closeButton(kClose, "Закрыть"_cp);
    }
    bool ranged_;
};

TEST_F(Lists, AStepLocatorStepsThroughEqualNumbersAndKeepsTheCharacterRuleInARange) {
    const std::string savedLines = NData_file;
    NData_file = (dir / "NData.tps").string();
    {
        FileUse use{NData};
        const int waybills[] = {5, 5, 5, 51, 7};
        for (int i = 0; i < 5; ++i) {
            NData.clear();
            NData->ID = i + 1;
            NData->ID_HN = waybills[i];
            ASSERT_EQ(NData.add(), 0);
        }
    }
    struct Case {
        bool ranged;
        std::string typed;
        std::vector<std::string> lines;  // the line highlighted after each character
    } cases[] = {
        {false, "55555", {"2", "3", "4", "1", "2"}},
        {false, "757", {"5", "4", "5"}},  // 51 comes after 7
        {true, "557", {"2", "3", "1"}},  // any other digit: back to the first line
    };
    for (const Case& c : cases) {
        rt::start([ranged = c.ranged] {
            FileUse use{NData};
            callProcedure<LinesList>(0, ranged);
        });
        ui->settle();
        auto l = ui->window("Строки"_cp);
        l.resize(600, 300, kList, 2);  // the third line of 5 lies beyond the page
        std::vector<std::string> lines;
        for (char ch : c.typed) {
            l.key(kList, rt::Key::typed(ch));
            lines.push_back(l.cell(kList, l.selected(kList), 0));
        }
        EXPECT_EQ(lines, c.lines) << c.ranged << " " << c.typed;
        l.press(kClose);
    }
    NData_file = savedLines;
}

TEST_F(Lists, InsertAndAddAnotherThroughTheForm) {
    addGoods(30);
    open();
    auto l = list();
    l.press(kInsert);
    auto form = ui->window("Внесение новой записи"_cp);
    form.type("Код:"_cp, "501");
    form.type("Наименование:"_cp, "Ящик"_cp);
    // Insert pressed on the toolbar while the form is open saves the record and asks for another.
    ASSERT_TRUE(forwardToolbarPress(Tool::Insert, form.thread()));
    ui->settle();
    // Saved, and the form comes again for the next record.
    auto again = ui->window("Внесение новой записи"_cp);
    again.type("Код:"_cp, "502");
    again.type("Наименование:"_cp, "Абажур"_cp);
    again.press(GoodsForm::kOk);
    EXPECT_FALSE(ui->isOpen("Внесение новой записи"_cp));
    EXPECT_EQ(highlightedName(), "Абажур"_cp);  // the list stands on the new record
    const auto all = names();
    EXPECT_NE(std::find(all.begin(), all.end(), "Ящик"_cp), all.end());

    // A change from the toolbar; a cancelled one keeps the page and the highlight.
    l.selectRow(kList, 3);
    const std::string third = highlightedName();
    const auto page = shown();
    ASSERT_TRUE(forwardToolbarPress(Tool::Change, l.thread()));
    ui->settle();
    auto change = ui->window("Изменение данных записи"_cp);
    EXPECT_EQ(change.text(change.model().order()[3]), third);
    change.press(GoodsForm::kCancel);
    EXPECT_EQ(shown(), page);
    EXPECT_EQ(highlightedName(), third);
    // Delete removes the row.
    l.key(kList, rt::Key::Delete);
    ui->window("Удаление записи"_cp).press(GoodsForm::kOk);
    EXPECT_EQ(names().size(), 31u);
    const auto after = shown();
    EXPECT_EQ(std::find(after.begin(), after.end(), third), after.end());
    // The deleted row is made up for by reading another, so the page is full again.
    EXPECT_EQ(l.rows(kList), 10);
}

TEST_F(Lists, SelectModeOpensAtTheCallersRecordAndLeavesTheChoice) {
    addGoods(300);
    // The list opens at goods 150, which open left in the buffer, and not at the start of the
    // file.
    auto out = open({}, Request::Select, 150);
    auto l = list();
    EXPECT_FALSE(l.hidden(kSelect));
    EXPECT_TRUE(sharedToolbar().enabled(Tool::Select));
    {
        FileUse use{STV};
        STV->ID = 150;
        STV.get("BY_ID");
        EXPECT_EQ(highlightedName(), std::string(rt::clip(STV->Name.view())));
    }
    l.selectRow(kList, 3);
    const int chosen = std::stoi(l.cell(kList, 3, 1));
    l.doubleClick(kList, 3);
    EXPECT_FALSE(ui->isOpen("Товары"_cp));
    EXPECT_EQ(out->response, Response::Completed);
    // The id is read from the buffer after the call: choosing a row leaves its record there for
    // the caller.
    EXPECT_EQ(out->id, chosen);

    out = open({}, Request::Select, 10);
    list().press(kClose);
    EXPECT_EQ(out->response, Response::Cancelled);
}

TEST_F(Lists, FiltersAndRangesHideRecords) {
    addGoods(60);
    Orders s;
    s.byName.filter = "STV:Archive = 0";
    s.byId.key = "BY_TTV";
    s.byId.stops = Stops::None;
    s.byId.range = 1;
    s.byId.prime = [] { STV->ID_TTV = "2"; };
    open(s);
    auto l = list();
    std::set<int> seen;
    // 52 records at ten a page need six pages; the seventh shows rows already seen, and the set
    // drops repeats.
    for (int page = 0; page < 7; ++page) {
        for (const auto& id : shown(1)) seen.insert(std::stoi(id));
        l.key(kList, rt::Key::PgDn);
    }
    EXPECT_EQ(seen.size(), 60u - 8u);  // 7, 14, ... 56 are archived
    for (int id : seen) EXPECT_NE(id % 7, 0) << id;
    l.tab(kSheet, 2);
    l.key(kList, rt::Key::Home);
    // The filter belongs to the first order alone, so archived goods of the range, such as 14, may
    // appear here. 59 is the highest code up to 60 that leaves 2 when divided by 3.
    for (const auto& id : shown(1)) EXPECT_EQ(std::stoi(id) % 3, 2) << id;
    EXPECT_EQ(l.rows(kList), 10);
    l.key(kList, rt::Key::End);
    EXPECT_EQ(shown(1).back(), "59");
}

TEST_F(Lists, AnInvalidFilterGivesMessage36AndTheListGoesOn) {
    addGoods(20);
    Orders s;
    s.byName.filter = "STV:Archive = (";
    // The answer is set before the list opens, since the message comes while the view is being
    // opened and would wait for a button.
    ui->answer(rt::Button::Ok, "при открытии текущего списка"_cp);
    open(s);
    EXPECT_EQ(list().rows(kList), 10);
    ui->expectAllAnswered();
}

TEST_F(Lists, AnEmptyFileOffersOnlyInsert) {
    open();
    auto l = list();
    EXPECT_EQ(l.rows(kList), 0);
    EXPECT_FALSE(l.enabled(kChange));
    EXPECT_FALSE(l.enabled(kDelete));
    EXPECT_FALSE(sharedToolbar().enabled(Tool::Change));
    ui->answerPopup(2);  // "Изменить" is greyed: nothing happens
    l.key(kList, rt::Key::MouseRight);
    EXPECT_FALSE(ui->isOpen("Изменение данных записи"_cp));
    ASSERT_FALSE(ui->popups().empty());
    // The marks for greyed items, the separator and the hot key do not appear in the recorded
    // text.
    EXPECT_EQ(ui->popups().back(), "Добавить|Изменить|Удалить|Выбрать"_cp);
    ui->answerPopup(1);
    l.key(kList, rt::Key::MouseRight);
    auto form = ui->window("Внесение новой записи"_cp);
    form.type("Код:"_cp, "7");
    form.type("Наименование:"_cp, "Гвоздь"_cp);
    form.press(GoodsForm::kOk);
    EXPECT_EQ(l.rows(kList), 1);
    EXPECT_TRUE(l.enabled(kChange));
    EXPECT_TRUE(sharedToolbar().enabled(Tool::Change));
}

}  // namespace
}  // namespace core::testing
