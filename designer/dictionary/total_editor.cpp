/*
 * Shows a dialog for one total or calculated field and returns the edited variable, or nothing
 * when it is left without saving. The values are copied from the setup into fixed-length strings
 * bound to the controls, and an event loop serves the buttons and the F2 key. Typed text has to be
 * brought in with update() before those strings are read. Saving checks the name first, then
 * builds the variable and closes the window, which ends the loop. The setup itself is not changed:
 * storing the result is left to the caller.
 */
#include "designer/dictionary/total_editor.h"

#include "designer/dictionary/dictionary_texts.h"
#include "designer/dictionary/dictionary_tree.h"
#include "designer/dictionary/name_search.h"
#include "designer/wizard/mask_wizard.h"
#include "platform/window/message_box.h"
#include "platform/window/queue_rows.h"
#include "platform/window/window.h"
#include "reportengine/model/builder_texts.h"

namespace designer {

namespace {

using namespace rt;
namespace re = reportengine;

constexpr int kNamePrompt = 2, kName = 3, kExpressionBox = 4, kExpression = 5, kSearch = 6, kPicturePrompt = 7,
              kPicture = 8, kWizard = 9, kTypePrompt = 10, kType = 11, kEvaluatePrompt = 12, kEvaluate = 13,
              kSave = 14, kCancel = 15;
// The total types are numbered 1 to 6 without gaps, and the last, Evaluate, is the one a
// calculated field has.
constexpr int kTypes = 6;

class Editor {
public:
    explicit Editor(const TotalEditorSetup& s) : s_(s), w_(WindowKind::Dialog, dictText(DictText::UTWCaption)) {
        for (int t = 1; t <= kTypes; ++t) types_.emplace_back(re::totalTypeName(static_cast<re::TotalType>(t)));
        if (!s.insert) {
            name_ = s.variable.FIELDNAME;
            picture_ = s.variable.FIELDPICTURE;
            expression_ = s.variable.FIELDTOTOTAL;
        }
        // A calculated field gets type 6, a new total type 1, and an existing total its own. A
        // number outside 1 to 6 leaves the list blank.
        const int type = s.calculated ? kTypes : s.insert ? 1 : static_cast<int>(s.variable.TOTALTYPE);
        if (type >= 1 && type <= kTypes) typeText_ = types_[static_cast<std::size_t>(type - 1)];
        // A new calculated field starts on the second choice and a new total on the first. When
        // choiceOf finds none for the stored value, the text stays blank.
        const int choice = s.insert ? (s.calculated ? 2 : 1) : s.choices.choiceOf(s.variable.EVALUATEON);
        if (choice >= 1) evaluateText_ = s.choices.texts[static_cast<std::size_t>(choice - 1)];
        build();
    }

    std::optional<re::ReportVariable> run() {
        w_.open();
        w_.display();
        w_.setEnabled(kType, !s_.calculated);
        w_.select(kName);
        while (auto e = w_.accept()) {
            switch (e->event) {
            case Ev::Accepted:
                switch (e->control) {
                case kSearch: searchName(); break;
                case kWizard: wizard(); break;
                case kSave: save(); break;
                case kCancel: w_.close(); break;
                default: break;
                }
                break;
            case Ev::AlertKey:
                if (e->key == Key::F1 + 1) searchName();
                break;
            default: break;
            }
        }
        // Still empty unless save() got past the name check.
        return saved_;
    }

private:
    void build() {
        w_.prompt(kNamePrompt, dictText(DictText::UTWFieldNamePrompt));
        w_.entry(kName, bind(name_), "@s64");
        w_.group(kExpressionBox, dictText(DictText::UTWFieldToTotalBox));
        w_.into(kExpressionBox);
        w_.textBox(kExpression, bind(expression_), 4);
        w_.sameRow();
        w_.button(kSearch, {}, "SEARCH.ICO").tooltip = dictText(DictText::UTWNameSearch);
        w_.into(0);
        w_.prompt(kPicturePrompt, dictText(DictText::PicturePrompt));
        w_.entry(kPicture, bind(picture_), "@s20");
        w_.sameRow();
        w_.button(kWizard, {}, "Mask.ico").tooltip = dictText(DictText::CallMaskWizardTip);
        w_.prompt(kTypePrompt, dictText(DictText::UTWTotalTypePrompt));
        w_.dropList(kType, bind(typeText_), textRows(types_));
        w_.prompt(kEvaluatePrompt, dictText(DictText::UTWEvaluateOnPrompt));
        w_.dropList(kEvaluate, bind(evaluateText_), textRows(s_.choices.texts));
        w_.button(kSave, dictText(DictText::UTWOkButton), "F_OK.ICO").isDefault = true;
        w_.button(kCancel, dictText(DictText::UTWCancelButton), "F_CANCEL.ICO");
        w_.alert(0, Key::F1 + 1);
        w_.setResizable(false);
    }

    // The dictionary over a copy of the tree; the name goes into the expression.
    void searchName() {
        w_.update();
        std::string text = expression_.clip();
        std::string picture = picture_.clip();
        // The capacity has to agree with the length of expression_. equalCheck stays false, as an
        // expression here needs no "=" before a name.
        NameSearchTarget t{.window = &w_, .control = kExpression, .capacity = 512, .picture = &picture,
                           .pictureControl = kPicture};
        // Works on copies, so a search given up leaves both entries as they were.
        if (chooseFromCopy(s_.dictionary, text, t)) {
            expression_ = text;
            picture_ = picture;
        }
    }

    void wizard() {
        w_.update(kPicture);
        std::string picture = picture_.clip();
        if (MaskWizard(picture, 20)) {
            picture_ = picture;
            w_.display(kPicture);
        }
    }

    void save() {
        w_.update();
        // The variable's own entry is passed along, so that a change which keeps the name is not
        // refused as a duplicate.
        switch (checkName(name_.clip(), s_.dictionary, s_.self)) {
        case NameCheck::NotALetter:
            beep();
            w_.select(kName);
            return;
        case NameCheck::InUse:
            beep();
            message(nameInUseText(name_.clip()), dictText(DictText::UTWCaption), Icon::Stop);
            w_.select(kName);
            return;
        case NameCheck::Good: break;
        }
        // Starting from the existing variable keeps the fields this dialog doesn't show, such as
        // RESETON.
        re::ReportVariable v = s_.insert ? re::ReportVariable{} : s_.variable;
        v.FIELDNAME = nameToBindId(name_.clip());
        v.FIELDPICTURE = picture_.clip();
        v.FIELDTOTOTAL = expression_.clip();
        // The type is found again by its text. Blank text matches no type name and keeps the
        // TOTALTYPE v already has.
        for (int t = 1; t <= kTypes; ++t)
            if (typeText_.clip() == types_[static_cast<std::size_t>(t - 1)]) v.TOTALTYPE = static_cast<re::TotalType>(t);
        // Choices count from 1 and the index from 0: the second text has c = 1 and asks for
        // evaluateOn(2). Text that matches none leaves EVALUATEON alone.
        for (std::size_t c = 0; c < s_.choices.texts.size(); ++c)
            if (evaluateText_.clip() == s_.choices.texts[c]) v.EVALUATEON = s_.choices.evaluateOn(static_cast<int>(c) + 1);
        saved_ = v;
        w_.close();
    }

    // Held by reference, so the setup must live until run() returns.
    const TotalEditorSetup& s_;
    std::vector<std::string> types_;
    rt::String<64> name_;
    rt::String<20> picture_;
    rt::String<512> expression_;
    rt::String<30> typeText_;
    rt::String<100> evaluateText_;
    std::optional<re::ReportVariable> saved_;
    // Declared last, so the window is destroyed before the strings bound to its controls.
    Window w_;
};

}  // namespace

std::optional<reportengine::ReportVariable> UpdateTotal(const TotalEditorSetup& setup) { return Editor(setup).run(); }

}  // namespace designer
