// The property box's rules: the throttled redraw requests over a stepped timer, what the
// designer tells the box after a command, the contents' cursor and the keys handed on.
#include "designer/propertybox/property_box_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/model/designer_test_util.h"

namespace designer::propertybox {
namespace {

// Ticks numbered from 1: 'e' an edit before the tick, '.' none. The ticks that ask for a redraw.
std::vector<int> redrawsOver(std::string_view script) {
    RedrawThrottle t;
    std::vector<int> out;
    for (std::size_t i = 0; i < script.size(); ++i) {
        // The edit comes before the tick of the same position, so an 'e' can be answered by that
        // very tick.
        if (script[i] == 'e') t.edited();
        if (t.tick()) out.push_back(static_cast<int>(i) + 1);
    }
    return out;
}

TEST(RedrawThrottle, AsksAtMostOnceInTenTicksAndNeverDropsTheLastEdit) {
    struct Case {
        const char* name;
        std::string script;
        std::vector<int> redraws;
    };
    // After a request at tick 1 the countdown stands at 10 and reaches 0 at tick 11. An edit
    // before tick 2 or tick 10 is therefore answered at 11, while one before tick 12 finds the
    // countdown at 0 and is answered at 12. With an edit before each of 25 ticks the requests fall
    // on 1, 11 and 21; the next would be 31.
    const std::vector<Case> cases = {
        {"no edit, no request", "..........", {}},
        {"an edit is asked at the next tick", "e.", {1}},
        {"edits between two ticks are one request", "e...", {1}},
        {"an edit every tick: every tenth", std::string(25, 'e'), {1, 11, 21}},
        {"an edit right after a request waits its ten ticks", "ee.........", {1, 11}},
        {"an edit after the countdown is asked at once", "e..........e", {1, 12}},
        {"an edit late in the countdown waits for its end", "e........e..", {1, 11}},
    };
    for (const Case& c : cases) EXPECT_EQ(redrawsOver(c.script), c.redraws) << c.name;
}

TEST(SelectionEvents, TheBoxIsToldWhatChangedOnly) {
    const Shown nothing{};
    const Shown a{FrameRef{0, 0}, "=Price", "@n9.2"};
    Shown aEdited = a;
    aEdited.contents = "=Price*2";
    Shown b = a;
    // Differs from a in the reference alone, so a comparison of the texts only would miss the
    // change of frame.
    b.frame = FrameRef{1, 0};
    const std::vector<int> load{BoxEvent::Load, BoxEvent::ToContents}, empty{BoxEvent::Empty}, none{};
    struct Case {
        const char* name;
        std::optional<Shown> told;
        Shown now;
        std::vector<int> events;
    };
    // No value in told means the box has not been told anything yet, which is not the same as
    // having been told that nothing is selected. That is why an empty selection gives Empty the
    // first time and no event after that.
    const std::vector<Case> cases = {
        {"first word: a frame", std::nullopt, a, load},
        {"first word: nothing", std::nullopt, nothing, empty},
        {"the same frame, unchanged", a, a, none},
        {"another frame with the same texts", a, b, load},
        {"the frame changed elsewhere (a dialog)", a, aEdited, load},
        {"the selection gone", a, nothing, empty},
        {"still nothing", nothing, nothing, none},
    };
    for (const Case& c : cases) EXPECT_EQ(selectionEvents(c.told, c.now), c.events) << c.name;
}

TEST(SelectionEvents, TheShownFrameIsTheCurrentOneClipped) {
    ReportFrame f = test::frame(0, 0, 20, 10);
    f.CONTENTS = "=Name", f.PICTURE = "@s20";
    const Report r = test::report({test::band(reportengine::BandType::Detail, 40, {f})});
    EXPECT_EQ(shownOf(r, FrameRef{0, 0}), (Shown{FrameRef{0, 0}, "=Name", "@s20"}));
    // The report has one band with one frame, so this reference points past the end and has to
    // give the same result as no selection.
    EXPECT_EQ(shownOf(r, FrameRef{0, 1}), Shown{}) << "a frame that is not there shows nothing";
    EXPECT_EQ(shownOf(r, std::nullopt), Shown{});
}

TEST(PropertyBoxRules, CursorAndForwardedKeys) {
    EXPECT_EQ(contentsCursor("=Price"), 2);
    EXPECT_EQ(contentsCursor("Price"), 1);
    EXPECT_EQ(contentsCursor(""), 1);
    // Only the very first character counts: with a blank before the "=" the cursor stays at the
    // start.
    EXPECT_EQ(contentsCursor(" =a"), 1);

    using namespace rt::Key;
    for (int k : {Tab, Shift | Tab, Ctrl | Tab, Ctrl | Shift | Tab, Enter, Ctrl | Up, Ctrl | Down, Ctrl | Left,
                  Ctrl | Right})
        EXPECT_TRUE(forwarded(k)) << k;
    // Up and Left are forwarded only together with Ctrl, so the plain keys still move the cursor
    // within the box's own entries. F2, Esc and Ctrl+F4 are alerted by the box but kept from the
    // designer.
    for (int k : {F1 + 1, Esc, Up, Left, typed('a'), Alt | (F1 + 3), Ctrl | (F1 + 3)}) EXPECT_FALSE(forwarded(k)) << k;

    EXPECT_EQ(openingPosition({560, 90}, {0, 0}), (Position{560, 90}));
    // Each coordinate is decided by itself: the saved 300 is used for x, while -4 gives way to the
    // designed 90 for y.
    EXPECT_EQ(openingPosition({560, 90}, {300, -4}), (Position{300, 90})) << "only values above 0 count";
    EXPECT_FALSE(designerTakesFocusBack(true, true));
    EXPECT_TRUE(designerTakesFocusBack(true, false));
    // A box that is not shown cannot hold the keyboard, so the second argument makes no difference
    // here.
    EXPECT_TRUE(designerTakesFocusBack(false, true));
}

}  // namespace
}  // namespace designer::propertybox
