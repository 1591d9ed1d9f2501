/*
 * Plays mouse and keyboard input to a Designer and checks the selection, the report and the
 * command states that result. The points given are page positions, while the frame positions read
 * back are relative to their band. Most step tables run on one Designer, where a step starts from
 * what the one before it left, so their rows cannot be reordered; CommandStates builds a new one
 * for each case.
 */
#include "designer/model/designer.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

#include "designer/model/designer_test_util.h"

namespace designer {
namespace {

using reportengine::BandType;
using test::band;
using test::frame;

// Work area at x 50, y 10. The page header's rectangle is at (50, 18) 350 x 20 with a frame
// at (60, 23); the Detail band's at (50, 46) 300 x 40, frames at (60, 51) and (65, 54), each
// 20 x 10, overlapping.
Report fixture() {
    Report r = test::report({band(BandType::PageHeader, 20, {frame(10, 5, 20, 10)}),
                             band(BandType::Detail, 40, {frame(10, 5, 20, 10), frame(15, 8, 20, 10)})});
    // Narrower than the work area of 350, which leaves the band 50 units to move sideways.
    r.bands[1].WIDTH = 300;
    return r;
}

// A press, one move and the release where the move ended.
void drag(Designer& d, rt::Long fromX, rt::Long fromY, rt::Long toX, rt::Long toY) {
    d.press(fromX, fromY);
    d.dragTo(toX, toY);
    d.release(toX, toY);
}

// The stored position relative to the band, unlike frameBox, which gives the place on the page.
Box frameBoxOf(const ReportFrame& f) { return {f.XPOSITION, f.YPOSITION, f.WIDTH, f.HEIGHT}; }

TEST(DesignerTest, ClicksSelectFramesAndBands) {
    Designer d(fixture());
    // The point (70, 58) lies in both Detail frames, (84, 63) in the second alone and (62, 52) in
    // the first alone. The expected lists have the current frame in front, so a frame added by
    // Ctrl comes first.
    const struct {
        const char* name;
        rt::Long x, y;
        Click click;
        Selected type;
        std::vector<FrameRef> frames;
        std::optional<std::size_t> band;
    } steps[] = {
        {"the older of two overlapping frames", 70, 58, {}, Selected::Frames, {{1, 0}}, {}},
        {"Ctrl adds a frame as the current one", 84, 63, {.ctrl = true}, Selected::Frames, {{1, 1}, {1, 0}}, {}},
        {"Ctrl on one of two takes it out", 62, 52, {.ctrl = true}, Selected::Frames, {{1, 1}}, {}},
        {"Ctrl on the only one keeps it", 84, 63, {.ctrl = true}, Selected::Frames, {{1, 1}}, {}},
        {"Ctrl beside every frame keeps the frames", 200, 70, {.ctrl = true}, Selected::Frames, {{1, 1}}, {}},
        {"a plain click on a band's area", 200, 70, {}, Selected::Band, {}, 1},
        {"a title bar", 20, 14, {}, Selected::Band, {}, 0},
        {"a right click selects too", 70, 58, {.right = true}, Selected::Frames, {{1, 0}}, {}},
        {"below every band", 200, 500, {}, Selected::Nothing, {}, {}},
    };
    for (const auto& s : steps) {
        d.selectAt(s.x, s.y, s.click);
        EXPECT_EQ(d.selectedType(), s.type) << s.name;
        EXPECT_EQ(d.selection(), s.frames) << s.name;
        // Checked just where a step names a band; the other rows say nothing about it.
        if (s.band) {
            EXPECT_EQ(d.currentBand(), s.band) << s.name;
        }
    }
    EXPECT_FALSE(d.modified());
}

TEST(DesignerTest, FrameDragsStayInTheirBandAndADropBesideEveryTargetUndoesThem) {
    Designer d(fixture());
    // The first row asks for x 338 but stops at 330, the band's right edge 350 less the width 20,
    // stored as 280. The last one asks for a width of 1: the right edge stays at 346 and the
    // minimum of 6 puts the left one at 340, stored as 290.
    const struct {
        const char* name;
        rt::Long fromX, fromY, toX, toY;
        Box want;  // relative to the Detail band
        bool modified;
    } steps[] = {
        {"past the band's right edge", 62, 52, 340, 52, {280, 5, 20, 10}, true},
        {"onto another band", 336, 55, 336, 25, {280, 0, 20, 10}, true},
        {"dropped on a title bar", 336, 50, 200, 14, {280, 0, 20, 10}, false},
        {"the bottom-right grip", 349, 55, 345, 60, {280, 0, 16, 15}, true},
        {"the left grip past the minimum width", 330, 53, 345, 53, {290, 0, 6, 15}, true},
    };
    for (const auto& s : steps) {
        // Cleared for each step, so that the flag tells whether this one drop changed anything.
        d.setModified(false);
        d.press(s.fromX, s.fromY);
        // The halfway move starts the drag and the next one continues it, so both branches of
        // dragTo run.
        d.dragTo((s.fromX + s.toX) / 2, (s.fromY + s.toY) / 2);
        d.dragTo(s.toX, s.toY);
        EXPECT_EQ(d.draggingMode() != 0, true) << s.name;
        d.release(s.toX, s.toY);
        EXPECT_EQ(frameBoxOf(d.report().bands[1].frames[0]), s.want) << s.name;
        EXPECT_EQ(d.modified(), s.modified) << s.name;
        EXPECT_EQ(d.draggingMode(), 0) << s.name;
    }
}

TEST(DesignerTest, SeveralSelectedFramesMoveTogether) {
    Designer d(fixture());
    d.selectAt(62, 52);
    // This frame becomes the current one, although the drag below starts on the other.
    d.selectAt(70, 25, {.ctrl = true});  // the page header's frame
    // A plain press on one of several selected frames must keep the others selected, or just one
    // would move. Both go by 10 and 3, from (10, 5) to (20, 8), each in its own band.
    drag(d, 62, 52, 72, 55);
    EXPECT_EQ(frameBoxOf(d.report().bands[1].frames[0]), (Box{20, 8, 20, 10}));
    EXPECT_EQ(frameBoxOf(d.report().bands[0].frames[0]), (Box{20, 8, 20, 10}));
    EXPECT_EQ(frameBoxOf(d.report().bands[1].frames[1]), (Box{15, 8, 20, 10})) << "not selected";
}

TEST(DesignerTest, BandDragsResizeDownToTheirFramesAndMoveSideways) {
    Designer d(fixture());
    d.selectAt(200, 80);
    ASSERT_EQ(d.selectedType(), Selected::Band);
    // the bottom grip at (199, 84): up past the lowest frame's bottom edge (y 8 + 10)
    drag(d, 199, 85, 199, 50);
    // The mouse asks for a height of 5, but the lower frame ends at 18.
    EXPECT_EQ(d.report().bands[1].HEIGHT, 18);
    // down again by a few units: the mouse lets go below the band, on its new edge
    drag(d, 199, 63, 199, 68);
    EXPECT_EQ(d.report().bands[1].HEIGHT, 23);
    drag(d, 199, 68, 199, 63);
    EXPECT_EQ(d.report().bands[1].HEIGHT, 18);
    // moved as a whole: only sideways, and inside the work area (50 .. 400)
    d.press(200, 60);
    // 300 units to the right is more than there is room for: the band of 300 stops at x 100, its
    // right edge on 400.
    d.dragTo(500, 20);
    // Still 60 units from the press, again more than the 50 available; the change in y has no
    // effect.
    d.dragTo(260, 100);
    // The release gives no new position, but its point decides about the drop: y 100 would lie
    // below the band, y 60 is on it.
    d.release(260, 60);
    EXPECT_EQ(d.report().bands[1].XPOSITION, 50);
    EXPECT_EQ(d.report().bands[1].HEIGHT, 18);
    EXPECT_EQ(d.report().bands[1].WIDTH, 300);
    EXPECT_TRUE(d.modified());
}

TEST(DesignerTest, MovingABandsLeftEdgeKeepsItsFramesOnThePage) {
    Designer d(fixture());
    d.selectAt(200, 80);
    const Box before = frameBox(d.report(), {1, 0});
    // the left grip at (50, 65); the frames let it go 10 units to the right
    drag(d, 50, 65, 90, 65);
    // The mouse goes 40 units, yet the first frame lies 10 from the edge, so the width cannot fall
    // below 290.
    EXPECT_EQ(d.report().bands[1].XPOSITION, 10);
    EXPECT_EQ(d.report().bands[1].WIDTH, 290);
    EXPECT_EQ(frameBox(d.report(), {1, 0}), before);
    // The band's shift of 10 is taken off the frame's own position, which keeps its sum on the
    // page unchanged.
    EXPECT_EQ(d.report().bands[1].frames[0].XPOSITION, 0);
}

TEST(DesignerTest, AGroupBreakBandOffersNothingToDrag) {
    Report r = fixture();
    r.bands.insert(r.bands.begin() + 1, band(BandType::GroupBreak, 0));
    Designer d(r);
    const Box title = separatorBox(d.report(), 1);
    // The band has no height, so its title bar is the place to select it.
    d.selectAt(title.x + 100, title.y + 4);
    ASSERT_EQ(d.currentBand(), 1u);
    const Box rect = rectangleBox(d.report(), 1);
    // pressed where a bottom grip would be
    drag(d, rect.x + rect.w / 2 - 1, rect.y, rect.x + rect.w / 2, rect.y + 30);
    // Compares the whole report, so a change to a neighbouring band would be noticed too.
    EXPECT_EQ(d.report(), r);
    // A Group Break band takes no frames either.
    EXPECT_FALSE(d.newFrame());
}

TEST(DesignerTest, NudgeMovesByOneUnitInsideTheBand) {
    Report r = fixture();
    // 280 plus the width 20 is the band's full width of 300.
    r.bands[1].frames[1].XPOSITION = 280;  // touching the right edge
    Designer d(r);
    d.selectAt(62, 52);
    d.selectAt(331, 55, {.ctrl = true});
    // Each frame is held by itself: the one at the edge stays while the other still moves.
    d.nudge(1, 0);
    EXPECT_EQ(d.report().bands[1].frames[0].XPOSITION, 11);
    EXPECT_EQ(d.report().bands[1].frames[1].XPOSITION, 280);
    d.nudge(0, -1);
    EXPECT_EQ(d.report().bands[1].frames[0].YPOSITION, 4);
    EXPECT_TRUE(d.modified());
}

TEST(DesignerTest, TabWalksTheFramesFromTheSelection) {
    Designer d(fixture());
    // Tab goes through the frames band by band and wraps at both ends; Ctrl+Tab does the same with
    // the bands and drops the frame selection.
    const struct {
        const char* name;
        TabKey key;
        std::vector<FrameRef> frames;
        std::optional<std::size_t> band;
    } steps[] = {
        {"none selected: the first", TabKey::Next, {{0, 0}}, {}},
        {"the next", TabKey::Next, {{1, 0}}, {}},
        {"the next on the band", TabKey::Next, {{1, 1}}, {}},
        {"from the last to the first", TabKey::Next, {{0, 0}}, {}},
        {"back from the first to the last", TabKey::Previous, {{1, 1}}, {}},
        {"Ctrl+Tab: the first band", TabKey::NextBand, {}, 0},
        {"Ctrl+Tab: the next band", TabKey::NextBand, {}, 1},
        {"Ctrl+Tab wraps", TabKey::NextBand, {}, 0},
        {"Ctrl+Shift+Tab wraps back", TabKey::PreviousBand, {}, 1},
    };
    for (const auto& s : steps) {
        d.tab(s.key);
        EXPECT_EQ(d.selection(), s.frames) << s.name;
        if (s.band) {
            EXPECT_EQ(d.selectedType(), Selected::Band) << s.name;
            EXPECT_EQ(d.currentBand(), s.band) << s.name;
        }
    }
    // several selected: on from the whole selection
    d.selectAt(62, 52);
    d.selectAt(70, 25, {.ctrl = true});
    // Next goes on from the last selected frame in walking order, {1, 0}, not from the current
    // one, {0, 0}, which would lead back to {1, 0}.
    d.tab(TabKey::Next);
    EXPECT_EQ(d.selection(), (std::vector<FrameRef>{{1, 1}}));
    d.selectAt(84, 63);
    d.selectAt(70, 25, {.ctrl = true});
    // Previous starts from the first selected frame instead; before {0, 0} the walk wraps to the
    // last.
    d.tab(TabKey::Previous);
    EXPECT_EQ(d.selection(), (std::vector<FrameRef>{{1, 1}}));
}

TEST(DesignerTest, DeleteCutCopyAndPasteActOnEverySelectedFrame) {
    Designer d(fixture());
    d.selectAt(200, 80);
    EXPECT_FALSE(d.commandState().on(Cmd::FramePaste)) << "nothing copied yet";
    EXPECT_FALSE(d.pasteFrame());

    d.selectAt(62, 52);
    // Ctrl makes the second frame the current one, and that is the one the cut keeps for pasting,
    // although both are removed.
    d.selectAt(84, 63, {.ctrl = true});
    d.cutFrames();
    EXPECT_TRUE(d.report().bands[1].frames.empty());
    EXPECT_EQ(d.report().bands[0].frames.size(), 1u);
    EXPECT_EQ(d.selectedType(), Selected::Nothing);

    // A paste needs a selected band to go to; the cut has left nothing selected.
    d.selectAt(200, 80);
    EXPECT_TRUE(d.commandState().on(Cmd::FramePaste));
    ASSERT_TRUE(d.pasteFrame());
    ASSERT_EQ(d.report().bands[1].frames.size(), 1u);
    EXPECT_EQ(frameBoxOf(d.report().bands[1].frames[0]), (Box{0, 0, 20, 10})) << "the current frame, at the corner";
    EXPECT_EQ(d.selection(), (std::vector<FrameRef>{{1, 0}}));

    d.selectAt(70, 25);
    // Hits the pasted frame, which covers x 50 to 70 and y 46 to 56 on the page.
    d.selectAt(55, 50, {.ctrl = true});
    d.deleteFrames();
    EXPECT_TRUE(d.report().bands[0].frames.empty());
    EXPECT_TRUE(d.report().bands[1].frames.empty());

    d.selectAt(200, 80);
    // A new frame takes its size from this template.
    d.defaultFrame().WIDTH = 50;
    // The page point becomes a position in the band: 100 less 50 gives 50, and 60 less 46 gives
    // 14.
    ASSERT_TRUE(d.newFrame({{100, 60}}));
    EXPECT_EQ(frameBoxOf(d.report().bands[1].frames[0]), (Box{50, 14, 50, 10}));
    EXPECT_TRUE(d.modified());
}

TEST(DesignerTest, CommandStates) {
    using S = std::vector<int>;
    // The lists hold command numbers that must be on or off; a number in neither list is not
    // checked in that case.
    const struct {
        const char* name;
        std::function<void(Designer&)> act;
        S on, off;
        bool groups;
    } cases[] = {
        {"nothing", [](Designer&) {}, {12}, {21, 22, 24, 25, 26, 27, 28, 29, 44, 45, 46, 47, 72, 73}, false},
        {"a frame", [](Designer& d) { d.selectAt(62, 52); }, {12, 25, 26, 27, 28, 44, 45, 47, 72, 73},
         {21, 22, 24, 29, 46}, true},
        {"the only Detail band", [](Designer& d) { d.selectAt(200, 80); }, {12, 21, 24, 47},
         {22, 25, 26, 27, 28, 29, 44, 45, 46, 72, 73}, false},
        {"a band after a copy",
         [](Designer& d) {
             d.selectAt(62, 52);
             d.copyFrame();
             // The page header may be deleted, unlike the only Detail band, so 22 is on here; the
             // copy before it turns on 29 and 46.
             d.selectAt(200, 30);
         },
         {12, 21, 22, 24, 29, 46, 47}, {25, 44, 72}, false},
    };
    for (const auto& c : cases) {
        Designer d(fixture());
        c.act(d);
        const CommandState s = d.commandState();
        for (int i : c.on) EXPECT_TRUE(s.on(i)) << c.name << " " << i;
        for (int i : c.off) EXPECT_FALSE(s.on(i)) << c.name << " " << i;
        EXPECT_EQ(s.groups, c.groups) << c.name;
    }
}

TEST(DesignerTest, ToolbarGroupsFollowTheCurrentFrame) {
    Report r = fixture();
    r.bands[1].frames[0].ALIGNMENTH = 3;
    r.bands[1].frames[0].TOPBORDER = 0;
    Designer d(r);
    auto changes = d.refreshToolGroups();
    // The first refresh reports all buttons; later ones need to report just those whose picture
    // has changed.
    EXPECT_EQ(changes.size(), 12u) << "every button shows its first picture";
    EXPECT_EQ(changes[0], (ToolButtonGroup::Change{48, "~A3LEFT.ICO"}));
    std::vector<ToolButtonGroup::Change> clicked;
    EXPECT_FALSE(d.toolClick(51, clicked)) << "disabled with nothing selected";

    d.selectAt(62, 52);
    changes = d.refreshToolGroups();
    // Button 52 stands for the ALIGNMENTH value 3 set above, and 51, clicked below, for 2.
    EXPECT_NE(std::find(changes.begin(), changes.end(), ToolButtonGroup::Change{52, "~A2RIGHT.ICO"}), changes.end());
    EXPECT_EQ(d.alignV().buttons()[3].shown, ToolButtonGroup::Picture::Disabled)
        << "no vertical spread without word wrap";
    EXPECT_NE(std::find(changes.begin(), changes.end(), ToolButtonGroup::Change{68, "~L1TOP.ICO"}), changes.end());
    EXPECT_TRUE(d.toolClick(51, clicked));
    EXPECT_EQ(d.report().bands[1].frames[0].ALIGNMENTH, 2);
    EXPECT_TRUE(d.toolClick(69, clicked));
    EXPECT_EQ(d.report().bands[1].frames[0].TOPBORDER, 1);
    // A refused click must leave the frame's value as it was.
    EXPECT_FALSE(d.toolClick(63, clicked));
    EXPECT_EQ(d.report().bands[1].frames[0].ALIGNMENTV, 1);
    EXPECT_TRUE(d.modified());
}

}  // namespace
}  // namespace designer
