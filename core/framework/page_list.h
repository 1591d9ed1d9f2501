#pragma once
// The page-loaded list of one file through a view, in the window of a host procedure: the
// machinery of the list template (core::ListTemplate runs its window around one), usable as
// well for a list box inside a form's window or for several lists of one window.
//
//   class WaybillForm : public core::UpdateForm {
//   public:
//       WaybillForm() : UpdateForm("Update:HN", HN, {&HN, &ND, &STV}), lines_(ND) {
//           embed(lines_);                       // events, refresh, toolbar (update_form.h)
//           lines_.useForm<LineForm>();
//           lines_.onPrimeInsert([] { ND->ID_HN = HN->ID; });
//           lines_.view().join(STV, "BY_ID", {"ID_STV"});
//       }
//   private:
//       void layout(rt::Window& w) override {
//           ...
//           lines_.listBox(30, "160L(2)|M~Наименование~@s40@", 8);
//           lines_.column(STV->Name);
//           lines_.sortOrder({.key = "BY_HN", .filter = "ND:ID_HN = HeaderID", .range = 1,
//                             .prime = [] { ND->ID_HN = HN->ID; }});
//           lines_.insertButton(31, "&Добавить"_cp);
//           lines_.changeButton(32, "&Изменить"_cp);
//           lines_.deleteButton(33, "&Удалить"_cp);
//       }
//       core::PageList lines_;
//   };
//
// A host that is no update form wires the list itself: setHost (its RefreshWindow, its way
// out after a failed read), attach(window) before the list's controls, opened() once the
// window is open, event() first for every event, refresh(forceRefresh) in its refresh.
//
// The rules are the list template's (list_template.h). Where a list differs by its host:
// - the select and close buttons leave their response through Host::close (no host: the
//   window closes); a failed read shows message 35, then Host::failed (no host: the window
//   closes and the list stops reading);
// - an embedded list (Host::embedded) acts on the toolbar's record buttons only while its
//   list box has the focus, takes F1 only from its list box, and keeps the toolbar only
//   until the host takes it back (releaseToolbar);
// - a list without template buttons and without a popup text of its own shows no popup;
// - SortOrder::locatorComponent names the key component of the locator (the leading one
//   unless given); below a range only the step by characters applies;
// - SortOrder::accept (a test in code beside the filter) hides the records it refuses from
//   the page; Stops::Ends makes the thumb's upper half the first page, its lower half the
//   last.

#include "core/framework/list_locator.h"
#include "core/framework/procedure_codes.h"
#include "core/framework/record_file.h"
#include "core/framework/row_window.h"
#include "core/framework/sort_order.h"
#include "platform/view/view.h"
#include "platform/window/binding.h"
#include "platform/window/queue_rows.h"
#include "platform/window/window.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace core {

class PageList {
public:
    // What the list needs of the procedure whose window holds it.
    struct Host {
        std::function<void()> refreshWindow{};        // the host's RefreshWindow
        std::function<void(rt::Long)> close{};        // select, close: response, window closes
        std::function<void()> failed{};               // after message 35; may leave the host
        std::function<bool()> selectMode{};           // the host picks a record (RequestCode 4)
        bool embedded = false;
    };

    template <class T>
    explicit PageList(rt::FileRef<T>& file) : PageList(RecordFile(file), rt::ViewFile(file)) {}
    PageList(RecordFile file, rt::ViewFile viewFile);
    ~PageList();
    PageList(const PageList&) = delete;
    PageList& operator=(const PageList&) = delete;

    void setHost(Host host) { host_ = std::move(host); }
    const Host& host() const { return host_; }
    // The window the controls go into; before the first control.
    void attach(rt::Window& w) { window_ = &w; }
    bool attached() const { return window_ != nullptr; }

    // --- particulars -----------------------------------------------------------------------
    // The update form, run with RequestCode and NavigationCode set and the record in the buffer.
    template <class F, class... A>
    void useForm(A... args) {
        form_ = [=] {
            F f(args...);
            f.run();
        };
    }
    // The form of another subsystem, by its name in the procedure table (procedure_table.h).
    void useNamedForm(std::string name);
    void useForm(std::function<void()> run) { form_ = std::move(run); }
    // Priming of a new record (the buffer cleared) before the form is called for insert.
    void onPrimeInsert(std::function<void()> f) { primeInsert_ = std::move(f); }
    // After every event of the list box.
    void onListEvent(std::function<void()> f) { listEvent_ = std::move(f); }
    // An alerted key of the list box before the list's own action; true when taken.
    void onListKey(std::function<bool(int)> f) { listKey_ = std::move(f); }
    // F1, toolbar 2012 and the help button.
    void onHelp(std::function<void()> f) { help_ = std::move(f); }
    // The popup's select item (in and out of select mode), its text (with and without rows)
    // and the button its item presses.
    void popupSelectItem(std::function<std::string(bool)> f) { popupSelectItem_ = std::move(f); }
    void popupText(std::function<std::string(bool)> f) { popupText_ = std::move(f); }
    void popupButton(std::function<int(int)> f) { popupButton_ = std::move(f); }
    std::string standardPopupSelectItem(bool selectMode) const;
    std::string standardPopupText(bool anyRows) const;
    int standardPopupButton(int item) const;

    // --- controls, in the host's layout ----------------------------------------------------------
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
    // The entry (with its prompt) of the last sort order's entry locator.
    template <class F>
    rt::Control& locatorEntry(int prompt, int entry, std::string_view promptText, F& field,
                              std::string_view picture) {
        window().prompt(prompt, promptText);
        orders_.back().locatorEntry = entry;
        return window().entry(entry, rt::bind(field), picture);
    }

    // --- driven by the host ------------------------------------------------------------------
    // The window is open: the select button outside select mode, the alerted keys.
    void opened();
    // Every event of the host's window; true when it was the list's alone.
    bool event(const rt::WindowEvent& ev);
    // The list's part of the host's refresh (no redisplay): the sort order, the thumb, the
    // locator field. force: the host's force-refresh flag.
    void refresh(bool force);
    // The list takes the shared toolbar; releaseToolbar: the host has taken it back.
    void takeToolbar();
    void releaseToolbar() { ownsToolbar_ = false; }
    bool ownsToolbar() const { return ownsToolbar_; }
    // The next refresh rebuilds the page from the top (a filter variable changed).
    void restart();

    // --- state and routines ------------------------------------------------------------------
    int rowCount() const { return rows_.count(); }
    int highlighted() const { return highlighted_; }
    // The view position of the highlighted row's record; empty without rows.
    std::string highlightedPosition() const;
    bool selectMode() const { return host_.selectMode && host_.selectMode(); }
    int currentOrder() const { return current_; }  // 1-based
    int orderCount() const { return static_cast<int>(orders_.size()); }
    const SortOrder& order() const { return orders_[static_cast<std::size_t>(std::max(current_, 1) - 1)]; }
    rt::View& view() { return view_; }
    const RecordFile& recordFile() const { return file_; }
    int listControl() const { return list_; }
    const std::string& locatorText() const { return locatorText_; }
    // The request of the form call in progress, or the last one (1 insert, 2 change, 3 delete).
    rt::Long formRequest() const { return request_; }

    // Re-reads the highlighted record by its position, with change watching armed.
    void rereadHighlighted();
    // Rebuilds the page around the record in the buffer: by its key value, or (after a save)
    // by the file's position of it.
    void locateByKey();
    void locateByPosition();
    // Rebuilds the page from the top, or from its first row keeping the highlighted record.
    void fromStart();
    void keepPage();
    // Recomputes the thumb stops of the current sort order.
    void computeStops();

private:
    // How refill builds the page: around the view's position, keeping the page's first row,
    // afresh from the top, or from the end.
    enum class Reset { FromPosition, KeepPage, Fresh, FromEnd };
    enum class LocateBy { Key, Position };
    using Direction = RowWindow::Direction;
    struct Extra {
        std::function<std::any()> save;
        std::function<void(const std::any&)> restore;
    };
    class Rows;
    struct Buttons {
        int select = 0, insert = 0, change = 0, remove = 0, close = 0, help = 0;
    };

    rt::Window& window() const { return *window_; }
    void refreshWindow();
    void sortOrderCheck(bool force);
    void openView();
    void resetView(LocateBy by);
    void refill(Reset reset);
    // Reads up to count rows in the direction (rows_.fill); a failed read closes the list.
    // The number not read.
    int read(Direction d, int count);
    RowWindow::Row makeRow(std::string position) const;
    void makeCurrent();
    void showHighlight();
    void postNewSelection();
    int pageSize() const;
    bool fullPage() const { return rows_.count() >= pageSize(); }
    void readFailed();

    void listEvent(const rt::WindowEvent& ev);
    void scroll(int event);
    void thumbTo(int position);
    void updateThumb();
    void typed(char c);
    void stepLocate(char c);
    // The step locator on a whole-number field: the next row whose number begins with the digit.
    void stepLocateNumber(char c);
    void popup();
    bool press(int button);
    bool templateButton(int n) const;
    void pressSelect();
    void pressClose();
    void pressHelp();
    void callFormAndShow(rt::Long request);
    void pressInsert();
    void pressChange();
    void pressDelete();
    void afterForm();
    void callForm();
    void toolbarEvent();
    void help();

    // The locator of the current sort order.
    ListLocator locator() const { return ListLocator(file_, order()); }
    void setLocatorField(std::string_view text) { locator().set(text); }

    RecordFile file_;
    rt::View view_;
    Host host_;
    rt::Window* window_ = nullptr;
    std::function<void()> form_;
    std::function<void()> primeInsert_, listEvent_, help_;
    std::function<bool(int)> listKey_;
    std::function<std::string(bool)> popupSelectItem_, popupText_;
    std::function<int(int)> popupButton_;
    std::vector<std::function<rt::ListCell()>> columns_;
    std::vector<Extra> extras_;
    std::vector<SortOrder> orders_;
    std::vector<int> tabs_;  // tab control of each order (0: no sheet)
    std::shared_ptr<Rows> source_;
    int list_ = 0, sheet_ = 0, designedRows_ = 10;
    Buttons buttons_;

    RowWindow rows_;
    int highlighted_ = 0;
    bool failed_ = false;      // a read failed: the window is closing
    int current_ = 0, previous_ = 0;
    bool firstBuild_ = true;
    bool rebuild_ = false;     // restart(): the next refresh rebuilds
    bool formReturned_ = false;  // the page was rebuilt after a form: its closing is no news
    bool ownsToolbar_ = false;
    rt::Long request_ = 0, response_ = 0;
    std::vector<std::string> stopTexts_;  // string stops
    std::vector<rt::Long> stopNumbers_;    // numeric stops
    int thumb_ = 0;
    std::string locatorText_;  // incremental locator
    RecordImage scratch_;      // a record for comparing stops
};

}  // namespace core
