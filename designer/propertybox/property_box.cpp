/*
 * Shows the designer's current frame in a small floating window and writes what is typed there
 * straight back into it. PropertyBox() runs on the box's thread; it builds a Box, whose run()
 * handles window events until the window closes. Load and Empty events from the designer decide
 * which frame is shown, copy() carries the bound strings into that frame, and a timer turns
 * pending edits into redraw requests. Both sides share the BoxLink: frames are reached directly
 * through it, while requests to act travel as posted events. Writes go through target(), which
 * gives null once the selection has moved on or the designer has gone.
 */
#include "designer/propertybox/property_box.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "designer/dictionary/name_search.h"
#include "designer/model/designer.h"
#include "designer/model/designer_texts.h"
#include "designer/propertybox/property_box_rules.h"
#include "designer/wizard/mask_wizard.h"
#include "platform/profile/profile.h"
#include "platform/report/page_file.h"
#include "platform/text/clip.h"
#include "platform/window/window.h"
#include "reportengine/model/builder_settings.h"

namespace designer::propertybox {

namespace {

namespace re = reportengine;
namespace Ev = rt::Ev;
namespace Key = rt::Key;

constexpr int kWidth = 330, kStripHeight = 20, kSheetHeight = 150;
constexpr int kStripFrame = 2;  // the surface's own border, each side
constexpr Position kDesigned{560, 90};
constexpr std::string_view kXKey = "PropertyBoxXpos", kYKey = "PropertyBoxYpos";

std::string text(DText id) { return std::string(designerText(id)); }

// A saved coordinate: a 16-bit number, 0 when missing or out of range.
rt::Short savedCoordinate(std::string_view key) {
    const std::string v = rt::getProfileString(re::builderSettingsFile(), re::kBuilderSection, key, "0");
    // Text that is no number gives 0, and a number too large for a long comes back as the largest
    // long, so both end as 0 here. "70000" is a valid long but exceeds 32767 and gives 0 as well.
    const long n = std::strtol(v.c_str(), nullptr, 10);
    return n < std::numeric_limits<rt::Short>::min() || n > std::numeric_limits<rt::Short>::max()
               ? rt::Short(0)
               : static_cast<rt::Short>(n);
}

// The strip over the box, as wide as it stands: its title on the colour of a caption, and the
// handle to drag the box by. No larger than the surface shows inside its border, so that it
// never scrolls.
std::shared_ptr<rt::PageData> stripDrawing(int width) {
    // At the designed width of 330 the drawing is 326 by 16: two units of border go off each side.
    // The lower bound of 1 keeps the drawing from having no width or a negative one when the
    // window is very narrow.
    const int w = std::max(width - 2 * kStripFrame, 1), h = kStripHeight - 2 * kStripFrame;
    auto page = std::make_shared<rt::PageData>();
    page->width = w, page->height = h;
    page->items.push_back(rt::PageBox{.x = 0, .y = 0, .w = w, .h = h, .filled = true, .fill = 0x000080});
    rt::ReportFont font;
    font.size = 8, font.bold = true, font.color = rt::kWhite;
    const int f = page->fontIndex(font);
    page->items.push_back(rt::PageText{.font = f, .x = 4, .baseline = 12, .boxLeft = 4, .text = text(DText::PBoxCaption)});
    return page;
}

// The window with its two tabs and the state behind them. The entries are bound to contents_ and
// picture_, so code that changes these strings has to call display() to show them, and typed text
// has to be brought in with update() before they are read.
class Box {
public:
    explicit Box(std::shared_ptr<BoxLink> link) : link_(std::move(link)), w_(rt::WindowKind::Dialog) {
        w_.setModal(false);
        w_.setResizable(false);
        w_.setSize(kWidth, kStripHeight + kSheetHeight);
        // the strip and the sheet below it fill the client area (fit()), the tabs' controls in rows
        w_.setPlacing(true);
        w_.surface(kStrip, kWidth, kStripHeight);
        w_.sheet(kSheet);
        w_.setPlacing(false);
        fit();
        w_.into(kSheet);
        w_.tab(kContentsTab, text(DText::PBoxTab1));
        w_.into(kContentsTab);
        rt::Control& contents = w_.textBox(kContents, rt::bind(contents_), 3);
        // Makes typing arrive as Ev::Edited, so that the frame follows the keystrokes instead of
        // waiting until the entry is left.
        contents.reportsEdits = true;
        w_.sameRow();
        w_.button(kSearch, {}, "LOOKUP.ICO").tooltip = text(DText::PBoxNameSearch);
        w_.into(kSheet);
        w_.tab(kPictureTab, text(DText::PBoxTab2));
        w_.into(kPictureTab);
        rt::Control& picture = w_.entry(kPicture, rt::bind(picture_), "@s20");
        picture.reportsEdits = true;
        w_.sameRow();
        w_.button(kWizard, {}, "EDIT.ICO").tooltip = text(DText::PBoxPictureButton);
        w_.into(0);
        // Back to the window itself, so that the alerts belong to no single tab. The keys then
        // reach event() as Ev::AlertKey whichever entry has the cursor.
        for (int k : forwardedKeys()) w_.alert(0, k);
        // Esc and Ctrl+F4 do not close the box
        for (int k : {Key::F1 + 1, Key::Esc, Key::Ctrl | (Key::F1 + 3)}) w_.alert(0, k);
    }

    void run() {
        w_.open();
        // The designer's side posts nothing while boxWindow is 0. A close asked before this point
        // is therefore found only as a flag in the link, which is why the flags are looked at once
        // the window is open.
        link_->boxWindow = w_.id();
        restorePosition();
        w_.setTimer(kTimerHundredths);
        // asked before the window stood
        if (link_->closeDownAsked) w_.post(Ev::CloseDown);
        else if (link_->closeAsked) w_.close();
        while (auto e = w_.accept()) event(*e);
        // Cleared before the designer is told, so that it posts nothing more to a window that has
        // finished.
        link_->boxWindow = 0;
        // A designer that asked for CloseDown has refused its own close and waits for this request
        // to close again. A box merely switched off gets CloseWindow and does not set closedDown_,
        // so it ends without closing the designer.
        if (closedDown_ && link_->closeDownAsked && link_->designer)
            rt::post(rt::Event{Ev::CloseRequest, 0, link_->designerWindow, 0}, link_->designerThread);
    }

private:
    void event(const rt::WindowEvent& e) {
        switch (e.event) {
        case Ev::OpenWindow:
            if (link_->designer && link_->designer->selectedType() == Selected::Frames) {
                // Posted in this order because GainFocus puts the cursor into an entry only when
                // loaded_ is set, which Load does.
                w_.post(BoxEvent::Load);
                w_.post(Ev::GainFocus);
            } else {
                w_.post(BoxEvent::Empty);
            }
            break;
        case BoxEvent::Load: load(); break;
        case BoxEvent::Empty: empty(); break;
        case BoxEvent::ToContents:
            if (!loaded_) break;
            w_.setSelected(kSheet, 1);
            w_.select(kContents, contentsCursor(rt::clip(contents_.view())));
            break;
        case Ev::GainFocus: case Ev::Moved: case Ev::Sized: {
            if (e.event == Ev::Sized) fit();
            // the cursor back into the entry of the tab shown, where it stood
            const int entry = w_.selected(kSheet) == 2 ? kPicture : kContents;
            if (loaded_ && w_.focused() != entry) w_.select(entry);
            break;
        }
        case Ev::Edited: case Ev::Accepted:
            if (e.control == kContents || e.control == kPicture) {
                // copy() compares and writes the bound strings, so the text on the screen has to
                // reach them first.
                w_.update(e.control);
                copy();
            } else if (e.control == kSearch) {
                nameSearch();
            } else if (e.control == kWizard) {
                wizard();
            }
            break;
        case Ev::NewSelection:
            if (e.control == kSheet && w_.selected(kSheet) == 2 && loaded_) w_.select(kPicture, 1);
            break;
        case Ev::Timer:
            // The timer runs every 5 hundredths of a second and the throttle spaces requests ten
            // ticks apart, so steady typing redraws the designer about twice a second.
            if (throttle_.tick()) tell(BoxEvent::Redraw);
            break;
        case Ev::AlertKey:
            // F2 searches by name from either tab. Esc and Ctrl+F4 are alerted too but match
            // neither branch, so they stop here without effect.
            if (e.key == Key::F1 + 1) {
                if (loaded_) nameSearch();
            } else if (forwarded(e.key)) {
                // tell() sends an event number and nothing else, so the key has to be in the link
                // before the event is posted.
                link_->forwardedKey = e.key;
                tell(BoxEvent::ForwardKey);
            }
            break;
        case Ev::MouseDown:
            // The mask removes Shift, Ctrl and Alt, so a drag also starts while one of them is
            // held.
            if (e.control == kStrip && (e.key & ~Key::Modifiers) == Key::MouseLeft) dragFrom_ = {e.x, e.y};
            break;
        case Ev::MouseMove:
            // the point is the strip's, which moves with the window
            if (dragFrom_) w_.setPosition(w_.x() + e.x - dragFrom_->x, w_.y() + e.y - dragFrom_->y);
            break;
        case Ev::MouseUp: dragFrom_.reset(); break;
        case Ev::LoseFocus: tell(Ev::LoseFocus); break;
        case Ev::CloseRequest:
            // the box's own close (Alt+F4) closes the designer, which then closes the box
            if (link_->designer) {
                tell(Ev::CloseRequest);
                w_.refuse();
            }
            break;
        case Ev::CloseDown:
            // The position is kept on this path alone; a box switched off from the menu closes
            // without saving it.
            savePosition();
            closedDown_ = true;
            break;
        default: break;
        }
    }

    // Called from the constructor as well, where the client size may still be 0; the designed 330
    // by 170 stands in then, which leaves 150 for the sheet below the strip.
    void fit() {
        const int width = w_.clientWidth() > 0 ? w_.clientWidth() : kWidth;
        const int height = w_.clientHeight() > 0 ? w_.clientHeight() : kStripHeight + kSheetHeight;
        w_.setGeometry(kStrip, 0, 0, width, kStripHeight);
        w_.setGeometry(kSheet, 0, kStripHeight, width, height - kStripHeight);
        w_.setDrawing(kStrip, stripDrawing(width));
    }

    void tell(int event) {
        if (link_->designer) rt::post(rt::Event{event, 0, link_->designerWindow, 0}, link_->designerThread);
    }

    // The frame the box shows, while it is still the designer's current one.
    ReportFrame* target() {
        // Null when the selection has changed since the last Load: a keystroke still waiting for
        // the old frame must not land in the new one. Ask again after anything that waits, rather
        // than keeping the pointer.
        if (!link_->designer || !loaded_ || link_->designer->currentFrame() != loaded_) return nullptr;
        return link_->designer->currentFrameForEdit();
    }

    void enable(bool on) {
        for (int n : {kContents, kSearch, kPicture, kWizard}) w_.setEnabled(n, on);
    }

    void load() {
        // Set before target() is called, because target() compares the designer's current frame
        // with it.
        loaded_ = link_->designer ? link_->designer->currentFrame() : std::nullopt;
        const ReportFrame* f = target();
        if (!f) return empty();
        contents_ = f->CONTENTS.view();
        picture_ = f->PICTURE.view();
        enable(true);
        w_.display();
    }

    void empty() {
        // Without a loaded frame target() gives null, so a late edit event changes nothing in the
        // report.
        loaded_.reset();
        contents_ = "";
        picture_ = "";
        enable(false);
        w_.display();
    }

    // What the box shows, into the frame: the report is changed at once, drawn again soon.
    void copy() {
        ReportFrame* f = target();
        // Ev::Accepted can follow Ev::Edited with the same text; the comparison keeps that from
        // marking the report modified or asking for another redraw.
        if (!f || (f->CONTENTS == contents_ && f->PICTURE == picture_)) return;
        f->CONTENTS = contents_.view();
        f->PICTURE = picture_.view();
        link_->designer->setModified();
        throttle_.edited();
    }

    void nameSearch() {
        if (!target()) return;
        std::string found(rt::clip(contents_.view())), picture(rt::clip(picture_.view()));
        // The capacity matches rt::String<255> of contents_. The search works on copies, so the
        // bound strings stay as they are when it is given up.
        const NameSearchTarget t{.window = &w_, .control = kContents, .capacity = 255,
                                 .image = target()->IMAGEFRAME != 0, .picture = &picture, .equalCheck = true};
        // the dictionary waits: the designer may have gone or changed the selection meanwhile
        if (!NameSearch(*link_->designer, found, t) || !target()) return;
        contents_ = found;
        picture_ = picture;
        w_.display();
        copy();
    }

    void wizard() {
        std::string picture(rt::clip(picture_.view()));
        // 20 is the length of picture_. The target is checked after the wizard returns, since the
        // selection may have changed while it was open.
        if (!MaskWizard(picture, 20) || !target()) return;
        picture_ = picture;
        w_.display(kPicture);
        copy();
    }

    void restorePosition() {
        savedX_ = savedCoordinate(kXKey);
        savedY_ = savedCoordinate(kYKey);
        const Position p = openingPosition(kDesigned, {savedX_, savedY_});
        w_.setPosition(p.x, p.y);
    }

    void savePosition() {
        // Compared with the stored value, not with the opening position: with nothing stored
        // savedX_ is 0, so a box still standing at 560 is written too.
        if (w_.x() != savedX_) re::putBuilderSetting(re::kBuilderSection, kXKey, std::to_string(w_.x()));
        if (w_.y() != savedY_) re::putBuilderSetting(re::kBuilderSection, kYKey, std::to_string(w_.y()));
    }

    std::shared_ptr<BoxLink> link_;
    rt::Window w_;
    rt::String<255> contents_;
    rt::String<20> picture_;
    // The frame taken over by the last Load; empty while the box is cleared and its controls are
    // disabled.
    std::optional<FrameRef> loaded_;
    RedrawThrottle throttle_;
    std::optional<Position> dragFrom_;
    rt::Short savedX_ = 0, savedY_ = 0;
    bool closedDown_ = false;
};

}  // namespace

void PropertyBox(std::shared_ptr<BoxLink> link) {
    // ended however the thread leaves, a cancel included
    struct End {
        BoxLink& link;
        ~End() {
            link.boxWindow = 0;
            link.ended = true;
        }
    } end{*link};
    // The temporary Box is destroyed at the end of this statement, before end marks the link as
    // ended. Whoever sees ended set can rely on the window object being gone.
    Box(link).run();
}

}  // namespace designer::propertybox
