/*
 * Shows the modal window that edits one frame and turns its events into changes of that frame.
 * Most controls are bound directly to the frame's fields, while the two alignments stay in the
 * form object until Save. EditProperties builds the window and runs its event loop; each accepted
 * control goes through the form's rules first, and the affected controls are then redrawn. Since
 * bound fields change at once, a caller that wants Cancel to undo them must pass a copy.
 */
#include "designer/dialogs/frame_properties.h"

#include <string>
#include <vector>

#include "designer/dialogs/frame_properties_rules.h"
#include "designer/dialogs/frame_properties_texts.h"
#include "designer/dictionary/name_search.h"
#include "designer/wizard/mask_wizard.h"
#include "platform/window/dialogs.h"
#include "platform/window/queue_rows.h"
#include "platform/window/window.h"

namespace designer {

namespace {

using namespace frame_properties;

std::string text(FText id) { return std::string(frameText(id)); }

// A margin in design units, refused outside -99..99 where it is typed.
rt::Binding offsetBinding(rt::Short& v) {
    // The functions keep a reference to the field, so the frame must outlive the window that holds
    // this binding.
    return rt::Binding::number([&v] { return rt::Decimal(static_cast<long>(v)); },
                               [&v](const rt::Decimal& d) { v = static_cast<rt::Short>(rt::toLong(d)); },
                               [](const rt::Decimal& d) { return d >= rt::Decimal(-99) && d <= rt::Decimal(99); });
}

// The line width's one digit; a blank width (the thinnest) stays blank while it reads 0.
rt::Binding lineWidthBinding(rt::String<1>& v) {
    // The last function refuses fractions as well as values outside 0..9: 2.5 differs from the
    // whole number it is compared with.
    return rt::Binding::number(
        [&v] { return rt::Decimal(static_cast<long>(v.blank() ? 0 : v.view()[0] - '0')); },
        [&v](const rt::Decimal& d) {
            const long digit = rt::toLong(d);
            // Writing back an untouched 0 would replace the blank with the character 0. A 0 typed
            // over a stored 3 still gets written.
            if (digit == 0 && v.blank()) return;
            // The digit becomes its character, 7 giving '7'; the 0..9 check is what keeps this to
            // one valid digit.
            v = std::string(1, static_cast<char>('0' + digit));
        },
        [](const rt::Decimal& d) { return d >= rt::Decimal(0) && d <= rt::Decimal(9) && d == rt::Decimal(rt::toLong(d)); });
}

// One session of the window over one frame. The constructor prepares the form and the choice texts
// and then builds the controls; run opens the window and handles events until it closes.
class Dialog {
public:
    Dialog(ReportFrame& frame, Designer& designer)
        : f_(frame), designer_(designer), form_(frame), w_(rt::WindowKind::Dialog, text(FText::Caption)) {
        // The check box binds to a byte while the form keeps a bool, so the two are matched here
        // and again whenever the box is accepted.
        fill_ = form_.fill() ? 1 : 0;
        fullV_ = text(FText::AlignmentVChoices);
        // Must come before build, which fills the vertical list from it.
        threeV_ = withoutFourthChoice(fullV_);
        build();
    }

    rt::Long run(bool& modified) {
        w_.open();
        showAlignments();
        refreshControls();
        w_.select(kContents);
        rt::Long result = 0;
        // The loop has no exit of its own: Save and Cancel close the window, and accept then
        // yields no further event.
        while (auto e = w_.accept()) {
            switch (e->event) {
            case rt::Ev::Accepted: accepted(e->control); break;
            case rt::Ev::AlertKey:
                // F2, registered by the alert call in build, does the same as the search button.
                if (e->key == rt::Key::F1 + 1) nameSearch();
                break;
            case rt::Ev::Completed:
                // Only here does the window count as saved. The form must write its alignments
                // now, because the frame has not received them before; every other way of closing
                // leaves the result at 0.
                form_.save();
                modified = true;
                result = 1;
                w_.close();
                break;
            default: break;
            }
        }
        return result;
    }

private:
    // Creates the controls in the order they are laid out. Controls added after into(group) belong
    // to that group, and into(0) goes back to the window itself, so each group must be left before
    // the next one starts.
    void build() {
        w_.group(kContentsGroup, text(FText::ContentsGroupBox));
        w_.into(kContentsGroup);
        w_.textBox(kContents, rt::bind(f_.CONTENTS), 3);
        w_.sameRow();
        w_.button(kNameSearch, {}, "SEARCH.ICO").tooltip = text(FText::NameSearchTip);
        w_.check(kImageFrame, text(FText::ImageFrame), rt::bind(f_.IMAGEFRAME));
        w_.prompt(kPicturePrompt, text(FText::PicturePrompt));
        w_.entry(kPicture, rt::bind(f_.PICTURE), "@s20");
        w_.sameRow();
        w_.button(kMaskWizard, {}, "MASK.ICO").tooltip = text(FText::MaskWizardTip);
        w_.into(0);

        w_.group(kAppearanceGroup, text(FText::TextLinesGroupBox));
        w_.into(kAppearanceGroup);
        w_.check(kSplitEnable, text(FText::SplitEnable), rt::bind(f_.SPLITENABLE));
        w_.prompt(kAlignHPrompt, text(FText::AlignHorizontal));
        w_.dropList(kAlignH, rt::bind(alignHText_), rt::joinedRows(text(FText::AlignmentHChoices)));
        w_.prompt(kAlignVPrompt, text(FText::AlignVertical));
        // Starts with three choices; refreshControls replaces the rows once the frame's word wrap
        // is looked at.
        w_.dropList(kAlignV, rt::bind(alignVText_), rt::joinedRows(threeV_));
        w_.into(0);

        w_.sameRow();
        w_.group(kOffsetGroup, text(FText::OffsetGroupBox));
        w_.into(kOffsetGroup);
        // The order must follow the kOffset constants, since the numbers below are counted and not
        // named.
        const std::pair<FText, rt::Short*> offsets[] = {{FText::OffsetLeftPrompt, &f_.OFFSETLEFT},
                                                        {FText::OffsetRightPrompt, &f_.OFFSETRIGHT},
                                                        {FText::OffsetTopPrompt, &f_.OFFSETTOP},
                                                        {FText::OffsetBottomPrompt, &f_.OFFSETBOTTOM},
                                                        {FText::OffsetBetweenPrompt, &f_.OFFSETBETWEEN}};
        // Each prompt takes the number before its entry: left gets 15 and 16, right 17 and 18, and
        // so on to between with 23 and 24. The border group then starts at 25, so a sixth margin
        // would collide with it.
        int n = kOffsetLeft - 1;
        for (const auto& [prompt, field] : offsets) {
            w_.prompt(n, text(prompt));
            w_.spin(n + 1, offsetBinding(*field), -99, 99, 1, "@n-3");
            n += 2;
        }
        w_.into(0);

        w_.sameRow();
        w_.group(kBorderGroup, text(FText::BorderGroupBox));
        w_.into(kBorderGroup);
        w_.button(kBorderColor, text(FText::BorderColorButton), "BORDCOLR.ICO");
        w_.check(kLeftBorder, text(FText::LeftBorder), rt::bind(f_.LEFTBORDER));
        w_.sameRow();
        w_.check(kRightBorder, text(FText::RightBorder), rt::bind(f_.RIGHTBORDER));
        w_.sameRow();
        w_.check(kTopBorder, text(FText::TopBorder), rt::bind(f_.TOPBORDER));
        w_.sameRow();
        w_.check(kBottomBorder, text(FText::BottomBorder), rt::bind(f_.BOTTOMBORDER));
        w_.prompt(kLineWidthPrompt, text(FText::LineWidthPrompt));
        w_.spin(kLineWidth, lineWidthBinding(f_.LINEWIDTH), 0, 9, 1, "@n1");
        w_.into(0);

        w_.button(kFont, text(FText::FontButton), "FONT.ICO");
        w_.sameRow();
        w_.button(kFillColor, {}, "FILLCOLR.ICO");
        w_.sameRow();
        w_.check(kFill, text(FText::FillColorFlag), rt::bind(fill_));
        w_.sameRow();
        w_.button(kSave, text(FText::OkButton), "F_OK.ICO").isDefault = true;
        w_.button(kCancel, text(FText::CancelButton), "F_CANCEL.ICO");
        w_.alert(0, rt::Key::F1 + 1);
        w_.setResizable(false);
    }

    void accepted(int control) {
        // the pass of Save takes every control as accepted: only what the user did acts here
        if (w_.inAcceptAll()) return;
        switch (control) {
        case kImageFrame:
            // The form copies the image flag into word wrap, a field another check box shows, so
            // that box is redrawn before the enabled states are worked out.
            form_.imageChanged();
            w_.display(kSplitEnable);
            refreshControls();
            break;
        case kSplitEnable:
            form_.splitChanged();
            refreshControls();
            break;
        case kAlignH: form_.chooseAlignH(w_.selected(kAlignH)); break;
        case kAlignV: form_.chooseAlignV(w_.selected(kAlignV)); break;
        case kFill:
            // Unticking sets the frame's colour to -1. Ticking only enables the colour button; the
            // frame stays without fill until a colour is picked.
            form_.setFill(fill_ != 0);
            w_.setEnabled(kFillColor, form_.fillColourEnabled());
            break;
        case kNameSearch: nameSearch(); break;
        case kMaskWizard: maskWizard(); break;
        case kBorderColor: chooseColour(f_.BORDERCOLOR, FText::BorderColorDialog); break;
        case kFillColor: chooseColour(f_.FILLCOLOR, FText::FillColorDialog); break;
        case kFont:
            // Opens with the frame's own font alone, without the band's or the report's, and
            // stores the choice in the frame at once.
            if (auto chosen = rt::fontDialog(text(FText::FontDialog), fontChoiceOf(f_.FONT)))
                f_.FONT = reportFontOf(*chosen);
            break;
        // Does not end the session itself: the pass over all controls leads to the Completed
        // event, which run handles.
        case kSave: w_.acceptAll(); break;
        case kCancel: w_.close(); break;
        default: break;
        }
    }

    void showAlignments() {
        const auto h = rt::choiceTexts(text(FText::AlignmentHChoices));
        // Alignments count from 1 and the texts from 0, so alignment 3 takes element 2. The form
        // keeps the value within 1..4, which relies on the text holding four choices.
        alignHText_ = h[static_cast<std::size_t>(form_.alignH() - 1)];
        w_.display(kAlignH);
        w_.setSelected(kAlignH, form_.alignH());
    }

    // The controls the frame allows, and the vertical choices with or without spread.
    void refreshControls() {
        for (int c : {kPicturePrompt, kPicture, kMaskWizard}) w_.setEnabled(c, form_.pictureEnabled());
        w_.setEnabled(kSplitEnable, form_.splitEnabled());
        w_.setEnabled(kFillColor, form_.fillColourEnabled());
        // The form has already turned a lost spread into middle, so alignment 4 cannot meet the
        // three-row list: with word wrap off, 4 became 2 and element 1 is shown.
        const auto rows = rt::choiceTexts(form_.spreadOffered() ? fullV_ : threeV_);
        alignVText_ = rows[static_cast<std::size_t>(form_.alignV() - 1)];
        // The rows are replaced before the selection is set, because row 4 exists only in the full
        // list.
        w_.setRows(kAlignV, rt::textRows(rows));
        w_.display(kAlignV);
        w_.setSelected(kAlignV, form_.alignV());
    }

    void nameSearch() {
        // Brings what is typed in the two entries into the frame first; otherwise the search would
        // start from older text.
        w_.update(kContents);
        w_.update(kPicture);
        std::string contents = f_.CONTENTS.clip();
        std::string picture = f_.PICTURE.clip();
        // The target points to the local picture string, so it is valid only during this call.
        const NameSearchTarget target{.window = &w_,
                                      .control = kContents,
                                      .capacity = 255,
                                      .image = f_.IMAGEFRAME != 0,
                                      .picture = &picture,
                                      .equalCheck = true};
        NameSearch(designer_, contents, target);
        // Both texts are copied back whatever the search did, then shown again.
        f_.CONTENTS = contents;
        f_.PICTURE = picture;
        w_.display(kContents);
        w_.display(kPicture);
    }

    void maskWizard() {
        w_.update(kPicture);
        std::string picture = f_.PICTURE.clip();
        // The 20 matches the length of the picture entry. A false result leaves the frame's
        // picture as it was.
        if (!MaskWizard(picture, 20)) return;
        f_.PICTURE = picture;
        w_.display(kPicture);
    }

    void chooseColour(rt::Long& colour, FText title) {
        if (auto chosen = rt::colourDialog(text(title), colour)) colour = *chosen;
    }

    // The same frame that form_ refers to: a bound control changes what the form's rules read,
    // with no copying between them.
    ReportFrame& f_;
    Designer& designer_;
    FramePropertiesForm form_;
    rt::Byte fill_ = 0;
    // Only the texts shown in the closed lists; the chosen numbers are kept in form_.
    rt::String<30> alignHText_, alignVText_;
    std::string fullV_, threeV_;
    // Declared last so that it is destroyed first, while the fields its bindings refer to still
    // exist.
    rt::Window w_;
};

}  // namespace

rt::Long EditProperties(ReportFrame& frame, Designer& designer, bool& modified) {
    return Dialog(frame, designer).run(modified);
}

}  // namespace designer
