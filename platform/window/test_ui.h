#pragma once
// A test drives windows the way a user does (GoogleTest; for test programs only):
//
//     rt::test::Ui ui;
//     rt::start(browseClients);
//     ui.settle();
//     auto list = ui.window("Клиенты"_cp);
//     list.press(kInsert);
//     auto form = ui.window("Внесение новой записи"_cp);
//     form.type("Название:"_cp, "Иванов"_cp);
//     ui.answer(rt::Button::Yes, "сохранить"_cp);   // the next message box
//     form.press(kOk);
//     EXPECT_EQ(list.cell(kList, 1, 0), "Иванов"_cp);
//
// Every action runs the program threads until all of them wait again (settle). Texts are
// cp1251. A message box, popup or dialog that no answer was queued for fails the test with
// its text. The destructor ends every program thread still running.

#include "platform/text/cp1251.h"
#include "platform/thread/scheduler.h"
#include "platform/window/headless_face.h"
#include "platform/window/queue_rows.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace rt::test {

class Ui;

class WindowDriver {
public:
    WindowDriver(Ui& ui, int id) : ui_(ui), id_(id) {}

    bool exists() const { return face::find(id_) != nullptr; }
    Window& model() const;
    int thread() const { return model().thread(); }
    std::string caption() const { return model().caption(); }

    // --- what the user does -----------------------------------------------------------
    void type(int control, std::string_view text);
    void type(std::string_view promptText, std::string_view text);  // the control after the prompt
    // Types without leaving the control (nothing is accepted yet).
    void write(int control, std::string_view text) { ui_face().setTyped(id_, control, std::string(text)); }
    // Puts the text cursor before character start (1-based) and selects start .. end - 1.
    void selectText(int control, int start, int end) { ui_face().setSelection(id_, control, {start, end}); }
    void placeCursor(int control, int at) { selectText(control, at, at); }
    // Types into an entry that reports its edits: one Edited event for each character typed
    // (each prefix of text after what it shows), the window's thread run after each.
    void typeEach(int control, std::string_view text);
    void press(int control);
    void press(std::string_view buttonText);
    void check(int control, bool on);
    void choose(int radio);  // a radio option
    void pick(int control, int row);  // a drop list's row
    void selectRow(int list, int row);
    void doubleClick(int list, int row);
    void pressHeading(int list, int column) { report(Ev::HeadingPressed, list, column); }  // 1-based
    // Drags the right edge of a list's column (1-based) to the width in the format's units.
    void dragColumn(int list, int column, int width) { face::columnWidth(id_, list, column - 1, width); }
    // Alerted keys, list navigation, and Enter and Esc as the window takes them.
    void key(int control, int key);
    void thumb(int list, int position);
    void tab(int sheet, int index);   // 1-based
    void menu(int item);
    void close();  // the close button of the window's frame
    void timer();
    void focus();  // the user comes back to this window
    void blur();   // the user goes to another window
    // The user moves the focus to a control (Selected, unless it has the focus already).
    void focusOn(int control);
    // The user sizes the window (its client area takes the same size); the list (when given)
    // then shows rows whole rows.
    void resize(int width, int height, int list = 0, int rows = 0);
    // The face reports another client area; the window keeps its size.
    void resizeClient(int width, int height);
    // The mouse on a drawing surface, at points of its content; key: the button (Key::MouseLeft,
    // Key::MouseRight) with Key::Shift, Ctrl and Alt as held. A drag presses at the first point,
    // moves through the others and lets go at the last (one point: a click).
    struct Point {
        int x = 0, y = 0;
    };
    void drag(int surface, const std::vector<Point>& points, int key = Key::MouseLeft);
    void clickAt(int surface, Point at, int key = Key::MouseLeft) { drag(surface, {at}, key); }
    void doubleClickAt(int surface, Point at, int key = Key::MouseLeft);
    // The user scrolls a surface: the content's point at its top left.
    void scroll(int surface, Point to);

    // --- what the window shows ----------------------------------------------------------
    std::string text(int control) const;  // an entry shows what was typed or displayed
    std::string cell(int list, int row, int column) const;
    int rows(int list) const;
    int selected(int control) const { return model().selected(control); }
    bool enabled(int control) const { return model().enabled(control); }
    bool hidden(int control) const { return model().hidden(control); }
    bool checked(int control) const { return model().checked(control); }
    std::string status(int zone) const { return model().statusText(zone); }
    bool takesInput() const { return model().takesInput(); }
    int focused() const;
    int visibleRows(int list) const { return model().visibleRows(list); }
    // What a surface shows (see HeadlessFace::ShownSurface); fails the test for no surface.
    const HeadlessFace::ShownSurface& surface(int control) const;

private:
    void report(int event, int control, int value = 0);
    HeadlessFace& ui_face() const;
    int controlAfterPrompt(std::string_view promptText) const;
    bool takesMouse(int surface);
    void mouse(int event, int surface, Point at, int key);
    Ui& ui_;
    int id_;
};

class Ui {
public:
    Ui() {
        face.onFailure = [](const std::string& what) { ADD_FAILURE() << what; };
        setWindowFace(&face);
    }
    ~Ui() {
        for (int t = 2; t <= kMaxThreads; ++t) cancel(t);
        runScheduler();
        while (takeEvent()) {
        }
        setWindowFace(nullptr);
    }
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;

    // Runs the program threads until every one waits in a window, a box or a dialog.
    void settle() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < limit) {
            const unsigned long before = detail::windowActivity();
            yield();
            yield();
            if (detail::windowActivity() == before && detail::threadsParkedInWindows() == threadCount() - 1)
                return;
        }
        ADD_FAILURE() << "the program threads did not come to rest";
    }

    // The open window with this caption (the latest opened when several have it).
    WindowDriver window(std::string_view caption) {
        const auto all = openWindows();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if ((*it)->caption() == caption) return WindowDriver(*this, (*it)->id());
        ADD_FAILURE() << "no open window \"" << toUtf8(caption) << "\"";
        return WindowDriver(*this, 0);
    }
    bool isOpen(std::string_view caption) const {
        for (Window* w : openWindows())
            if (w->caption() == caption) return true;
        return false;
    }
    // The thread's top window.
    WindowDriver top(int thread) {
        Window* w = topWindow(thread);
        if (!w) ADD_FAILURE() << "thread " << thread << " has no open window";
        return WindowDriver(*this, w ? w->id() : 0);
    }

    // The answer to the next message box, optionally checking a part of its text.
    void answer(int button, std::string_view expectedText = {}) {
        face.answers.push_back({button, std::string(expectedText)});
    }
    void answerPopup(int item) { face.popupAnswers.push_back(item); }
    // The next message box (or, with popup, the next popup) stays shown without an answer.
    void leaveShown(bool popup = false) {
        if (popup)
            face.popupAnswers.push_back(HeadlessFace::kLeaveShown);
        else
            face.answers.push_back({HeadlessFace::kLeaveShown, {}});
    }
    // Answers the oldest box or popup left shown (a button or an item number).
    void answerShown(int value) {
        if (!face.answerShown(value)) ADD_FAILURE() << "no box is left shown";
        settle();
    }
    int shownBoxes() const { return static_cast<int>(face.shownNow.size()); }
    void answerFile(std::optional<std::string> file) { face.fileAnswers.push_back(std::move(file)); }
    void answerPrinterSetup(bool ok) { face.printerAnswers.push_back(ok); }
    // The next font or colour dialog: the choice, or nullopt for Cancel.
    void answerFont(std::optional<FontChoice> font) { face.fontAnswers.push_back(std::move(font)); }
    void answerColour(std::optional<Colour> colour) { face.colourAnswers.push_back(colour); }

    const std::vector<MessageRequest>& messages() const { return face.shownMessages; }
    const std::vector<std::string>& popups() const { return face.shownPopups; }
    int beeps() const { return face.beeps; }
    // Every queued answer was used.
    void expectAllAnswered() const {
        EXPECT_TRUE(face.answers.empty()) << face.answers.size() << " message answers left";
        EXPECT_TRUE(face.popupAnswers.empty()) << face.popupAnswers.size() << " popup answers left";
    }

    HeadlessFace face;
};

inline Window& WindowDriver::model() const {
    Window* w = face::find(id_);
    if (!w) throw std::logic_error("the window is not open");
    return *w;
}

inline HeadlessFace& WindowDriver::ui_face() const {
    return ui_.face;
}

inline void WindowDriver::report(int event, int control, int value) {
    if (!exists()) {
        ADD_FAILURE() << "the window is not open";
        return;
    }
    if (!model().takesInput()) {
        ADD_FAILURE() << "window \"" << toUtf8(caption()) << "\" takes no input now";
        return;
    }
    if (control != 0) {
        const Control* c = model().find(control);
        if (!c) {
            ADD_FAILURE() << "no control " << control << " in \"" << toUtf8(caption()) << "\"";
            return;
        }
        if (!c->enabled || c->hidden) {
            ADD_FAILURE() << "control " << control << " is " << (c->hidden ? "hidden" : "disabled");
            return;
        }
    }
    face::report(id_, event, control, value);
    ui_.settle();
}

inline int WindowDriver::controlAfterPrompt(std::string_view promptText) const {
    const auto& order = model().order();
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        const Control* c = model().find(order[i]);
        if (c->type == ControlType::Prompt && withoutMnemonic(c->text) == promptText) return order[i + 1];
    }
    ADD_FAILURE() << "no prompt \"" << toUtf8(promptText) << "\"";
    return 0;
}

inline void WindowDriver::type(int control, std::string_view text) {
    if (!exists()) return report(Ev::Accepted, control);
    ui_.face.setTyped(id_, control, std::string(text));
    report(Ev::Accepted, control);
}

inline void WindowDriver::typeEach(int control, std::string_view text) {
    if (!exists()) return report(Ev::Edited, control);
    const std::string before = this->text(control);
    for (std::size_t i = 1; i <= text.size() && exists(); ++i) {
        ui_.face.setTyped(id_, control, before + std::string(text.substr(0, i)));
        report(Ev::Edited, control);
    }
}

inline void WindowDriver::type(std::string_view promptText, std::string_view text) {
    if (const int n = controlAfterPrompt(promptText)) type(n, text);
}

inline void WindowDriver::press(int control) {
    report(Ev::Accepted, control);
}

inline void WindowDriver::press(std::string_view buttonText) {
    for (const Control* c : model().controls())
        if (c->type == ControlType::Button && withoutMnemonic(c->text) == buttonText) return press(c->number);
    ADD_FAILURE() << "no button \"" << toUtf8(buttonText) << "\"";
}

inline void WindowDriver::check(int control, bool on) {
    report(Ev::Accepted, control, on ? 1 : 0);
}

inline void WindowDriver::choose(int radio) {
    const Control* r = exists() ? model().find(radio) : nullptr;
    if (!r || r->type != ControlType::Radio) {
        ADD_FAILURE() << "no radio option " << radio;
        return;
    }
    report(Ev::Accepted, r->parent, radio);
}

inline void WindowDriver::pick(int control, int row) {
    report(Ev::Accepted, control, row);
}

inline void WindowDriver::selectRow(int list, int row) {
    report(Ev::NewSelection, list, row);
}

inline void WindowDriver::doubleClick(int list, int row) {
    selectRow(list, row);
    key(list, Key::MouseLeft2);
}

inline void WindowDriver::key(int control, int k) {
    if (!exists()) return report(Ev::AlertKey, control, k);
    k = aliasedKey(k);
    const Control* c = model().find(control);
    const int base = k & ~Key::Ctrl;
    const bool navigation = base == Key::Up || base == Key::Down || base == Key::PgUp || base == Key::PgDn ||
                            base == Key::Home || base == Key::End;
    if (c && c->type == ControlType::List && navigation && !model().alerted(control, k)) {
        face::listKey(id_, control, k);
        ui_.settle();
        return;
    }
    if ((k == Key::Enter || k == Key::Esc) && !model().alerted(control, k)) {
        if (!face::windowKey(id_, control, k)) ADD_FAILURE() << "key " << k << " is not the window's on control " << control;
        ui_.settle();
        return;
    }
    if (!model().alerted(control, k)) {
        ADD_FAILURE() << "key " << k << " is not alerted on control " << control;
        return;
    }
    report(Ev::AlertKey, control, k);
}

inline void WindowDriver::thumb(int list, int position) {
    report(Ev::ScrollDrag, list, position);
}

inline void WindowDriver::tab(int sheet, int index) {
    report(Ev::TabChanging, sheet, index);
}

inline void WindowDriver::menu(int item) {
    report(Ev::Accepted, item);
}

inline void WindowDriver::close() {
    report(Ev::CloseRequest, 0);
}

inline void WindowDriver::timer() {
    report(Ev::Timer, 0);
}

inline void WindowDriver::focus() {
    report(Ev::GainFocus, 0);
}

inline void WindowDriver::blur() {
    report(Ev::LoseFocus, 0);
}

inline void WindowDriver::focusOn(int control) {
    if (exists() && model().focused() == control) return;
    report(Ev::Selected, control);
    if (exists() && model().focused() == control) ui_.face.focusOf[id_] = control;
}

inline void WindowDriver::resize(int width, int height, int list, int rows) {
    if (!exists()) {
        ADD_FAILURE() << "the window is not open";
        return;
    }
    const Window& w = model();
    face::geometry(id_, w.x(), w.y(), width, height);
    face::clientSize(id_, width, height);
    if (list != 0) {
        const Control* c = w.find(list);
        if (!c || c->type != ControlType::List) {
            ADD_FAILURE() << "no list " << list;
            return;
        }
        face::visibleRows(id_, list, rows);
    }
    ui_.settle();
}

inline void WindowDriver::resizeClient(int width, int height) {
    if (!exists()) {
        ADD_FAILURE() << "the window is not open";
        return;
    }
    face::clientSize(id_, width, height);
    ui_.settle();
}

inline bool WindowDriver::takesMouse(int surface) {
    if (!exists()) {
        ADD_FAILURE() << "the window is not open";
        return false;
    }
    const Control* c = model().find(surface);
    if (!c || c->type != ControlType::Surface) {
        ADD_FAILURE() << "no surface " << surface << " in \"" << toUtf8(caption()) << "\"";
        return false;
    }
    if (!model().takesInput() || !c->enabled || c->hidden) {
        ADD_FAILURE() << "surface " << surface << " takes no input now";
        return false;
    }
    return true;
}

inline void WindowDriver::mouse(int event, int surface, Point at, int key) {
    face::mouse(id_, surface, event, at.x, at.y, key);
    ui_.settle();
}

inline void WindowDriver::drag(int surface, const std::vector<Point>& points, int key) {
    if (points.empty()) {
        ADD_FAILURE() << "a drag needs a point";
        return;
    }
    if (!takesMouse(surface)) return;
    mouse(Ev::MouseDown, surface, points.front(), key);
    for (std::size_t i = 1; i < points.size() && exists(); ++i) mouse(Ev::MouseMove, surface, points[i], key);
    if (exists()) mouse(Ev::MouseUp, surface, points.back(), key);
}

inline void WindowDriver::doubleClickAt(int surface, Point at, int key) {
    if (!takesMouse(surface)) return;
    mouse(Ev::MouseDown, surface, at, key);
    if (exists()) mouse(Ev::MouseUp, surface, at, key);
    if (exists()) mouse(Ev::DoubleClick, surface, at, key);
    if (exists()) mouse(Ev::MouseUp, surface, at, key);
}

inline void WindowDriver::scroll(int surface, Point to) {
    if (!takesMouse(surface)) return;
    face::scrolled(id_, surface, to.x, to.y);
    ui_.settle();
}

inline const HeadlessFace::ShownSurface& WindowDriver::surface(int control) const {
    static const HeadlessFace::ShownSurface none;
    const HeadlessFace::ShownSurface* s = ui_.face.surface(id_, control);
    if (!s) ADD_FAILURE() << "no surface " << control << " shown";
    return s ? *s : none;
}

inline std::string WindowDriver::text(int control) const {
    const Control* c = model().find(control);
    if (!c) {
        ADD_FAILURE() << "no control " << control;
        return {};
    }
    return ui_.face.typedText(model(), *c);
}

inline std::string WindowDriver::cell(int list, int row, int column) const {
    const Control* c = model().find(list);
    if (!c || row < 1 || static_cast<std::size_t>(row) > c->rowCount()) {
        ADD_FAILURE() << "no row " << row << " in list " << list;
        return {};
    }
    return shownCell(*c, static_cast<std::size_t>(row), static_cast<std::size_t>(column));
}

inline int WindowDriver::rows(int list) const {
    const Control* c = model().find(list);
    return c ? static_cast<int>(c->rowCount()) : 0;
}

inline int WindowDriver::focused() const {
    auto it = ui_.face.focusOf.find(id_);
    return it == ui_.face.focusOf.end() ? 0 : it->second;
}

}  // namespace rt::test
