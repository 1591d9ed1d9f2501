/*
 * Checks both button modes through the change lists they report, comparing them whole so that an
 * extra or reordered picture fails. The radio test walks one group through disabled, enabled,
 * clicked and disabled again, so each step depends on the state the previous one left.
 */
#include "designer/model/tool_button_group.h"

#include <gtest/gtest.h>

namespace designer {
namespace {

using Change = ToolButtonGroup::Change;

ToolButtonGroup radio() {
    ToolButtonGroup g(false);
    // Regions 11 and 13 take clicks while images 10 and 12 get the pictures; both buttons start
    // disabled.
    g.addButton(11, 10, 1, "n1", "p1", "d1");
    g.addButton(13, 12, 2, "n2", "p2", "d2");
    return g;
}

TEST(ToolButtonGroupTest, RadioButtonsShowTheChoiceAndChangeOnlyWhatDiffers) {
    ToolButtonGroup g = radio();
    EXPECT_EQ(g.buttons()[0].shown, ToolButtonGroup::Picture::None) << "nothing shown before the first refresh";
    EXPECT_EQ(g.refresh(), (std::vector<Change>{{10, "d1"}, {12, "d2"}}));
    g.enableAll();
    g.setChoice(2);
    EXPECT_EQ(g.refresh(), (std::vector<Change>{{10, "n1"}, {12, "p2"}}));
    EXPECT_TRUE(g.refresh().empty()) << "nothing changed";
    std::vector<Change> changes;
    EXPECT_TRUE(g.take(13, changes));
    EXPECT_TRUE(changes.empty()) << "the pressed button stays pressed";
    EXPECT_EQ(g.choice(), 2);
    // The list is still empty here, which lets the comparison below be exact; take() appends and
    // does not clear.
    EXPECT_TRUE(g.take(11, changes));
    EXPECT_EQ(g.choice(), 1);
    EXPECT_EQ(changes, (std::vector<Change>{{10, "p1"}, {12, "n2"}}));
    g.setDisabled(1, true);
    g.refresh();
    EXPECT_FALSE(g.take(13, changes));
    EXPECT_EQ(g.choice(), 1);
}

TEST(ToolButtonGroupTest, IndependentButtonsFlipOnlyTheClickedOne) {
    ToolButtonGroup g(true);
    g.addButton(21, 20, 0, "n1", "p1", "d1");
    g.addButton(23, 22, 0, "n2", "p2", "d2");
    // Without this, take() would refuse the clicks.
    g.enableAll();
    g.setPressed(0, 1);
    g.refresh();
    std::vector<Change> changes;
    EXPECT_TRUE(g.take(23, changes));
    EXPECT_EQ(g.pressed(0), 1);
    EXPECT_EQ(g.pressed(1), 1);
    EXPECT_EQ(changes, (std::vector<Change>{{22, "p2"}}));
    EXPECT_TRUE(g.take(21, changes));
    EXPECT_EQ(g.pressed(0), 0);
}

}  // namespace
}  // namespace designer
