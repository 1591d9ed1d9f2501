/*
 * Keeps the selection and carries out the frame edits of the designer, together with the toolbar
 * groups that show and change the current frame. A click or Tab fills selection_, whose front is
 * the current frame, and selected_ tells whether frames or the band in band_ are meant; the edits
 * then work on that state and set modified_. Frames and bands are referred to by index, so
 * whatever removes them must also drop the references. The toolbar runs both ways:
 * refreshToolGroups copies the frame's values into the groups, toolClick copies them back.
 */
#include "designer/model/designer.h"

#include <algorithm>

namespace designer {

namespace {

// The frame takes the other's look and size; its place stays.
void copyAttributes(ReportFrame& to, const ReportFrame& from) {
    const rt::Long x = to.XPOSITION, y = to.YPOSITION;
    to = from;
    to.XPOSITION = x, to.YPOSITION = y;
}

// The file names put a digit from 1 to 3 after the first letter: ALEFT gives ~A1LEFT.ICO,
// ~A2LEFT.ICO and ~A3LEFT.ICO. Radio buttons get the values 1, 2, 3 and so on, which end up as the
// frame's alignment; the others get 0.
void addButtons(ToolButtonGroup& g, std::initializer_list<std::pair<const char*, int>> buttons, bool radio) {
    rt::Byte value = 1;
    for (const auto& [name, image] : buttons) {
        const std::string n(name);
        const std::string prefix = n.substr(0, 1), rest = n.substr(1);
        g.addButton(image + 1, image, radio ? value++ : 0, "~" + prefix + "1" + rest + ".ICO",
                    "~" + prefix + "2" + rest + ".ICO", "~" + prefix + "3" + rest + ".ICO");
    }
}

}  // namespace

Designer::Designer(Report report) {
    addButtons(alignH_, {{"ALEFT", 48}, {"ACENTER", 50}, {"ARIGHT", 52}, {"ABOTH", 54}}, true);
    addButtons(alignV_, {{"ATOP", 56}, {"AMIDDLE", 58}, {"ABOTTOM", 60}, {"ASPREAD", 62}}, true);
    addButtons(borders_, {{"LLEFT", 64}, {"LRIGHT", 66}, {"LTOP", 68}, {"LBOTTOM", 70}}, false);
    open(std::move(report));
}

// Selection, band and drags hold indices into the old report, so they go with it. The frame
// clipboard, the default frame and the dictionary head are not touched, so a frame copied in one
// report can be pasted into the next.
void Designer::open(Report report) {
    report_ = std::move(report);
    // Built from report_, since the parameter has been moved from by now.
    tree_ = TotalsTree::fromReport(report_);
    selection_.clear();
    selected_ = Selected::Nothing;
    band_.reset();
    target_ = BandType{};
    armed_ = false, dragMode_ = 0;
    frameDrags_.clear(), bandDrag_.reset();
    modified_ = false;
}

// While editing, the variables live in tree_; they are put into a copy here, and report_ keeps the
// ones it was opened with.
Report Designer::toSave() const {
    Report r = report_;
    r.variables = tree_.variables();
    return r;
}

// Copies field by field so that the bands, variables and font of the edited report are not taken
// over.
void Designer::setReportProperties(const Report& edited) {
    report_.REPORTNAME = edited.REPORTNAME, report_.FILTER = edited.FILTER;
    report_.LANDSCAPEFLAG = edited.LANDSCAPEFLAG;
    report_.PAPERWIDTH = edited.PAPERWIDTH, report_.PAPERHEIGHT = edited.PAPERHEIGHT;
    report_.LEFTINDENT = edited.LEFTINDENT, report_.RIGHTINDENT = edited.RIGHTINDENT;
    report_.TOPINDENT = edited.TOPINDENT, report_.BOTTOMINDENT = edited.BOTTOMINDENT;
    modified_ = true;
}

std::optional<FrameRef> Designer::currentFrame() const {
    if (selected_ != Selected::Frames || selection_.empty()) return std::nullopt;
    return selection_.front();
}

// The pointer leads into a band's frame vector, so it must not be kept across adding or removing
// frames or bands. Changes made through it do not set modified_; that is left to the caller.
ReportFrame* Designer::currentFrameForEdit() {
    const auto f = currentFrame();
    return f && validRef(report_, *f) ? &frameAt(report_, *f) : nullptr;
}

std::optional<Box> Designer::gripsBox() const {
    if (auto f = currentFrame()) return frameBox(report_, *f);
    if (selected_ == Selected::Band && band_) return rectangleBox(report_, *band_);
    return std::nullopt;
}

std::vector<FrameRef> Designer::allFrames() const {
    std::vector<FrameRef> out;
    for (std::size_t b = 0; b < report_.bands.size(); ++b)
        for (std::size_t f = 0; f < report_.bands[b].frames.size(); ++f) out.push_back({b, f});
    return out;
}

// Leaves a band selection in force, unlike selectNothing. Neither resets band_, so Tab to the next
// band can go on from the last one.
void Designer::clearSelection() {
    selection_.clear();
    if (selected_ == Selected::Frames) selected_ = Selected::Nothing;
}

void Designer::selectNothing() {
    selection_.clear();
    selected_ = Selected::Nothing;
}

void Designer::select(FrameRef f) {
    clearSelection();
    selection_.push_back(f);
    selected_ = Selected::Frames;
}

void Designer::selectAt(rt::Long x, rt::Long y, Click click) {
    const bool ctrl = click.ctrl && !click.right;
    // Frames already selected are tried first, ahead of others lying under the same point. A plain
    // press on one keeps the whole selection, so that several frames can be dragged together; Ctrl
    // takes it out unless it is the last.
    for (auto it = selection_.begin(); it != selection_.end(); ++it) {
        if (!frameBox(report_, *it).contains(x, y)) continue;
        if (ctrl && selection_.size() > 1) {
            // The erase invalidates the iterator, so the loop must be left at once.
            selection_.erase(it);
            selected_ = Selected::Frames;
        }
        return;
    }
    if (!ctrl) clearSelection();
    for (FrameRef f : allFrames()) {
        if (!frameBox(report_, f).contains(x, y)) continue;
        // Put in front to become the current frame: with A selected, Ctrl+click on B gives B, A,
        // and the toolbar then shows B.
        selection_.insert(selection_.begin(), f);
        selected_ = Selected::Frames;
        return;
    }
    if (!ctrl) {
        if (auto b = bandAt(x, y)) {
            band_ = b;
            selected_ = Selected::Band;
            return;
        }
    }
    // a Ctrl+click beside every frame keeps the frames it had
    selected_ = selection_.empty() ? Selected::Nothing : Selected::Frames;
}

std::optional<std::size_t> Designer::bandAt(rt::Long x, rt::Long y) const {
    for (std::size_t i = 0; i < report_.bands.size(); ++i)
        if (bandHit(report_, i, x, y)) return i;
    return std::nullopt;
}

// Frames and bands both go round in a circle. With five frames and the second and fourth selected,
// Next picks the fifth and Previous the first; from the fifth, Next gives (4 + 1) % 5 = 0, the
// first again.
void Designer::tab(TabKey key) {
    const auto frames = allFrames();
    if (key == TabKey::Next || key == TabKey::Previous) {
        if (frames.empty()) {
            clearSelection();
            selected_ = Selected::Nothing;
            return;
        }
        const bool next = key == TabKey::Next;
        std::size_t pick = next ? 0 : frames.size() - 1;
        if (!selection_.empty()) {
            // from the selection as a whole: after its last frame, or before its first
            const FrameRef edge = next ? *std::max_element(selection_.begin(), selection_.end())
                                       : *std::min_element(selection_.begin(), selection_.end());
            const std::size_t at = static_cast<std::size_t>(std::find(frames.begin(), frames.end(), edge) - frames.begin());
            // The size is added before the 1 is taken off, since the unsigned index would wrap
            // below zero at the first frame.
            pick = next ? (at + 1) % frames.size() : (at + frames.size() - 1) % frames.size();
        }
        select(frames[pick]);
        return;
    }
    clearSelection();
    const std::size_t n = report_.bands.size();
    if (n == 0) {
        selected_ = Selected::Nothing;
        return;
    }
    // Without a band to go on from, Next starts at the first and Previous at the last.
    if (key == TabKey::NextBand) band_ = band_ ? (*band_ + 1) % n : 0;
    else band_ = band_ ? (*band_ + n - 1) % n : n - 1;
    selected_ = Selected::Band;
}

// Shared by new and pasted frames. A Group Break is refused because it holds no frames.
bool Designer::placeFrame(const ReportFrame& from, std::optional<std::pair<rt::Long, rt::Long>> at) {
    if (!band_ || *band_ >= report_.bands.size() || report_.bands[*band_].BANDTYPE == BandType::GroupBreak)
        return false;
    const Box rect = rectangleBox(report_, *band_);
    ReportFrame f;
    copyAttributes(f, from);
    // The point is in surface coordinates, a frame's position counts from its band's corner: with
    // the band at 20, a point at 50 gives 30.
    f.XPOSITION = at ? at->first - rect.x : 0;
    f.YPOSITION = at ? at->second - rect.y : 0;
    auto& frames = report_.bands[*band_].frames;
    frames.push_back(f);
    select({*band_, frames.size() - 1});
    modified_ = true;
    return true;
}

bool Designer::newFrame(std::optional<std::pair<rt::Long, rt::Long>> at) { return placeFrame(default_, at); }

bool Designer::pasteFrame(std::optional<std::pair<rt::Long, rt::Long>> at) {
    return clipboard_ && placeFrame(*clipboard_, at);
}

void Designer::copyFrame() {
    if (auto f = currentFrame()) {
        // A fresh frame first, so the clipboard does not carry the position of the frame it came
        // from.
        clipboard_.emplace();
        copyAttributes(*clipboard_, frameAt(report_, *f));
    }
}

void Designer::cutFrames() {
    if (!currentFrame()) return;
    // Copying must come first, as the deletion empties the selection.
    copyFrame();
    deleteFrames();
}

void Designer::deleteFrames() {
    if (selected_ != Selected::Frames || selection_.empty()) return;
    removeFrames(selection_);
    clearSelection();
    selected_ = Selected::Nothing;
    modified_ = true;
}

// Takes its own copy of the list, which it may sort while selection_ stays as it is. Duplicates
// are dropped because a second erase at the same index would hit another frame.
void Designer::removeFrames(std::vector<FrameRef> frames) {
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    // From the back, so that the indices still to come stay right: for frames 1 and 3, erasing 1
    // first would move the other to 2.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        auto& list = report_.bands[it->band].frames;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(it->frame));
    }
}

void Designer::nudge(rt::Long dx, rt::Long dy) {
    if (selected_ != Selected::Frames || selection_.empty()) return;
    for (auto it = selection_.rbegin(); it != selection_.rend(); ++it) {
        const Box rect = rectangleBox(report_, it->band);
        Box b = frameBox(report_, *it);
        b.x += dx, b.y += dy;
        // The box is moved and limited in surface coordinates against the frame's own band, then
        // turned back into a position on that band.
        b = clampToArea(b, kWholeBox, {{}, rect, true}, kMinFrameSize, kMinFrameSize);
        ReportFrame& f = frameAt(report_, *it);
        f.XPOSITION = b.x - rect.x, f.YPOSITION = b.y - rect.y;
    }
    modified_ = true;
}

bool Designer::align(AlignOp op) {
    if (selected_ != Selected::Frames || selection_.empty()) return true;
    modified_ = true;
    return alignFrames(report_, selection_, op);
}

// The whole frame is replaced, its position included. A reference that no longer fits the report
// is ignored.
void Designer::setFrame(FrameRef f, const ReportFrame& value) {
    if (!validRef(report_, f)) return;
    frameAt(report_, f) = value;
    modified_ = true;
}

void Designer::setBandFont(std::size_t band, const ReportFont& font) {
    if (band >= report_.bands.size()) return;
    report_.bands[band].FONT = font;
    modified_ = true;
}

void Designer::setReportFont(const ReportFont& font) {
    report_.FONT = font;
    modified_ = true;
}

std::vector<ToolButtonGroup::Change> Designer::refreshToolGroups() {
    const CommandState s = commandState();
    for (ToolButtonGroup* g : {&alignH_, &alignV_, &borders_}) {
        if (s.groups) g->enableAll();
        else g->disableAll();
    }
    if (s.groups) {
        alignH_.setChoice(s.alignH);
        alignV_.setChoice(s.alignV);
        // Must follow enableAll, which would switch the spread button, the fourth one, on again.
        alignV_.setDisabled(3, !s.spreadV);
        for (std::size_t i = 0; i < 4; ++i) borders_.setPressed(i, s.borders[i]);
    }
    std::vector<ToolButtonGroup::Change> changes;
    for (ToolButtonGroup* g : {&alignH_, &alignV_, &borders_}) {
        auto c = g->refresh();
        changes.insert(changes.end(), c.begin(), c.end());
    }
    return changes;
}

bool Designer::toolClick(int region, std::vector<ToolButtonGroup::Change>& changes) {
    const auto f = currentFrame();
    for (ToolButtonGroup* g : {&alignH_, &alignV_, &borders_}) {
        if (!g->owns(region)) continue;
        // The frame is tested first, so that a click without a current frame leaves the group as
        // it was.
        if (!f || !g->take(region, changes)) return false;
        ReportFrame& fr = frameAt(report_, *f);
        if (g == &alignH_) fr.ALIGNMENTH = alignH_.choice();
        else if (g == &alignV_) fr.ALIGNMENTV = alignV_.choice();
        else {
            // The indices follow the order in which the constructor added the buttons: left,
            // right, top, bottom.
            fr.LEFTBORDER = borders_.pressed(0), fr.RIGHTBORDER = borders_.pressed(1);
            fr.TOPBORDER = borders_.pressed(2), fr.BOTTOMBORDER = borders_.pressed(3);
        }
        modified_ = true;
        return true;
    }
    // A region that belongs to none of the groups counts as no refusal.
    return true;
}

}  // namespace designer
