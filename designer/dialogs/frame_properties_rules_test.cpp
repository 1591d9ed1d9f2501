// The frame properties window's rules without the window: the vertical choices, what the
// image, word-wrap and fill check boxes change, what Save writes back; the font conversions
// and whose font the font command edits.
#include "designer/dialogs/frame_properties_rules.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/text/cp1251.h"

namespace designer {
namespace {

using namespace rt::literals;

// Covers texts with four, more, exactly three and no choices. In the empty-fourth case the third
// bar is still found, so it is cut off along with the nothing behind it.
TEST(FramePropertiesRules, TheVerticalChoicesWithoutSpread) {
    const struct {
        const char* name;
        std::string_view choices, expected;
    } cases[] = {
        {"English", "Top|Middle|Bottom|Spread", "Top|Middle|Bottom"},
        {"Russian", "Вверху|Посередине|Внизу|Равномерно"_cp, "Вверху|Посередине|Внизу"_cp},
        {"a fifth goes too", "a|b|c|d|e", "a|b|c"},
        {"three choices stay", "a|b|c", "a|b|c"},
        {"an empty fourth", "a|b|c|", "a|b|c"},
        {"none", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(withoutFourthChoice(c.choices), c.expected) << c.name;
}

// Builds a starting frame for a case. It always has a picture, so that a case can tell whether
// Save cleared or kept it; set runs last and may override that.
ReportFrame frameWith(const std::function<void(ReportFrame&)>& set) {
    ReportFrame f;
    f.PICTURE = "@n10.2";
    set(f);
    return f;
}

// One scenario: a starting frame, what the user does, the enabled states expected straight after
// it, and the frame's fields expected once save has run.
struct FormCase {
    const char* name;
    ReportFrame start;
    std::function<void(FramePropertiesForm&)> act;
    // after the act
    bool pictureEnabled, spreadOffered, fillColourEnabled;
    // after Save
    rt::Byte alignH, alignV;
    // Word wrap and fill colour as the frame holds them at the end; -1 stands for no fill.
    rt::Long split, fill;
    const char* picture;
};

// Runs each scenario through a fresh form. The acts change the frame's field first and then tell
// the form, the same order as in the window, where the bound check box has written its field
// before the event is handled.
TEST(FramePropertiesRules, CheckBoxesAndListsAndWhatSaveWrites) {
    const auto none = [](FramePropertiesForm&) {};
    const FormCase cases[] = {
        {"unchanged", frameWith([](ReportFrame& f) { f.ALIGNMENTH = 3, f.ALIGNMENTV = 2; }), none, true, false, false,
         3, 2, 0, -1, "@n10.2"},
        {"clearing word wrap while spread is chosen gives middle",
         frameWith([](ReportFrame& f) { f.SPLITENABLE = 1, f.ALIGNMENTV = 4; }),
         [](FramePropertiesForm& d) {
             // Word wrap off leaves only three vertical choices, so the 4 the form held becomes 2.
             d.frame().SPLITENABLE = 0;
             d.splitChanged();
         },
         true, false, false, 1, 2, 0, -1, "@n10.2"},
        {"spread stays with word wrap", frameWith([](ReportFrame& f) { f.SPLITENABLE = 1, f.ALIGNMENTV = 4; }), none,
         true, true, false, 1, 4, 1, -1, "@n10.2"},
        {"spread without word wrap opens as middle", frameWith([](ReportFrame& f) { f.ALIGNMENTV = 4; }), none, true,
         false, false, 1, 2, 0, -1, "@n10.2"},
        {"ticking image sets word wrap and clears the picture on Save", frameWith([](ReportFrame&) {}),
         [](FramePropertiesForm& d) {
             // The flag is copied into word wrap, giving 1, which is why spread is on offer
             // afterwards although the word-wrap box itself is disabled.
             d.frame().IMAGEFRAME = 1;
             d.imageChanged();
         },
         false, true, false, 1, 1, 1, -1, ""},
        {"clearing image clears word wrap and spread",
         frameWith([](ReportFrame& f) { f.IMAGEFRAME = 1, f.SPLITENABLE = 1, f.ALIGNMENTV = 4; }),
         [](FramePropertiesForm& d) {
             // Word wrap follows the image flag from 1 to 0, and the loss of word wrap in turn
             // moves alignment 4 to 2. The picture survives, because save clears it only for image
             // frames.
             d.frame().IMAGEFRAME = 0;
             d.imageChanged();
         },
         true, false, false, 1, 2, 0, -1, "@n10.2"},
        {"fill ticked without a colour keeps no fill", frameWith([](ReportFrame&) {}),
         [](FramePropertiesForm& d) { d.setFill(true); }, true, false, true, 1, 1, 0, -1, "@n10.2"},
        {"fill ticked and a colour chosen", frameWith([](ReportFrame&) {}),
         [](FramePropertiesForm& d) {
             // Ticking alone writes no colour, so the next line plays the part of the colour
             // dialog. The case before this one shows the frame staying at -1 without it.
             d.setFill(true);
             d.frame().FILLCOLOR = 0x00FF00;
         },
         true, false, true, 1, 1, 0, 0x00FF00, "@n10.2"},
        {"fill cleared takes the fill away", frameWith([](ReportFrame& f) { f.FILLCOLOR = 0; }),
         [](FramePropertiesForm& d) { d.setFill(false); }, true, false, false, 1, 1, 0, -1, "@n10.2"},
        {"the lists' choices are saved", frameWith([](ReportFrame&) {}),
         [](FramePropertiesForm& d) {
             // The horizontal list has all four choices whatever the word wrap; the vertical one
             // ends at 3 here.
             d.chooseAlignH(4);
             d.chooseAlignV(3);
         },
         true, false, false, 4, 3, 0, -1, "@n10.2"},
        {"no fourth vertical choice without word wrap", frameWith([](ReportFrame& f) { f.ALIGNMENTV = 3; }),
         [](FramePropertiesForm& d) {
             // Both choices are out of range and ignored: vertical keeps the 3 it started with,
             // horizontal its first choice.
             d.chooseAlignV(4);
             d.chooseAlignH(5);
         },
         true, false, false, 1, 3, 0, -1, "@n10.2"},
        {"alignments out of range open as the first", frameWith([](ReportFrame& f) { f.ALIGNMENTH = 0, f.ALIGNMENTV = 9; }),
         none, true, false, false, 1, 1, 0, -1, "@n10.2"},
    };
    for (const FormCase& c : cases) {
        // The form keeps a reference and writes into the frame, so each case works on its own
        // copy, which is read again after save.
        ReportFrame f = c.start;
        FramePropertiesForm form(f);
        c.act(form);
        EXPECT_EQ(form.pictureEnabled(), c.pictureEnabled) << c.name;
        // Shares the picture's expected value, since both depend on the image flag alone.
        EXPECT_EQ(form.splitEnabled(), c.pictureEnabled) << c.name;
        EXPECT_EQ(form.spreadOffered(), c.spreadOffered) << c.name;
        EXPECT_EQ(form.fillColourEnabled(), c.fillColourEnabled) << c.name;
        // The states above are checked before this and the fields after it, because the alignments
        // reach the frame only here.
        form.save();
        EXPECT_EQ(f.ALIGNMENTH, c.alignH) << c.name;
        EXPECT_EQ(f.ALIGNMENTV, c.alignV) << c.name;
        EXPECT_EQ(f.SPLITENABLE, c.split) << c.name;
        EXPECT_EQ(f.FILLCOLOR, c.fill) << c.name;
        EXPECT_EQ(f.PICTURE.clip(), c.picture) << c.name;
    }
}

// Checks that a font survives the way to the dialog and back unchanged, then that values too large
// for the report's fields are cut to fit.
TEST(FramePropertiesRules, FontsGoToTheDialogAndBackWithinTheirFields) {
    ReportFont f;
    f.NAME = "Times New Roman Cyr", f.SIZE = 12, f.COLOR = 0x0000FF, f.STYLE = 700 | rt::FontStyle::Italic;
    const rt::FontChoice shown = fontChoiceOf(f);
    EXPECT_EQ(shown, (rt::FontChoice{"Times New Roman Cyr", 12, 0x0000FF, 700 | rt::FontStyle::Italic}));
    EXPECT_EQ(reportFontOf(shown), f);

    const struct {
        const char* name;
        int size;
        rt::Byte kept;
    } sizes[] = {{"the largest the field holds", 255, 255}, {"larger", 256, 255}, {"far larger", 1000, 255},
                 {"none", 0, 1}};
    // The size is clamped to 1..255, so 1000 is kept as 255 and 0 becomes 1.
    for (const auto& s : sizes) EXPECT_EQ(reportFontOf({"Arial", s.size, 0, 400}).SIZE, s.kept) << s.name;
    // 40 characters go in and the first 32 come back.
    const std::string longName(40, 'x');
    EXPECT_EQ(reportFontOf({longName, 10, 0, 400}).NAME.clip(), longName.substr(0, 32));
}

// File / Font wins over any selection; otherwise the selection decides, with the report as the
// owner when nothing is selected.
TEST(FramePropertiesRules, TheFontCommandEditsTheFontOfTheSelection) {
    const struct {
        Selected selected;
        bool fileMenu;
        FontOwner owner;
    } cases[] = {
        {Selected::Nothing, false, FontOwner::Report}, {Selected::Band, false, FontOwner::Band},
        {Selected::Frames, false, FontOwner::Frame},   {Selected::Frames, true, FontOwner::Report},
        {Selected::Band, true, FontOwner::Report},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fontOwner(c.selected, c.fileMenu), c.owner)
            << static_cast<int>(c.selected) << (c.fileMenu ? " from File / Font" : "");
}

}  // namespace
}  // namespace designer
