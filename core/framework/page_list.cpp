/*
 * Shows one page of a file's records in a list box, moves it by keys, thumb, locators and sort
 * tabs, and calls a form on the highlighted record. Window events enter through event and lead to
 * a scroll, a locate or a button press; these read rows from view_ into rows_, set highlighted_
 * and put the highlighted record back into the file buffer. Rows count from 1, and highlighted_ is
 * 0 for an empty page. The list box and a sort order must be laid out before opened runs; refresh
 * then opens the view and builds the first page.
 */
#include "core/framework/page_list.h"

#include "core/framework/list_template_stops.h"
#include "core/framework/thumb.h"
#include "core/framework/procedure_table.h"
#include "core/framework/shared_toolbar.h"
#include "core/names/messages.h"
#include "core/standard_message.h"
#include "platform/errors/error_codes.h"
#include "platform/store/read_scope.h"
#include "platform/text/charcase.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/dialogs.h"
#include "platform/window/events.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace core {

using namespace rt::literals;

// The rows of the list box.
class PageList::Rows : public rt::RowSource {
public:
    // Refers to the list's own row window, so a refilled page is seen here at once; the source
    // must not be asked for cells once the list is gone.
    explicit Rows(const RowWindow& rows) : rows_(rows) {}
    std::size_t count() const override { return rows_.size(); }
    rt::ListCell cell(std::size_t row, std::size_t column) const override {
        if (row < 1 || row > rows_.size()) return {};
        const RowWindow::Row& r = rows_.row(static_cast<int>(row));
        return column < r.cells.size() ? r.cells[column] : rt::ListCell{};
    }

private:
    const RowWindow& rows_;
};

PageList::PageList(RecordFile file, rt::ViewFile viewFile)
    : file_(file), view_(viewFile), source_(std::make_shared<Rows>(rows_)), scratch_(file.layout()) {}

PageList::~PageList() = default;

void PageList::useNamedForm(std::string name) {
    form_ = [name = std::move(name)] { callNamed(name); };
}

// --- controls ------------------------------------------------------------------------------

rt::Control& PageList::listBox(int n, std::string_view format, int visibleRows) {
    list_ = n;
    designedRows_ = visibleRows;
    return window().list(n, format, source_, visibleRows);
}

// The texts stand for select, insert, change and delete in that order, and the controls take
// consecutive numbers from n: with n = 2 and four texts, 2 to 5. A shorter list leaves out the
// later buttons.
void PageList::buttons(int n, std::vector<std::string_view> texts) {
    if (texts.size() > 0) selectButton(n, texts[0]);
    if (texts.size() > 1) insertButton(n + 1, texts[1]);
    if (texts.size() > 2) changeButton(n + 2, texts[2]);
    if (texts.size() > 3) deleteButton(n + 3, texts[3]);
}

rt::Control& PageList::selectButton(int n, std::string_view text) {
    buttons_.select = n;
    return window().button(n, text);
}
rt::Control& PageList::insertButton(int n, std::string_view text) {
    buttons_.insert = n;
    return window().button(n, text);
}
rt::Control& PageList::changeButton(int n, std::string_view text) {
    buttons_.change = n;
    return window().button(n, text);
}
rt::Control& PageList::deleteButton(int n, std::string_view text) {
    buttons_.remove = n;
    return window().button(n, text);
}
rt::Control& PageList::closeButton(int n, std::string_view text) {
    buttons_.close = n;
    return window().button(n, text);
}
rt::Control& PageList::helpButton(int n, std::string_view text) {
    buttons_.help = n;
    return window().button(n, text);
}

rt::Control& PageList::sheet(int n) {
    sheet_ = n;
    return window().sheet(n);
}

rt::Control& PageList::sortTab(int n, std::string_view text, SortOrder order) {
    // The tab goes into the sheet, and what is laid out next goes into the tab. orders_ and tabs_
    // grow together, and the second tab uses the second order, so the calls must follow the order
    // of the tabs.
    window().into(sheet_);
    rt::Control& t = window().tab(n, text);
    window().into(n);
    orders_.push_back(std::move(order));
    tabs_.push_back(n);
    return t;
}

void PageList::sortOrder(SortOrder order) {
    orders_.push_back(std::move(order));
    // 0 says that the order has no tab and keeps tabs_ as long as orders_.
    tabs_.push_back(0);
}

// --- opening -------------------------------------------------------------------------------

void PageList::opened() {
    if (orders_.empty()) throw std::logic_error("a list needs a sort order");
    rt::Window& w = window();
    if (!selectMode() && buttons_.select) {
        w.setHidden(buttons_.select, true);
        w.setEnabled(buttons_.select, false);
    }
    // A picker chooses the highlighted row on Enter, as on a double click.
    if (selectMode() && buttons_.select && !host_.embedded && w.defaultButton() == 0) w.at(buttons_.select).isDefault = true;
    for (int k : {rt::Key::MouseLeft2, rt::Key::Insert, rt::Key::Delete, rt::Key::ctrl(rt::Key::Enter),
                  rt::Key::MouseRight})
        w.alert(list_, k);
    bool typing = false, backspace = false;
    for (const SortOrder& o : orders_) {
        typing = typing || o.locator != Locator::None;
        backspace = backspace || o.locator == Locator::Incremental;
    }
    // Characters are alerted only when some order has a locator. Codes above 127 are included
    // because the Cyrillic letters of code page 1251 lie there.
    if (typing)
        for (int c = 32; c < 256; ++c)
            if (c != 127) w.alert(list_, rt::Key::typed(static_cast<char>(c)));
    if (backspace) w.alert(list_, rt::Key::Backspace);
}

void PageList::refreshWindow() {
    if (host_.refreshWindow) host_.refreshWindow();
    else window().display();
}

void PageList::takeToolbar() {
    SharedToolbar& t = sharedToolbar();
    rt::Window& w = window();
    auto on = [&](int b) { return b != 0 && w.enabled(b); };
    t.setEnabled(Tool::Help, on(buttons_.help));
    t.setEnabled(Tool::Select, on(buttons_.select));
    t.setEnabled(Tool::Insert, on(buttons_.insert));
    t.setEnabled(Tool::Change, on(buttons_.change));
    t.setEnabled(Tool::Delete, on(buttons_.remove));
    t.setEnabled(Tool::Ditto, false);
    // The owner is the thread whose list answers forwarded presses; toolbarEvent and event compare
    // it, so a list that has lost the toolbar leaves it alone.
    t.setOwner(rt::currentThread());
    t.setTooltip(Tool::Insert, "Добавить новую запись"_cp);
    t.display();
    ownsToolbar_ = true;
}

void PageList::toolbarEvent() {
    SharedToolbar& t = sharedToolbar();
    // Another window may have taken the toolbar since, and its tools must not be overwritten.
    if (!ownsToolbar_ || t.owner() != rt::currentThread()) return;
    rt::Window& w = window();
    const bool change = buttons_.change && w.enabled(buttons_.change);
    const bool remove = buttons_.remove && w.enabled(buttons_.remove);
    const bool select = buttons_.select && w.enabled(buttons_.select);  // an empty picker chooses nothing
    if (t.enabled(Tool::Change) != change || t.enabled(Tool::Delete) != remove || t.enabled(Tool::Select) != select) {
        t.setEnabled(Tool::Change, change);
        t.setEnabled(Tool::Delete, remove);
        t.setEnabled(Tool::Select, select);
        t.display();
    }
}

void PageList::restart() {
    // Both are needed: rebuild_ makes the next sortOrderCheck open the view again, and firstBuild_
    // makes it begin at the start of the file instead of at the buffer's key, except in select
    // mode.
    firstBuild_ = true;
    rebuild_ = true;
}

// --- events --------------------------------------------------------------------------------

bool PageList::templateButton(int n) const {
    return n != 0 && (n == buttons_.select || n == buttons_.insert || n == buttons_.change ||
                      n == buttons_.remove || n == buttons_.close || n == buttons_.help);
}

void PageList::help() {
    if (help_) help_();
}

bool PageList::event(const rt::WindowEvent& ev) {
    if (!window_ || !list_) return false;
    rt::Window& w = window();
    if (ev.event == rt::Ev::GainFocus && ownsToolbar_) takeToolbar();  // back from a form that took it
    // Set by afterForm, this spares the freshly filled page a second build when a forced refresh
    // follows; the next event ends that.
    formReturned_ = false;
    if (ev.event == rt::Ev::Accepted && isForwardedToolButton(ev.control)) {
        if (!ownsToolbar_) return false;  // the host's
        // An embedded list shares its window, so it acts on a tool only while the list box has the
        // focus; the event still counts as handled.
        const bool focused = !host_.embedded || w.focused() == list_;
        if (sharedToolbar().owner() == rt::currentThread() && focused) {
            switch (ev.control) {
            case Tool::Select: press(buttons_.select); break;
            case Tool::Help: help(); break;
            case Tool::Insert: press(buttons_.insert); break;
            case Tool::Change: press(buttons_.change); break;
            case Tool::Delete: press(buttons_.remove); break;
            default: break;
            }
        }
        toolbarEvent();
        return true;
    }
    if (ev.event == rt::Ev::Accepted && templateButton(ev.control)) {
        if (ev.control == buttons_.select) pressSelect();
        else if (ev.control == buttons_.insert) pressInsert();
        else if (ev.control == buttons_.change) pressChange();
        else if (ev.control == buttons_.remove) pressDelete();
        else if (ev.control == buttons_.close) pressClose();
        else pressHelp();
        if (w.isOpen()) toolbarEvent();
        return true;
    }
    if (ev.event == rt::Ev::AlertKey && ev.key == rt::Key::F1 && (!host_.embedded || ev.control == list_)) {
        help();
        return true;
    }
    if (sheet_ && ev.control == sheet_ && (ev.event == rt::Ev::NewSelection || ev.event == rt::Ev::TabChanging)) {
        // The new tab is not noted here: sortOrderCheck reads it from the sheet at the next
        // refresh.
        refreshWindow();
        toolbarEvent();
        return true;
    }
    if (ev.control == list_) {
        listEvent(ev);
        if (w.isOpen() && listEvent_) listEvent_();
        toolbarEvent();
        return true;
    }
    const SortOrder& o = order();
    if (o.locatorEntry && ev.control == o.locatorEntry) {
        if (ev.event == rt::Ev::Selected) {
            // Entering the field empties it, so that a search begins with what is typed and not
            // with the highlighted record's value.
            setLocatorField({});
            w.display(o.locatorEntry);
        } else if (ev.event == rt::Ev::Accepted) {
            const std::string value = locator().value(file_.buffer());
            // A blank entry moves nothing. For an incremental locator the entry's text becomes the
            // typed text, so that further characters typed on the list extend it.
            if (!rt::isBlank(value)) {
                if (o.locator == Locator::Incremental) locatorText_ = std::string(rt::clip(value));
                locateByKey();
                w.select(list_);
            }
        }
        toolbarEvent();
        return true;
    }
    toolbarEvent();
    return false;
}

void PageList::listEvent(const rt::WindowEvent& ev) {
    rt::Window& w = window();
    switch (ev.event) {
    case rt::Ev::NewSelection:
        if (rows_.empty()) return;
        highlighted_ = std::clamp(w.selected(list_), 1, rows_.count());
        makeCurrent();
        refreshWindow();
        break;
    case rt::Ev::ScrollUp:
    case rt::Ev::ScrollDown:
    case rt::Ev::PageUp:
    case rt::Ev::PageDown:
    case rt::Ev::ScrollTop:
    case rt::Ev::ScrollBottom:
        scroll(ev.event);
        break;
    case rt::Ev::ScrollDrag:
        thumbTo(ev.thumb);
        break;
    case rt::Ev::AlertKey: {
        const int k = ev.key;
        if (listKey_ && listKey_(k)) break;
        // Insert is tested before the empty page, because it is the one standard action besides
        // the popup that works without rows.
        if (k == rt::Key::Insert) {
            press(buttons_.insert);
        } else if (rows_.empty()) {
            if (k == rt::Key::MouseRight) popup();
        } else if (k == rt::Key::MouseLeft2) {
            press(selectMode() ? buttons_.select : buttons_.change);
        } else if (k == rt::Key::Delete) {
            press(buttons_.remove);
        } else if (k == rt::Key::ctrl(rt::Key::Enter)) {
            press(buttons_.change);
        } else if (k == rt::Key::MouseRight) {
            popup();
        } else if (k == rt::Key::Backspace && order().locator == Locator::Incremental) {
            if (!locatorText_.empty()) locatorText_.pop_back();
            setLocatorField(locatorText_);
            locateByKey();
        } else if (rt::Key::isTyped(k)) {
            typed(rt::Key::typedChar(k));
        }
        break;
    }
    default:
        break;
    }
}

void PageList::typed(char c) {
    rt::Window& w = window();
    const SortOrder& o = order();
    switch (o.locator) {
    case Locator::Entry:
        if (c == ' ' || !o.locatorEntry) return;
        w.select(o.locatorEntry);
        setLocatorField(std::string(1, c));
        w.display(o.locatorEntry);
        break;
    case Locator::Incremental:
        if (locatorText_.size() < 30) locatorText_.push_back(c);
        setLocatorField(locatorText_);
        locateByKey();
        break;
    case Locator::Step:
        stepLocate(c);
        break;
    case Locator::None:
        break;
    }
}

// The comparison ignores case. A row that begins with the character hands over to the one below,
// read in when the highlight stands on the last row. If that row begins otherwise, the search
// starts again from the character, so ten names with Б followed by others come round again on the
// eleventh press.
void PageList::stepLocate(char c) {
    if (highlighted_ < 1 || highlighted_ > rows_.count()) return;
    if (locator().stepsByNumber()) return stepLocateNumber(c);
    auto beginsWith = [&](const RowWindow::Row& r) {
        const std::string v = locator().value(r.record.data());
        return !v.empty() && rt::upper(v[0]) == rt::upper(c);
    };
    if (beginsWith(rows_.row(highlighted_))) {
        if (highlighted_ < rows_.count()) {
            ++highlighted_;
        } else {
            read(Direction::Forward, 1);
            highlighted_ = rows_.count();
        }
        makeCurrent();
    }
    if (!beginsWith(rows_.row(highlighted_))) {
        setLocatorField(std::string(1, c));
        locateByKey();
    } else {
        showHighlight();
        postNewSelection();
    }
}

void PageList::stepLocateNumber(char c) {
    if (c < '0' || c > '9') return rt::beep();
    const int digit = c - '0';
    const ListLocator l = locator();
    const auto numberAt = [&](int row) { return l.number(rows_.row(row).record.data()).value_or(0); };
    const std::int64_t current = numberAt(highlighted_);
    // Equal numbers stand together: the row below may be the next one with this number.
    if (numberBeginsWith(current, digit)) {
        if (highlighted_ == rows_.count()) {
            const std::string here = rows_.back().position;
            read(Direction::Forward, 1);
            if (const int n = rows_.find(here)) highlighted_ = n;
        }
        if (highlighted_ < rows_.count() && numberAt(highlighted_ + 1) == current) {
            ++highlighted_;
            makeCurrent();
            showHighlight();
            postNewSelection();
            return;
        }
    }
    constexpr std::int64_t last = std::numeric_limits<std::int64_t>::max();
    const auto failed = [this] { readFailed(); };
    // First the numbers above the current one, then from the lowest: at 2002 a 2 finds nothing
    // from 2003 up and goes round to 2. The test against last keeps current + 1 from overflowing.
    if ((current < last && l.findNumber(view_, digit, current + 1, failed)) ||
        l.findNumber(view_, digit, std::numeric_limits<std::int64_t>::min(), failed)) {
        locateByPosition();
        return;
    }
    // None: the highlighted record stays (its joined records read again).
    view_.open(rt::View::From::AtPosition, rows_.row(highlighted_).position);
    view_.next();
    makeCurrent();
    showHighlight();
    rt::beep();
}

void PageList::scroll(int event) {
    if (rows_.empty()) return;
    locatorText_.clear();
    const int page = pageSize();
    switch (event) {
    case rt::Ev::ScrollUp:
    case rt::Ev::ScrollDown: {
        const bool up = event == rt::Ev::ScrollUp;
        read(up ? Direction::Backward : Direction::Forward, 1);
        highlighted_ = up ? 1 : rows_.count();
        break;
    }
    case rt::Ev::PageUp:
    case rt::Ev::PageDown: {
        const bool up = event == rt::Ev::PageUp;
        // unread is the number of rows the file could not supply. The highlight moves by it, so
        // that it still covers a page of records: with six of ten rows read, row 3 becomes row 7;
        // with none read, 13 is held to 10.
        const int unread = read(up ? Direction::Backward : Direction::Forward, page);
        highlighted_ += up ? -unread : unread;
        highlighted_ = std::clamp(highlighted_, 1, rows_.count());
        break;
    }
    case rt::Ev::ScrollTop:
    case rt::Ev::ScrollBottom: {
        const bool top = event == rt::Ev::ScrollTop;
        rows_.clear();
        // Opened at the start with nothing read yet, the view gives the last records when read
        // backward, as readEdge also relies on.
        view_.open(rt::View::From::Start);
        read(top ? Direction::Forward : Direction::Backward, page);
        highlighted_ = rows_.empty() ? 0 : top ? 1 : rows_.count();
        break;
    }
    default:
        break;
    }
    if (highlighted_ > 0) makeCurrent();
    showHighlight();
    postNewSelection();
}

void PageList::thumbTo(int position) {
    if (rows_.empty()) return;
    const Stops stops = order().stops;
    const bool ready = stops == Stops::String ? stopTexts_.size() == 100 : stopNumbers_.size() == 100;
    const ThumbMove move = thumbMove(stops, position, ready);
    switch (move.kind) {
    case ThumbMove::Top: return scroll(rt::Ev::ScrollTop);
    case ThumbMove::Bottom: return scroll(rt::Ev::ScrollBottom);
    case ThumbMove::Nothing: return;
    case ThumbMove::Stop: break;
    }
    // The stop goes into the locator's field and is searched like a typed key, so the highlight
    // goes to the first record at or after it.
    if (stops == Stops::String) setLocatorField(stopTexts_[move.stop]);
    else setLocatorField(std::to_string(stopNumbers_[move.stop]));
    locatorText_.clear();
    locateByKey();
}


std::string PageList::standardPopupSelectItem(bool selectMode) const {
    return selectMode ? std::string("&Выбрать"_cp) : std::string("~&Выбрать"_cp);
}

std::string PageList::standardPopupText(bool anyRows) const {
    auto selectItem = [&](bool select) {
        return popupSelectItem_ ? popupSelectItem_(select) : standardPopupSelectItem(select);
    };
    std::string text = anyRows ? std::string("Добавить|Изменить|Удалить|-|"_cp)
                               : std::string("Добавить|~Изменить|~Удалить|-|"_cp);
    if (anyRows) return text + selectItem(selectMode());
    const std::string item = selectItem(false);
    return text + "~" + (item.starts_with('~') ? item.substr(1) : item);
}

// The separator takes no number: insert, change and delete are 1 to 3 and select is 4. 0 means no
// button, and popup then does nothing.
int PageList::standardPopupButton(int item) const {
    switch (item) {
    case 1: return buttons_.insert;
    case 2: return buttons_.change;
    case 3: return buttons_.remove;
    case 4: return selectMode() ? buttons_.select : 0;
    default: return 0;
    }
}

void PageList::popup() {
    const bool own = popupText_ || buttons_.insert || buttons_.change || buttons_.remove || buttons_.select;
    if (!own) return;
    const bool any = !rows_.empty();
    const int item = rt::popup(popupText_ ? popupText_(any) : standardPopupText(any));
    const int button = popupButton_ ? popupButton_(item) : standardPopupButton(item);
    if (button && (any || button == buttons_.insert)) press(button);
}

bool PageList::press(int button) {
    rt::Window& w = window();
    if (!button || !w.enabled(button)) return false;
    if (button == buttons_.select) pressSelect();
    else if (button == buttons_.insert) pressInsert();
    else if (button == buttons_.change) pressChange();
    else if (button == buttons_.remove) pressDelete();
    else if (w.find(button)) w.post(rt::Ev::Accepted, button);  // a button of the host's own
    else return false;
    return true;
}

// --- refresh and the sort order --------------------------------------------------------------

void PageList::refresh(bool force) {
    if (!window_ || !list_ || failed_) return;
    sortOrderCheck(force);
    if (failed_) return;
    window().setThumb(list_, thumb_);
    const SortOrder& o = order();
    // The locator's field lies in the file buffer, where makeCurrent has just put the highlighted
    // record's value, so the text to show is written last.
    if (o.locator == Locator::Entry) setLocatorField({});
    else if (o.locator == Locator::Incremental) setLocatorField(locatorText_);
}

void PageList::sortOrderCheck(bool force) {
    previous_ = current_;
    current_ = 1;
    if (sheet_) {
        const int tab = window().selected(sheet_);
        current_ = std::clamp(tab, 1, static_cast<int>(orders_.size()));
    }
    if (current_ != previous_ || rebuild_ || (force && !formReturned_)) {
        if (current_ != previous_ || rebuild_) locatorText_.clear();
        rebuild_ = false;
        // The highlighted record goes into the buffer first, so that its key in the new order is
        // where locateByKey starts; that keeps the highlight through a change of tab.
        rereadHighlighted();
        openView();
        // A list opens at the start of the file, but a picker at the record its caller left in the
        // buffer.
        if (firstBuild_ && !selectMode()) {
            rows_.clear();
            refill(Reset::Fresh);
        } else {
            locateByKey();
        }
        firstBuild_ = false;
        if (highlighted_) makeCurrent();
        computeStops();
        updateThumb();
    } else if (highlighted_) {
        makeCurrent();
    }
}

void PageList::openView() {
    const SortOrder& o = order();
    view_.close();
    view_.setOrder(o.key);
    // prime fills the buffer's fields that the range holds fixed, so it must come before setRange.
    // It runs after rereadHighlighted, whose record it overwrites in those fields.
    if (o.prime) o.prime();
    view_.setRange(o.range);
    view_.setFilter(o.filter);
    if (view_.open(rt::View::From::Start) != 0) StandardMessage(Msg::ListOpenFailed);
}

void PageList::locateByKey() { resetView(LocateBy::Key); }

void PageList::locateByPosition() { resetView(LocateBy::Position); }

void PageList::resetView(LocateBy by) {
    const SortOrder& o = order();
    view_.close();
    view_.setOrder(o.key);
    view_.setFilter(o.filter);
    // By position the view starts at the file's current record, such as one just saved; by key it
    // starts at the values now in the buffer, whether or not a record has them.
    const int rc = by == LocateBy::Position
                       ? view_.open(rt::View::From::AtPosition, file_.file().position())
                       : view_.open(rt::View::From::AtKey);
    if (rc != 0) StandardMessage(Msg::ListOpenFailed);
    rows_.clear();
    highlighted_ = 0;
    // Nothing at or after the place: the page is the last one.
    const RowWindow::Read probe = rows_.skip(view_, 1, o.accept);
    if (probe.failed) readFailed();
    // The probe leaves the view on the first accepted record, and refill takes that position as
    // the row to highlight. unread is 1 when there was none.
    refill(probe.unread > 0 ? Reset::FromEnd : Reset::FromPosition);
    postNewSelection();
}

// Reads a page into rows_ and settles what follows from it: the highlight, the buffer and the
// buttons that need a row. reset gives the place to start and savedPosition the row to highlight;
// it stays empty when the page starts at an end of the file.
void PageList::refill(Reset reset) {
    rt::Window& w = window();
    w.setHourglass(true);
    rt::store::ReadScope reads;  // one shared lock a file for the page
    std::string savedPosition;  // the row to highlight again
    switch (reset) {
    case Reset::FromPosition:
        savedPosition = view_.position();
        view_.reset(savedPosition);
        break;
    case Reset::KeepPage:
    case Reset::Fresh:
        if (!rows_.empty()) {
            // The positions are copied before rows_ is cleared below. The page starts again at its
            // first row, and the highlighted row is saved apart, the last one standing in when the
            // highlight is outside the page.
            const int h = highlighted_ >= 1 && highlighted_ <= rows_.count() ? highlighted_ : rows_.count();
            savedPosition = rows_.row(h).position;
            const std::string first = rows_.front().position;
            if (!view_.isOpen()) view_.open(rt::View::From::Start);
            view_.reset(first);
            break;
        }
        [[fallthrough]];
    case Reset::FromEnd:
        view_.open(rt::View::From::Start);
        break;
    }
    const bool fromEnd = reset == Reset::FromEnd;
    const Direction first = fromEnd ? Direction::Backward : Direction::Forward;
    rows_.clear();
    read(first, pageSize());
    // A page that ran out below the saved row is filled up from above it, and the other way.
    if (!savedPosition.empty() && !fullPage()) {
        // Four rows found where a page of ten starts leave six to be read from above. If nothing
        // was left there, the view is opened again and backward reading gives the last page.
        if (rows_.empty()) view_.open(rt::View::From::Start);
        read(fromEnd ? Direction::Forward : Direction::Backward, pageSize() - rows_.count());
    }
    const SortOrder& o = order();
    if (!rows_.empty()) {
        if (o.locatorEntry) w.setEnabled(o.locatorEntry, true);
        highlighted_ = 0;
        if (!savedPosition.empty()) {
            highlighted_ = rows_.find(savedPosition);
            // The saved row may be gone or no longer pass the filter; the last row then takes the
            // highlight.
            if (!highlighted_) highlighted_ = rows_.count();
        } else {
            highlighted_ = fromEnd ? rows_.count() : 1;
        }
        showHighlight();
        makeCurrent();
    } else {
        file_.file().clear();
        if (o.locatorEntry) w.setEnabled(o.locatorEntry, false);
        highlighted_ = 0;
        showHighlight();
    }
    for (int b : {buttons_.change, buttons_.remove})
        if (b) w.setEnabled(b, !rows_.empty());
    if (buttons_.select && selectMode()) w.setEnabled(buttons_.select, !rows_.empty());
    w.setHourglass(false);
}

int PageList::read(Direction d, int count) {
    rt::store::ReadScope reads;
    const RowWindow::Read r =
        rows_.fill(view_, d, count, pageSize(), order().accept, [this](std::string position) {
            return makeRow(std::move(position));
        });
    if (r.failed) readFailed();
    return r.unread;
}

// Must run while the view's record is in the file buffer, since the cells and the image are taken
// from what is loaded then. The image lets makeCurrent give the record back without reading the
// file.
RowWindow::Row PageList::makeRow(std::string position) const {
    RowWindow::Row r{{}, {}, std::move(position), RecordImage(file_.layout())};
    r.cells.reserve(columns_.size());
    for (const auto& c : columns_) r.cells.push_back(c());
    for (const Extra& e : extras_) r.extras.push_back(e.save());
    r.record.take(file_.buffer());
    return r;
}

void PageList::readFailed() {
    rt::store::endReads();  // no file held while the message waits
    StandardMessage(Msg::ReadFailed, file_.file().label());
    failed_ = true;
    if (host_.failed) host_.failed();
    window().close();
}

std::string PageList::highlightedPosition() const {
    if (highlighted_ < 1 || highlighted_ > rows_.count()) return {};
    return rows_.row(highlighted_).position;
}

void PageList::fromStart() {
    // With rows left, refill would take the Fresh case for a kept page and start at the old first
    // row.
    rows_.clear();
    refill(Reset::Fresh);
    computeStops();
    updateThumb();
}

void PageList::keepPage() { refill(Reset::KeepPage); }

int PageList::pageSize() const {
    const int n = window().visibleRows(list_);
    return n > 0 ? n : std::max(designedRows_, 1);
}

// Restores the saved image and leaves the file's own position alone; a step that needs the file on
// the record calls rereadHighlighted.
void PageList::makeCurrent() {
    if (highlighted_ < 1 || highlighted_ > rows_.count()) return;
    const RowWindow::Row& r = rows_.row(highlighted_);
    r.record.restore(file_.buffer());
    for (std::size_t i = 0; i < extras_.size() && i < r.extras.size(); ++i) extras_[i].restore(r.extras[i]);
    updateThumb();
}

void PageList::showHighlight() {
    rt::Window& w = window();
    w.setSelected(list_, highlighted_);
    w.display(list_);
}

void PageList::postNewSelection() { window().post(rt::Ev::NewSelection, list_); }

// Reads the record anew by its position, so changes saved since the page was read come into the
// buffer, and the file stands on the record for the form or the caller.
void PageList::rereadHighlighted() {
    if (highlighted_ < 1 || highlighted_ > rows_.count()) return;
    rt::FileBase& f = file_.file();
    f.watch();
    f.getAt(rows_.row(highlighted_).position);
}

// --- thumb stops -----------------------------------------------------------------------------

void PageList::computeStops() {
    const SortOrder& o = order();
    if (o.stops != Stops::String && o.stops != Stops::Numeric) return;  // no thumb stops to place
    RecordImage keep(file_.layout());
    // Finding the edges reads two records into the buffer, so the current one is put aside and
    // restored afterwards.
    keep.take(file_.buffer());
    rt::store::ReadScope reads;
    std::string high, low;
    double highNumber = 0, lowNumber = 0;
    auto readEdge = [&](bool last, std::string& text, double& number) {
        view_.open(rt::View::From::Start);
        // From a freshly opened view, previous gives the last record and next the first. No record
        // means an empty view and is no failure.
        const int rc = last ? view_.previous() : view_.next();
        if (rc == rt::err::RecordNotAvailable) return false;
        if (rc != 0) {
            readFailed();
            return false;
        }
        text = locator().value(file_.buffer());
        const rt::FieldDecl* f = locator().field();
        if (f) {
            rt::store::FieldValue v;
            f->ops->get(static_cast<const char*>(file_.buffer()) + f->offset, v);
            number = v.asReal().value_or(0);
        }
        return true;
    };
    const bool any = readEdge(true, high, highNumber) && readEdge(false, low, lowNumber);
    keep.restore(file_.buffer());
    if (!any) return;
    if (o.stops == Stops::String) {
        // The string range takes the low end first, the numeric one the high end.
        stopTexts_ = StringScrollRange(o.stopKeyLength, o.stopClasses, false, low, high).stops();
    } else if (o.stops == Stops::Numeric) {
        stopNumbers_.clear();
        for (double n : NumericScrollRange(highNumber, lowNumber).stops())
            stopNumbers_.push_back(static_cast<rt::Long>(std::trunc(n)));
    }
}

void PageList::updateThumb() {
    const SortOrder& o = order();
    const std::size_t n = o.stops == Stops::String ? stopTexts_.size() : o.stops == Stops::Numeric ? stopNumbers_.size() : 0;
    if (n != 100 || highlighted_ < 1) return;
    const void* rec = rows_.row(highlighted_).record.data();
    const ListLocator l = locator();
    void* probe = const_cast<void*>(scratch_.data());
    rt::store::FieldValue stop;
    thumb_ = thumbPosition(n, [&](std::size_t i) {
        if (o.stops == Stops::String) {
            stop.kind = rt::store::FieldValue::Kind::Text;
            stop.text = stopTexts_[i];
        } else {
            stop.kind = rt::store::FieldValue::Kind::Integer;
            stop.integer = stopNumbers_[i];
        }
        return l.compareToStop(rec, stop, probe);
    });
    window().setThumb(list_, thumb_);
}


// --- buttons and the form ------------------------------------------------------------------

void PageList::pressSelect() {
    if (rows_.empty()) return;  // nothing to choose: no record goes back as chosen
    rereadHighlighted();
    if (!selectMode()) return;
    if (host_.close) host_.close(Response::Completed);
    else window().close();
}

void PageList::pressClose() {
    rereadHighlighted();
    if (host_.close) host_.close(Response::Cancelled);
    else window().close();
}

void PageList::pressHelp() {
    rereadHighlighted();
    help();
}

// Calls the form for an insert or a change; a saved record is shown where it now stands, a
// cancelled form leaves the page as it was.
void PageList::callFormAndShow(rt::Long request) {
    request_ = request;
    callForm();
    if (response_ == Response::Completed) {
        locateByPosition();
    } else {
        refill(Reset::KeepPage);
    }
    afterForm();
}

void PageList::pressInsert() {
    rereadHighlighted();
    // clear takes the old values out before primeInsert_ fills in those of a new record; the other
    // way round the primed values would be lost.
    file_.file().clear();
    if (primeInsert_) primeInsert_();
    callFormAndShow(Request::Insert);
}

void PageList::pressChange() {
    if (rows_.empty()) return;
    rereadHighlighted();
    callFormAndShow(Request::Change);
}

void PageList::pressDelete() {
    if (rows_.empty()) return;
    rereadHighlighted();
    request_ = Request::Delete;
    callForm();
    if (response_ == Response::Completed && highlighted_ >= 1 && highlighted_ <= rows_.count()) {
        // The row leaves rows_ before refill, which looks up positions there. The same number now
        // means the row below; if row 10 of 10 was deleted, the highlight goes to 9.
        rows_.erase(highlighted_);
        if (highlighted_ > rows_.count()) highlighted_ = rows_.count();
    }
    refill(Reset::KeepPage);
    afterForm();
}

void PageList::afterForm() {
    if (failed_) return;
    // An insert, a change or a delete may have moved the first or last key, so the stops are
    // worked out again.
    computeStops();
    updateThumb();
    postNewSelection();
    window().select(list_);
    response_ = Response::Cancelled;
    refreshWindow();
    formReturned_ = true;
}

void PageList::callForm() {
    // The view stays closed while the form works on the same file, and is opened again below.
    view_.close();
    for (;;) {
        // The form finds its request and leaves its answer in these shared codes, so they are set
        // anew before each call; a navigation left from the last round could repeat the loop.
        RequestCode() = request_;
        NavigationCode() = Navigation::None;
        if (form_) form_();
        response_ = ResponseCode();
        if (NavigationCode() != Navigation::AddAnother || !form_) break;
        // Add another after a change goes on with a new record, so the request becomes an insert.
        // The buffer is cleared and primed as in pressInsert.
        if (request_ == Request::Change) request_ = Request::Insert;
        file_.file().clear();
        if (primeInsert_) primeInsert_();
    }
    const SortOrder& o = order();
    view_.setOrder(o.key);
    view_.setFilter(o.filter);
    view_.open(rt::View::From::Start);
}

}  // namespace core
