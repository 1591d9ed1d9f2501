#pragma once
// The list: a procedure that shows the records of one file through a view, a page at a time.
// A list states its particulars and the template does the rest:
//
//   class ClientList : public core::ListTemplate {
//   public:
//       ClientList() : ListTemplate("Browse:CLI", CLI, {&CLI, &ACLI}) { useForm<ClientForm>(); }
//   private:
//       void layout(rt::Window& w) override {
//           w.setCaption("Справочник клиентов"_cp);
//           listBox(1, "160L(2)|M~Подразделение~@s40@60L~Телефон~@s10@", 10);
//           column(CLI->Name);
//           column(CLI->Telephone);
//           buttons(2, {"&Выбрать"_cp, "Добавить"_cp, "Изменить"_cp, "Удалить"_cp});
//           sheet(6);
//           sortTab(7, "По названию"_cp, {.key = "BY_NAME", .locator = Locator::Entry,
//                                          .stops = Stops::String, .stopClasses = 9});
//           locatorEntry(10, 8, "Подразделение:"_cp, CLI->Name, "@s40");
//           closeButton(9, "Закрыть"_cp);
//       }
//   };
//
// What the template does (the rules of the list, in short):
// - Only the rows that the list box shows are read; each row keeps the record's view position
//   and a copy of the record, which becomes the buffer's content when the row becomes current
//   (with the row's extra values copied back into their variables).
// - Sort orders: one per tab of the sheet (or one without a sheet); each with a key, a filter
//   text over bound names, a range (leading key components fixed to the values that prime()
//   leaves in the buffer), a locator kind and a thumb-stop kind on the key's leading field.
// - The refresh checks the sort order: a changed tab or the force-refresh flag (focus, resize,
//   a filter control) rebuilds the page: the first time (not in select mode) from the top,
//   otherwise around the highlighted record (select mode: the caller's record).
// - Scrolling reads at the edge; page up and down read a page; top and bottom rebuild; the
//   thumb (0..100) jumps through 100 stops computed from the first and last keys.
// - Locators: entry (typing in the list moves to the entry), step (the same letter steps
//   through the records that begin with it), incremental (typed text accumulates). A step
//   locator on a whole-number field (not fixed by the range) moves to the next row whose
//   number, in decimal, begins with the digit typed, then again from the first such row; with
//   no such row (or a typed non-digit) the list stays and beeps.
// - Keys: double click (select or change), Insert, Delete, Ctrl+Enter; the right-click popup;
//   toolbar 2000..2003 press insert, change, delete, select; 2012 acts as F1.
// - The update form is called with RequestCode 1, 2 or 3 (record in the buffer) in a loop
//   while it asks for another record (NavigationCode 2000); afterwards the page is rebuilt
//   around the saved record, or kept.
// - Select mode (RequestCode 4): the select button is shown, enabled while there are rows; it
//   leaves the highlighted record in the buffer and ResponseCode 1; closing gives 2.
// - The toolbar and the keys follow the buttons' enabled state (a hidden button still acts).
// - A failed read shows standard message 35 with the file's label and closes the list; a view
//   that cannot be opened (its filter refused) shows message 36 and the list goes on without
//   the filter.

#include "core/framework/procedure.h"
#include "core/framework/record_file.h"
#include "platform/view/view.h"
#include "platform/window/queue_rows.h"

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

enum class Locator { None, Entry, Step, Incremental };
enum class Stops { None, String, Numeric };

struct SortOrder {
    std::string key{};
    std::string filter{};         // an expression over bound names; empty: none
    std::size_t range = 0;        // leading key components fixed while the view is open
    std::function<void()> prime{};  // puts the range values into the buffer
    Locator locator = Locator::None;
    Stops stops = Stops::None;
    long stopKeyLength = 40;      // string stops
    int stopClasses = 9;
    int locatorEntry = 0;         // the entry of an entry locator (locatorEntry())
};

class ListTemplate : public Procedure {
public:
    // file: the list's primary file; files: every file the list uses, in its order (the
    // primary file is added at the end when it is not among them).
    template <class T>
    ListTemplate(std::string name, rt::FileRef<T>& file, std::vector<RecordFile> files)
        : ListTemplate(std::move(name), RecordFile(file), rt::ViewFile(file), std::move(files)) {}
    ~ListTemplate() override;

    // The rows as shown (cp1251 texts), for the list's own routines and for tests.
    int rowCount() const { return static_cast<int>(rows_.size()); }
    int highlighted() const { return highlighted_; }

protected:
    // --- particulars -----------------------------------------------------------------------
    // Runs the update form (RequestCode, NavigationCode and the buffer are set).
    template <class F, class... A>
    void useForm(A... args) {
        form_ = [=] {
            F f(args...);
            f.run();
        };
    }
    // The form of another subsystem, by its name in the procedure table (procedure_table.h).
    void useNamedForm(std::string name);
    // Priming of a new record before the form is called for insert.
    virtual void primeInsert() {}
    // After every event of the list box (selection, keys, scrolling, thumb, accept).
    virtual void onListEvent() {}
    // An alerted key of the list box (double click, Insert, Delete, ...) before the template's
    // own action for it; true when the list took the key.
    virtual bool listKey(int /*key*/) { return false; }
    // F1, toolbar 2012 and the help button.
    virtual void onHelp() {}
    // The text of the popup's select item with rows, in and out of select mode.
    virtual std::string popupSelectItem(bool selectMode) const;
    // The right-click popup's text, with and without rows, and the button its item presses
    // (a template button, or any button of the list's own: it is pressed).
    virtual std::string popupText(bool anyRows) const;
    virtual int popupButton(int item) const;

    // --- controls, in layout ------------------------------------------------------------------
    rt::Control& listBox(int n, std::string_view format, int visibleRows);
    // A displayed column: a record field or any variable (read after every record), or a
    // callable giving a value.
    template <class V>
    void column(const V& source) {
        if constexpr (std::is_invocable_v<const V&>) {
            columns_.push_back([f = source] { return rt::detail::toCell(f()); });
        } else {
            columns_.push_back([p = &source] { return rt::detail::toCell(*p); });
        }
    }
    // A variable kept with each row and copied back when the row becomes current.
    template <class V>
    void extra(V& variable) {
        extras_.push_back({[p = &variable] { return std::any(*p); },
                           [p = &variable](const std::any& a) { *p = std::any_cast<const V&>(a); }});
    }
    // Select, insert, change and delete buttons with consecutive numbers from n.
    void buttons(int n, std::vector<std::string_view> texts);
    rt::Control& selectButton(int n, std::string_view text);
    rt::Control& insertButton(int n, std::string_view text);
    rt::Control& changeButton(int n, std::string_view text);
    rt::Control& deleteButton(int n, std::string_view text);
    rt::Control& closeButton(int n, std::string_view text);
    rt::Control& helpButton(int n, std::string_view text);
    rt::Control& sheet(int n);
    // A tab of the sheet with its sort order; the next controls go onto the tab.
    rt::Control& sortTab(int n, std::string_view text, SortOrder order);
    // The sort order of a list without a sheet.
    void sortOrder(SortOrder order);
    // The entry (with its prompt) of the last sort order's entry locator, bound to its
    // locator field.
    template <class F>
    rt::Control& locatorEntry(int prompt, int entry, std::string_view promptText, F& field,
                              std::string_view picture) {
        window().prompt(prompt, promptText);
        orders_.back().locatorEntry = entry;
        return window().entry(entry, rt::bind(field), picture);
    }

    // --- state and routines --------------------------------------------------------------------
    bool selectMode() const { return ProcOriginalRequest == Request::Select; }
    int currentOrder() const { return current_; }  // 1-based
    const SortOrder& order() const { return orders_[static_cast<std::size_t>(current_ - 1)]; }
    rt::View& view() { return view_; }
    const RecordFile& recordFile() const { return file_; }
    int listControl() const { return list_; }
    const std::string& locatorText() const { return locatorText_; }

    // Re-reads the highlighted record by its position, with change watching armed.
    void rereadHighlighted();
    // Rebuilds the page around the record in the buffer: by its key value, or (after a save)
    // by the file's position of it.
    void locateByKey();
    void locateByPosition();
    // Recomputes the thumb stops of the current sort order.
    void computeStops();

private:
    enum class Reset { None, FromPosition, KeepPage, Fresh, FromEnd };
    enum class LocateBy { None, Key, Position };
    struct Row {
        std::vector<rt::ListCell> cells;
        std::vector<std::any> extras;
        std::string position;
        RecordImage record;
    };
    struct Extra {
        std::function<std::any()> save;
        std::function<void(const std::any&)> restore;
    };
    class Rows;
    struct Buttons {
        int select = 0, insert = 0, change = 0, remove = 0, close = 0, help = 0;
    };

    ListTemplate(std::string name, RecordFile file, rt::ViewFile viewFile, std::vector<RecordFile> files);

    void buildWindow(rt::Window& w) override;
    bool openRecord() override;
    void windowOpened() override;
    bool templateEvent(const rt::WindowEvent& ev) override;
    void toolbarSetup() override;
    void refresh() override;
    int firstControl() const override;

    void sortOrderCheck();
    void openView();
    void resetView();
    void refill();
    void fill();
    void makeCurrent();
    void showHighlight();
    void postNewSelection();
    int pageSize() const;
    bool fullPage() const { return static_cast<int>(rows_.size()) >= pageSize(); }
    [[noreturn]] void readFailed();

    void listEvent(const rt::WindowEvent& ev);
    void scroll(int event);
    void thumbTo(int position);
    void updateThumb();
    void typed(char c);
    void stepLocate(char c);
    // The step locator on a whole-number field: the next row whose number begins with the digit.
    bool numberStep() const;
    void stepLocateNumber(char c);
    // The first row at or after `from` whose number begins with the digit, found by locating
    // once for each power of ten; false when there is none. The view is left at the row.
    bool findNumber(int digit, std::int64_t from);
    // The locator number of the first row of the view at or after `from`; nothing at its end.
    std::optional<std::int64_t> locateNumber(std::int64_t from);
    void popup();
    bool press(int button);
    void pressSelect();
    void pressClose();
    void callFormAndShow(rt::Long request);
    void pressInsert();
    void pressChange();
    void pressDelete();
    void afterForm();
    void callForm();
    void toolbarEvent();

    // The locator field (the leading field of the order's key) of a record.
    const rt::FieldDecl* locatorField() const;
    std::string locatorValue(const void* rec) const;
    void setLocatorField(std::string_view text);
    int compareLocator(const void* rec, std::size_t stop) const;

    RecordFile file_;
    rt::View view_;
    std::function<void()> form_;
    std::vector<std::function<rt::ListCell()>> columns_;
    std::vector<Extra> extras_;
    std::vector<SortOrder> orders_;
    std::vector<int> tabs_;  // tab control of each order (0: no sheet)
    std::shared_ptr<Rows> source_;
    int list_ = 0, sheet_ = 0, designedRows_ = 10;
    Buttons buttons_;

    std::deque<Row> rows_;
    int highlighted_ = 0;
    int toRead_ = 0;
    bool backward_ = false;
    bool addMode_ = true;
    Reset reset_ = Reset::None;
    LocateBy locate_ = LocateBy::None;
    int current_ = 0, previous_ = 0;
    bool firstBuild_ = true;
    bool formReturned_ = false;  // the page was rebuilt after a form: its closing is no news
    std::string savedPosition_;
    std::vector<std::string> stopTexts_;  // string stops
    std::vector<rt::Long> stopNumbers_;    // numeric stops
    int thumb_ = 0;
    std::string locatorText_;  // incremental locator
    RecordImage scratch_;      // a record for comparing stops
};

}  // namespace core
