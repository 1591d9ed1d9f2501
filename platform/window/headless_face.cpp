/*
 * Plays the part of the screen and its user in memory. Control state lives in maps keyed by window
 * id and then control number, filled by the test's setters and the model's notifications, and
 * dropped when the window closes. A show call logs its request, takes one entry from the matching
 * answer queue and replies before it returns, so the answer is there when the program starts to
 * wait. Boxes and popups answered with kLeaveShown instead stay in shownNow until answerShown or
 * withdraw removes them.
 */
#include "platform/window/headless_face.h"

#include "platform/text/cp1251.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"

#include <iostream>

namespace rt {

namespace {

// Flattens the menu depth first into one string shared by the recursion; a submenu's own text is
// left out. Item A followed by a submenu of B and C gives A|B|C.
void listItems(const std::vector<PopupItem>& items, std::string& out) {
    for (const auto& it : items) {
        if (it.kind == PopupItem::Kind::Submenu) {
            listItems(it.children, out);
        } else if (it.kind == PopupItem::Kind::Item) {
            if (!out.empty()) out += '|';
            out += withoutMnemonic(it.text);
        }
    }
}

}  // namespace

void HeadlessFace::fail(const std::string& what) {
    // Reporting does not end the request: once the handler returns, the callers still reply, so
    // the program does not hang in its wait.
    if (onFailure)
        onFailure(what);
    else
        std::cerr << "headless face: " << what << '\n';
}

void HeadlessFace::openWindow(Window& w) {
    // State left under this id goes first, so that paints counts from 1 for the drawing shown at
    // opening.
    typed_.erase(w.id());
    selections_.erase(w.id());
    surfaces_.erase(w.id());
    Window::Internal::setClientSize(w, w.width(), w.height());
    for (const Control* c : w.controls()) showSurface(w, *c, Changed::All);
}

void HeadlessFace::controlAdded(Window& w, const Control& c) {
    showSurface(w, c, Changed::All);
}

void HeadlessFace::showSurface(const Window& w, const Control& c, unsigned what) {
    if (c.type != ControlType::Surface) return;
    ShownSurface& s = surfaces_[w.id()][c.number];
    if (what & Changed::Drawing) {
        s.drawing = c.drawing;
        ++s.paints;
    }
    if (what & Changed::Cursor) s.pointer = c.pointer;
}

// The pointer stays good while other surfaces come and go, as std::map keeps its nodes in place,
// but ends with the control's removal or the window's closing or reopening.
const HeadlessFace::ShownSurface* HeadlessFace::surface(int windowId, int control) const {
    auto it = surfaces_.find(windowId);
    if (it == surfaces_.end()) return nullptr;
    auto s = it->second.find(control);
    return s == it->second.end() ? nullptr : &s->second;
}

void HeadlessFace::windowChanged(Window& w, unsigned what) {
    if (what & Changed::Geometry) Window::Internal::setClientSize(w, w.width(), w.height());
}

void HeadlessFace::closeWindow(Window& w) {
    typed_.erase(w.id());
    selections_.erase(w.id());
    surfaces_.erase(w.id());
    focusOf.erase(w.id());
}

void HeadlessFace::controlChanged(Window& w, const Control& c, unsigned what) {
    showSurface(w, c, what);
    if (what & Changed::Text) {
        auto it = typed_.find(w.id());
        // With the typed text gone, typedText falls back to the control's own text.
        if (it != typed_.end()) it->second.erase(c.number);
    }
}

void HeadlessFace::controlRemoved(Window& w, int number) {
    if (auto it = surfaces_.find(w.id()); it != surfaces_.end()) it->second.erase(number);
    auto it = typed_.find(w.id());
    if (it != typed_.end()) it->second.erase(number);
}

std::string HeadlessFace::typedText(const Window& w, const Control& c) {
    auto it = typed_.find(w.id());
    if (it != typed_.end()) {
        auto t = it->second.find(c.number);
        if (t != it->second.end()) return t->second;
    }
    return c.text;
}

void HeadlessFace::setTyped(int windowId, int control, std::string text) {
    typed_[windowId][control] = std::move(text);
}

void HeadlessFace::activate(Window& w) {
    activated.push_back(w.id());
    face::report(w.id(), Ev::GainFocus);
}

void HeadlessFace::focus(Window& w, const Control& c) {
    focusOf[w.id()] = c.number;
    // A cursor above 0 replaces the selection the test set; 0 leaves it in force.
    if (c.cursor > 0) selections_[w.id()].erase(c.number);
}

void HeadlessFace::setSelection(int windowId, int control, TextSelection s) {
    selections_[windowId][control] = s;
}

TextSelection HeadlessFace::selection(const Window& w, const Control& c) {
    if (auto it = selections_.find(w.id()); it != selections_.end())
        if (auto s = it->second.find(c.number); s != it->second.end()) return s->second;
    // The qualified name calls the base default; without it this override would call itself.
    return WindowFace::selection(w, c);
}

void HeadlessFace::showMessage(const MessageRequest& m, ReplyTo to) {
    shownMessages.push_back(m);
    if (answers.empty()) {
        fail("unexpected message box \"" + toUtf8(m.caption) + "\": " + toUtf8(m.text));
        face::reply(to, m.defaultButton);
        return;
    }
    const Answer a = answers.front();
    answers.pop_front();
    // Tested before the mask below: -1 has all bits set and would pass as a button.
    if (a.button == kLeaveShown) {
        shownNow.push_back(to);
        return;
    }
    if (!a.expected.empty() && m.text.find(a.expected) == std::string::npos)
        fail("message box shows \"" + toUtf8(m.text) + "\", expected one with \"" + toUtf8(a.expected) + "\"");
    // Buttons are bits: with 1 and 4 offered the mask is 5, so an answer of 2 fails, and so does
    // an Answer left at button 0. The reply is sent all the same.
    if (!(a.button & m.buttons))
        fail("message box \"" + toUtf8(m.text) + "\" has no button " + std::to_string(a.button));
    face::reply(to, a.button);
}

void HeadlessFace::showPopup(const PopupMenu& m, ReplyTo to) {
    std::string items;
    listItems(m.items, items);
    shownPopups.push_back(items);
    int n = 0;
    if (popupAnswers.empty()) {
        fail("unexpected popup menu: " + toUtf8(items));
    } else {
        n = popupAnswers.front();
        popupAnswers.pop_front();
    }
    if (n == kLeaveShown) {
        shownNow.push_back(to);
        return;
    }
    face::reply(to, n);
}

void HeadlessFace::withdraw(ReplyTo to) {
    std::erase_if(shownNow, [&](const ReplyTo& r) { return r.token == to.token; });
}

bool HeadlessFace::answerShown(int value) {
    if (shownNow.empty()) return false;
    const ReplyTo to = shownNow.front();
    shownNow.erase(shownNow.begin());
    face::reply(to, value);
    return true;
}

void HeadlessFace::showFileDialog(const FileRequest& r, ReplyTo to) {
    shownDialogs.push_back(r);
    std::optional<std::string> a;
    if (fileAnswers.empty()) {
        fail("unexpected file dialog: " + toUtf8(r.title));
    } else {
        a = fileAnswers.front();
        fileAnswers.pop_front();
    }
    // A queued nullopt and an empty queue both go out as 0; a queued empty string goes out as 1,
    // which askFile takes as a choice.
    face::reply(to, a ? 1 : 0, a.value_or(std::string()));
}

void HeadlessFace::showPrinterSetup(ReplyTo to) {
    bool ok = false;
    if (printerAnswers.empty()) {
        fail("unexpected printer setup");
    } else {
        ok = printerAnswers.front();
        printerAnswers.pop_front();
    }
    face::reply(to, ok ? 1 : 0);
}

namespace {

// The front answer of the queue, or a failure and nothing chosen when none is queued.
template <class T>
std::optional<T> takeAnswer(std::deque<std::optional<T>>& answers) {
    if (answers.empty()) return std::nullopt;
    std::optional<T> a = std::move(answers.front());
    answers.pop_front();
    return a;
}

}  // namespace

void HeadlessFace::showFontDialog(const FontRequest& r, ReplyTo to) {
    shownFontDialogs.push_back(r);
    // The check stands before takeAnswer, which pops: afterwards, taking the last answer would
    // look like an unexpected dialog.
    if (fontAnswers.empty()) fail("unexpected font dialog: " + toUtf8(r.title));
    face::replyFont(to, takeAnswer(fontAnswers));
}

void HeadlessFace::showColourDialog(const ColourRequest& r, ReplyTo to) {
    shownColourDialogs.push_back(r);
    if (colourAnswers.empty()) fail("unexpected colour dialog: " + toUtf8(r.title));
    face::replyColour(to, takeAnswer(colourAnswers));
}

}  // namespace rt
