/*
 * Adds, deletes and edits bands for the designer and works out which commands are available. A
 * group type passes from newBand through target mode to clickTarget, other types go straight on,
 * and both ways end in insert. The totals tree has a folder for each group, found by break level,
 * so the tree is changed together with the bands whenever a Group Break comes, goes or gets a new
 * expression. commandState derives its answer from the bands, the selection and the clipboard and
 * stores nothing.
 */
#include <string>
#include <utility>

#include "designer/model/designer.h"
#include "designer/model/designer_texts.h"

namespace designer {

namespace {

std::string quoted(int control) { return "\"" + std::string(controlText(control)) + "\""; }

// Types 1 to 8 map to controls 13 to 20, right below BandProperties at 21.
int itemOf(BandType t) { return Cmd::BandTypeFirst - 1 + static_cast<int>(t); }

constexpr int kItemGroupBreak = 15, kItemGroupHeader = 16, kItemDetail = 17, kItemGroupFooter = 18;

}  // namespace

// The frame selection is dropped even when the band is then refused. An unavailable type is turned
// down without a notice, a full report with one: at 254 bands one more goes in, at 255 none does.
std::optional<Notice> Designer::newBand(BandType type) {
    const int code = static_cast<int>(type);
    clearSelection();
    // The range test has to come first, since the code is used as an array index.
    if (code < 1 || code > 8 || !newBandEnable(report_)[static_cast<std::size_t>(code - 1)]) return std::nullopt;
    if (report_.bands.size() >= kMaxBands) {
        return Notice{Notice::Kind::Stop, std::string(designerText(DText::BandLimit)),
                      std::string(designerText(DText::ReportFormatter)), true};
    }
    if (needsTarget(type)) {
        // Nothing is inserted yet; the report changes when clickTarget finds a fitting band.
        target_ = type;
        return std::nullopt;
    }
    insert(type, std::nullopt);
    return std::nullopt;
}

bool Designer::overTarget(rt::Long x, rt::Long y) const {
    const auto b = bandAt(x, y);
    return inTargetMode() && b && insertTarget(report_, target_, *b);
}

// A click that misses leaves target_ set, so the user can try again. The message names a Detail
// band as a possible target just for a Group Break, matching insertTarget.
std::optional<Notice> Designer::clickTarget(rt::Long x, rt::Long y) {
    if (!inTargetMode()) return std::nullopt;
    const auto b = bandAt(x, y);
    const auto target = b ? insertTarget(report_, target_, *b) : std::nullopt;
    if (!target) {
        std::string text = quoted(itemOf(target_)) + " " + std::string(designerText(DText::InsertBandMessage));
        text += quoted(kItemGroupBreak);
        if (target_ == BandType::GroupBreak)
            text += " " + std::string(designerText(DText::InsertBandOr)) + " " + quoted(kItemDetail);
        return Notice{Notice::Kind::Stop, text, std::string(designerText(DText::InsertBandCaption)), true};
    }
    const BandType type = target_;
    // Target mode ends before the insertion, so the type is kept in a local first.
    target_ = BandType{};
    insert(type, target);
    return std::nullopt;
}

void Designer::insert(BandType type, std::optional<std::size_t> target) {
    const std::size_t p = insertBand(report_, type, target);
    band_ = p;
    selected_ = Selected::Band;
    if (type == BandType::GroupBreak) {
        // Read after insertBand has renumbered, so the level is the final one: a break placed
        // before the outermost group has level 1 and the former outermost has 2.
        const ReportBand& b = report_.bands[p];
        tree_.addGroupFolder(b.BREAKLEVEL, b.BANDEXPRESSION.view());
        bandPropertiesRequest_ = true;
    }
    modified_ = true;
}

// Reading the request also clears it, so one new break asks for its properties once.
bool Designer::takeBandPropertiesRequest() { return std::exchange(bandPropertiesRequest_, false); }

// Every refusal comes before the first change, so a cancelled deletion leaves bands and totals as
// they were.
std::optional<Notice> Designer::deleteBand(const std::function<bool(const Notice&)>& confirm) {
    if (selected_ != Selected::Band || !band_ || *band_ >= report_.bands.size()) return std::nullopt;
    clearSelection();
    const std::size_t i = *band_;
    const ReportBand& b = report_.bands[i];
    if (hasGroupChildren(report_, i)) {
        const std::string text = quoted(kItemGroupBreak) + " " +
                                 std::string(designerText(DText::DeleteGroupBreakMessage)) + " " +
                                 quoted(kItemGroupHeader) + " " +
                                 std::string(designerText(DText::DeleteGroupBreakAndOr)) + " " +
                                 quoted(kItemGroupFooter) + ".";
        return Notice{Notice::Kind::Stop, text, std::string(designerText(DText::DeleteGroupBreakCaption)), false};
    }
    if (!deletable(report_, i)) return std::nullopt;
    if (b.BANDTYPE == BandType::GroupBreak) {
        if (const auto total = tree_.groupTotal(b.BREAKLEVEL)) {
            const Notice ask{Notice::Kind::Question,
                             quoted(kItemGroupBreak) + "(" + b.BANDEXPRESSION.clip() + ") - " +
                                 std::string(designerText(DText::DeleteWithTotals1)) + " " + *total + " " +
                                 std::string(designerText(DText::DeleteWithTotals2)),
                             std::string(designerText(DText::DeleteWithTotalsCaption)), false};
            // A missing callback counts as a No.
            if (!confirm || !confirm(ask)) return std::nullopt;
        }
        // Must come before removeBand: b refers into the band vector, and the levels are counted
        // anew there.
        tree_.removeGroupFolder(b.BREAKLEVEL);
    }
    removeBand(report_, i);
    // The index would now name the band that moved up, or lie past the end.
    band_.reset();
    selected_ = Selected::Nothing;
    modified_ = true;
    return std::nullopt;
}

void Designer::renameGroup(std::size_t band) {
    if (band >= report_.bands.size() || report_.bands[band].BANDTYPE != BandType::GroupBreak) return;
    tree_.renameGroupFolder(report_.bands[band].BREAKLEVEL, report_.bands[band].BANDEXPRESSION.view());
    modified_ = true;
}

// Type, size, parent, level, font and frames stay those of the report's own band, so they may
// differ in the edited copy.
void Designer::setBandProperties(std::size_t band, const ReportBand& edited) {
    if (band >= report_.bands.size()) return;
    ReportBand& b = report_.bands[band];
    b.BANDEXPRESSION = edited.BANDEXPRESSION, b.TRAILINGTEXT = edited.TRAILINGTEXT;
    b.PAGEBEFORE = edited.PAGEBEFORE, b.PAGEAFTER = edited.PAGEAFTER;
    b.WITHPRIOR = edited.WITHPRIOR, b.WITHNEXT = edited.WITHNEXT;
    // Does nothing on a band other than a Group Break, which is why modified_ is set again below.
    renameGroup(band);
    modified_ = true;
}

CommandState Designer::commandState() const {
    CommandState s;
    // Starts with everything on, so a command not named below stays available whatever is
    // selected.
    s.enabled.fill(true);
    s.enabled[0] = false;
    const auto offer = newBandEnable(report_);
    for (std::size_t t = 0; t < offer.size(); ++t) s.enabled[Cmd::BandTypeFirst + t] = offer[t];
    auto set = [&](std::initializer_list<int> controls, bool on) {
        for (int c : controls) s.enabled[static_cast<std::size_t>(c)] = on;
    };
    set({Cmd::BandNew}, true);
    switch (selected_) {
    case Selected::Frames: {
        set({Cmd::BandProperties, Cmd::BandDelete, Cmd::FrameCreate, Cmd::FramePaste, Cmd::ToolPaste}, false);
        set({Cmd::FrameProperties, Cmd::FrameDelete, Cmd::FrameCut, Cmd::FrameCopy, Cmd::ToolCut, Cmd::ToolCopy,
             Cmd::ToolFont, Cmd::ToolFillColor, Cmd::ToolBorderColor},
            true);
        // Relies on selected_ being Frames only while selection_ holds something.
        const ReportFrame& f = frameAt(report_, selection_.front());
        s.groups = true;
        s.spreadV = f.SPLITENABLE != 0;
        s.alignH = f.ALIGNMENTH, s.alignV = f.ALIGNMENTV;
        s.borders = {f.LEFTBORDER, f.RIGHTBORDER, f.TOPBORDER, f.BOTTOMBORDER};
        // Returns here because the lines after the switch turn the two colour commands off, which
        // a frame needs.
        return s;
    }
    case Selected::Band: {
        // Relies on band_ being set whenever a band is selected. Delete stays on for a break that
        // still has a header or footer, so that deleteBand can explain the refusal. New and pasted
        // frames are off for a break, as placeFrame would turn them down.
        const bool groupBreak = report_.bands[*band_].BANDTYPE == BandType::GroupBreak;
        set({Cmd::BandProperties}, true);
        set({Cmd::BandDelete}, deletable(report_, *band_));
        set({Cmd::FrameCreate}, !groupBreak);
        set({Cmd::FrameProperties, Cmd::FrameDelete, Cmd::FrameCut, Cmd::FrameCopy, Cmd::ToolCut, Cmd::ToolCopy},
            false);
        // a Group Break offers no area for a pasted frame either
        set({Cmd::FramePaste, Cmd::ToolPaste}, clipboard_.has_value() && !groupBreak);
        set({Cmd::ToolFont}, true);
        break;
    }
    case Selected::Nothing:
        set({Cmd::BandProperties, Cmd::BandDelete, Cmd::FrameCreate, Cmd::FrameProperties, Cmd::FrameDelete,
             Cmd::FrameCut, Cmd::FrameCopy, Cmd::FramePaste, Cmd::ToolCut, Cmd::ToolCopy, Cmd::ToolPaste,
             Cmd::ToolFont},
            false);
        break;
    }
    set({Cmd::ToolFillColor, Cmd::ToolBorderColor}, false);
    return s;
}

}  // namespace designer
