/*
 * Runs a modal-style dialogue over a picture model: the window is built once with every page in
 * it, then an event loop moves the user's input into the model and the model's answers back onto
 * the controls. The model decides the current page, the ranges, the offered choices and the
 * notices; the window keeps only typed text and the outcome of the last number edit. Each event is
 * handled as store, then refresh, because one field's value can change what another field allows.
 * Leaving a page by Back, Next or Finish first stores its controls again and stays put if a value
 * is refused. The caller's picture is written only after Finish, while the settings are remembered
 * however the window closes.
 */
#include "designer/wizard/mask_wizard.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "designer/wizard/mask_wizard_controls.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"
#include "platform/window/queue_rows.h"
#include "platform/window/window.h"
#include "reportengine/pictures/wizard_model.h"
#include "reportengine/pictures/wizard_texts.h"

namespace designer {

namespace mask_wizard {

using reportengine::MaskField;
using reportengine::MaskWizardModel;

// Searches the pages in order, numbered from 1, so 0 can stand for a field that is on no page.
int pageOf(MaskField field) {
    for (int page = 1; page <= MaskWizardModel::kPages; ++page)
        for (MaskField f : MaskWizardModel::pageFields(page))
            if (f == field) return page;
    return 0;
}

// The page's first field gets 10 and any other gets 20, so a page has room for two fields: the
// second one of page 9 is 920. Radio options are numbered on from their group, so a first field
// followed by a second can have at most nine options (911 to 919) before they run into 920.
int controlOf(MaskField field) {
    const int page = pageOf(field);
    const auto fields = MaskWizardModel::pageFields(page);
    return 100 * page + (fields.empty() || fields.front() == field ? 10 : 20);
}

}  // namespace mask_wizard

namespace {

using namespace mask_wizard;
using reportengine::FieldControl;
using reportengine::MaskField;
using reportengine::MaskSettings;
using reportengine::MaskWizardModel;
using reportengine::MaskWizardText;
using reportengine::WizardEdit;
using reportengine::WizardNotice;
using F = MaskField;

// The first part of a field's text keys ("Numeric_Size" of "Numeric_Size:Prompt1").
std::string_view keyOf(MaskField field) {
    switch (field) {
        case F::Type: return "Type";
        case F::NumericSize: return "Numeric_Size";
        case F::NumericDecimalDigits: return "Numeric_DecimalDigits";
        case F::NumericNegativeSign: return "Numeric_NegativeSign";
        case F::NumericGrouping: return "Numeric_Grouping";
        case F::NumericDecimalSeparator: return "Numeric_DecimalSeparator";
        case F::NumericLeadingCharacter: return "Numeric_LeadingCharacter";
        case F::NumericSymbol: return "Numeric_Symbol";
        case F::NumericCurrency: return "Numeric_Currency";
        case F::NumericBlankWhenZero: return "Numeric_BlankWhenZero";
        case F::ScientificNumberOfCharacters: return "Scientific_NumberOfCharacters";
        case F::ScientificLeadingDigits: return "Scientific_LeadingDigits";
        case F::ScientificDecimalSeparator: return "Scientific_DecimalSeparator";
        case F::ScientificSeparator: return "Scientific_Separator";
        case F::ScientificBlankWhenZero: return "Scientific_BlankWhenZero";
        case F::DateFormat: return "Date_Format";
        case F::DateSeparator: return "Date_Separator";
        case F::DateLeadingCharacter: return "Date_LeadingCharacter";
        case F::DateBlankWhenZero: return "Date_BlankWhenZero";
        case F::TimeFormat: return "Time_Format";
        case F::TimeSeparator: return "Time_Separator";
        case F::TimeLeadingCharacter: return "Time_LeadingCharacter";
        case F::TimeBlankWhenZero: return "Time_BlankWhenZero";
        case F::PatternPicture: return "Pattern_Picture";
        case F::PatternBlankWhenZero: return "Pattern_BlankWhenZero";
        case F::StringLength: return "String_Length";
    }
    // Reached only by a value with no case above; the key is then empty and text() asks for
    // ":Prompt" and the like. A new field therefore needs its case here.
    return {};
}

// Joins the two halves of a text key: F::Type with "Radio2" asks for "Type:Radio2". Callers use an
// empty result to tell that a field has no such text.
std::string_view text(MaskField field, std::string_view item) {
    return MaskWizardText(std::string(keyOf(field)) + ":" + std::string(item));
}

// A notice broken into lines of at most width characters at blanks, for a line of the page.
std::string wrapped(std::string_view notice, std::size_t width = 52) {
    std::string out;
    std::size_t line = 0;
    for (std::size_t start = 0; start < notice.size();) {
        std::size_t end = notice.find(' ', start);
        if (end == std::string_view::npos) end = notice.size();
        const std::string_view word = notice.substr(start, end - start);
        // The 1 is the blank before the word. With width 10, "alpha beta gamma" keeps "alpha beta"
        // together (5 + 1 + 4 = 10) and breaks before "gamma" (10 + 1 + 5 = 16). A word longer
        // than width is not cut: it gets a line of its own and overruns.
        if (line > 0 && line + 1 + word.size() > width) {
            out += '\n';
            line = 0;
        } else if (line > 0) {
            out += ' ';
            ++line;
        }
        out += word;
        line += word.size();
        // After the last word end is the size, so start passes it and the loop stops.
        start = end + 1;
    }
    return out;
}

// Ties one window to one model. The number bindings capture this, so the object has to stay where
// it was built for as long as its window lives, and the model has to outlive it.
class Wizard {
public:
    explicit Wizard(MaskWizardModel& model) : m_(model), w_(rt::WindowKind::Dialog, model.caption()) {
        w_.sheet(kSheet);
        for (int page = 1; page <= MaskWizardModel::kPages; ++page) {
            w_.into(kSheet);
            w_.tab(tabOf(page), std::to_string(page)).hidden = page != 1;  // one page shown at a time
            w_.into(tabOf(page));
            buildPage(page);
        }
        // Back to the window itself, so that the buttons stand outside the sheet and are shared by
        // all pages.
        w_.into(0);
        w_.button(kBack, MaskWizardText("PrevButton"));
        w_.button(kNext, MaskWizardText("NextButton")).isDefault = true;
        w_.button(kFinish, MaskWizardText("OkButton"));
        w_.button(kCancel, MaskWizardText("CancelButton"));
        w_.setResizable(false);
    }

    // True after "Готово".
    bool run() {
        w_.open();
        // The constructor leaves page 1 showing; this brings up the model's own page with its
        // values and focus before the first event is read.
        showPage();
        bool finished = false;
        // close() does not leave the loop: it ends when accept() has no more events to give.
        // finished is therefore kept apart and set only once the last page has been taken.
        while (auto ev = w_.accept()) {
            switch (ev->event) {
                case rt::Ev::Accepted:
                    if (ev->control == kCancel) {
                        w_.close();
                    } else if (ev->control == kFinish) {
                        if (takePage()) {
                            finished = true;
                            w_.close();
                        }
                    } else if (ev->control == kBack || ev->control == kNext) {
                        // Going back stores the page too, so a refused value holds the user here
                        // in either direction.
                        if (takePage()) {
                            ev->control == kBack ? m_.back() : m_.next();
                            showPage();
                        }
                    } else if (const auto field = fieldAt(ev->control)) {
                        fieldAccepted(*field, ev->control);
                    }
                    break;
                case rt::Ev::Rejected:
                    if (const auto field = fieldAt(ev->control)) refuse(ev->control, rangeNotice(*field));
                    break;
                case rt::Ev::NewSelection:
                    if (ev->control == kSheet) showPage();  // the pages follow the buttons only
                    else if (const auto field = fieldAt(ev->control)) fieldMoved(*field, ev->control);
                    break;
                default: break;
            }
            // An edit's notice belongs to one event; left in place it would be shown again for the
            // next control accepted.
            edit_ = {};
        }
        return finished;
    }

private:
    void buildPage(int page) {
        // Counts the prompts made so far, shared with patternPage(); the first prompt of page 4
        // becomes 401. It must stay below 9, the number of the notice line.
        int line = 0;
        const auto prompt = [&](std::string_view t) -> rt::Control& { return w_.prompt(promptOf(page, ++line), t); };
        for (MaskField f : MaskWizardModel::pageFields(page)) {
            const int n = controlOf(f);
            switch (MaskWizardModel::control(f)) {
                case FieldControl::Radio: {
                    if (const auto t = text(f, "Prompt"); !t.empty()) {
                        prompt(t);
                        w_.newRow();
                    }
                    w_.radioGroup(n, "", numberBinding(f));
                    // The options are made inside the group, and the tab must be made current
                    // again afterwards or the next field would land in the group too.
                    w_.into(n);
                    // The high end of a radio field's range is its number of options. All are
                    // created here, even those not offered now, since refresh() walks the same
                    // numbers to enable or disable them.
                    for (int choice = 1; choice <= m_.range(f).high; ++choice)
                        w_.radio(n + choice, text(f, "Radio" + std::to_string(choice)), std::to_string(choice));
                    w_.into(tabOf(page));
                    break;
                }
                case FieldControl::Spin: {
                    if (const auto second = text(f, "Prompt2"); !second.empty()) {
                        prompt(text(f, "Prompt1"));
                        prompt(second);
                    } else {
                        prompt(text(f, "Prompt"));
                    }
                    // Only the starting bounds: refresh() sets them anew after each edit.
                    const auto r = m_.range(f);
                    w_.spin(n, numberBinding(f), r.low, r.high, 1, "@n3");
                    break;
                }
                case FieldControl::Check: w_.check(n, text(f, "Check"), numberBinding(f)); break;
                case FieldControl::List: {
                    prompt(text(f, "Prompt"));
                    w_.newRow();
                    const std::string rows = f == F::DateFormat ? reportengine::dateFormatList()
                                                                : reportengine::timeFormatList();
                    // The list has no binding. Its selected row number is the field's value, read
                    // by fieldMoved() and takePage() and set by refresh().
                    rt::Control& list = w_.list(n, "", rt::joinedRows(rows), 9);
                    list.immediate = false;
                    list.fixedPitch = true;
                    break;
                }
                case FieldControl::Text:
                    if (f == F::NumericSymbol) {
                        prompt(text(f, "Prompt"));
                        w_.entry(n, rt::bind(symbol_), "@s20");
                    } else {
                        patternPage(page, line, n);
                    }
                    break;
            }
        }
        // Hyphen grouping is the one choice the model may not offer: the window opens wide and
        // tall enough for its notice (refresh() hides it while it does not apply).
        const bool mayTell = page == pageOf(F::NumericGrouping);
        w_.prompt(noticeOf(page), mayTell ? wrapped(reportengine::wizardNotice(WizardNotice::HyphenNeedsLeadingMinus)) : "")
            .hidden = !mayTell;
    }

    // The pattern, and its legend: each symbol (fixed pitch) beside what it stands for.
    void patternPage(int page, int& line, int n) {
        const F f = F::PatternPicture;
        w_.prompt(promptOf(page, ++line), text(f, "Prompt1"));
        w_.newRow();
        w_.entry(n, rt::bind(pattern_), "@S255").fixedPitch = true;
        w_.prompt(promptOf(page, ++line), text(f, "Prompt2"));
        const std::string_view symbols[] = {"<", "#", "const"};
        for (int i = 0; i < 3; ++i) {
            w_.prompt(promptOf(page, 6 + i), symbols[i]).fixedPitch = true;
            w_.sameRow();
            w_.prompt(promptOf(page, ++line), text(f, "Prompt" + std::to_string(3 + i)));
        }
    }

    // A field's number as the window reads and writes it: through the model, which refuses
    // what does not fit; the last edit is kept for its notice.
    rt::Binding numberBinding(MaskField f) {
        // Three callbacks: read, write and check. The bounds are asked of the model at each check,
        // not captured, because an edit elsewhere may have moved them.
        return rt::Binding::number(
            [this, f] { return rt::Decimal(m_.value(f)); },
            [this, f](const rt::Decimal& v) {
                edit_ = m_.set(f, static_cast<int>(v.toInt64()));
                // Set even when the model refuses, so stored_ tells only that a number got as far
                // as the model; edit_ tells what became of it.
                stored_ = true;
            },
            [this, f](const rt::Decimal& v) {
                const auto r = m_.range(f);
                // Whole numbers only: 4.5 truncates to 4, differs from itself and fails, even
                // where 4 and 5 are both in range.
                return v.truncated(0) == v && v >= rt::Decimal(r.low) && v <= rt::Decimal(r.high);
            });
    }

    // Looks at the model's current page only. Prompts, single radio options and controls of other
    // pages give nothing, so run() ignores their events.
    std::optional<MaskField> fieldAt(int control) const {
        for (MaskField f : MaskWizardModel::pageFields(m_.page()))
            if (controlOf(f) == control) return f;
        return std::nullopt;
    }

    std::string rangeNotice(MaskField f) const {
        const auto r = m_.range(f);
        return reportengine::wizardNotice(WizardNotice::NumberOutOfRange, r.low, r.high);
    }

    // The notice of a refused value; the field keeps its value and the typed text stays for
    // mending.
    void refuse(int control, const std::string& notice) {
        rt::message(notice, MaskWizardText("Caption"), rt::Icon::Stop);
        w_.select(control);
    }

    // Text entries are handed to the model here, from the string they are bound to. Numbers are
    // not: their binding has already called the model, and edit_ holds its answer.
    void fieldAccepted(MaskField f, int control) {
        if (f == F::NumericSymbol || f == F::PatternPicture) {
            const WizardEdit edit = m_.setText(f, f == F::NumericSymbol ? symbol_ : pattern_);
            if (!edit.accepted) return refuse(control, edit.notice);
        } else if (!edit_.accepted) {
            // Puts the value the model kept back on the control before the message covers it.
            w_.display(control);
            return refuse(control, edit_.notice);
        } else if (!edit_.notice.empty()) {
            rt::message(edit_.notice, MaskWizardText("Caption"), rt::Icon::Information);
        }
        refresh();
    }

    // A list row highlighted, a spin stepped or a radio option moved to: taken at once, the
    // field itself left as the user has it.
    void fieldMoved(MaskField f, int control) {
        if (MaskWizardModel::control(f) == FieldControl::List) {
            m_.set(f, w_.selected(control));
        } else {
            // Runs the binding, which fills edit_. A refusal is passed over silently at this
            // point, and the control keeps what it shows; takePage() stores the value again and
            // reports it when the user leaves the page.
            w_.update(control);
            if (!edit_.notice.empty() && edit_.accepted)
                rt::message(edit_.notice, MaskWizardText("Caption"), rt::Icon::Information);
        }
        refresh(control);
    }

    // What the page's controls hold, into the model; false (the focus on the field, its notice
    // shown) when a value is refused.
    bool takePage() {
        // Stops at the first refused field; the fields before it are already in the model by then.
        for (MaskField f : MaskWizardModel::pageFields(m_.page())) {
            const int n = controlOf(f);
            switch (MaskWizardModel::control(f)) {
                case FieldControl::Text: {
                    w_.update(n);
                    const WizardEdit edit = m_.setText(f, f == F::NumericSymbol ? symbol_ : pattern_);
                    if (!edit.accepted) {
                        refuse(n, edit.notice);
                        return false;
                    }
                    break;
                }
                case FieldControl::List: m_.set(f, w_.selected(n)); break;
                default:
                    // Both are cleared before each update, so that what is read afterwards
                    // concerns this field alone. A field that stores nothing passes the test below
                    // only because a fresh WizardEdit counts as accepted.
                    stored_ = false;
                    edit_ = {};
                    w_.update(n);
                    // A spin whose number never reached the setter holds something outside its
                    // range or not whole. Other kinds may store nothing without that being an
                    // error.
                    if (!stored_ && MaskWizardModel::control(f) == FieldControl::Spin) {
                        refuse(n, rangeNotice(f));
                        return false;
                    }
                    if (!edit_.accepted) {
                        w_.display(n);
                        refuse(n, edit_.notice);
                        return false;
                    }
                    break;
            }
        }
        return true;
    }

    void showPage() {
        const int page = m_.page();
        // The new tab is unhidden and selected before the others are hidden, so the sheet is at no
        // moment without a visible page.
        w_.setHidden(tabOf(page), false);
        w_.setSelected(kSheet, page);
        for (int p = 1; p <= MaskWizardModel::kPages; ++p)
            if (p != page) w_.setHidden(tabOf(p), true);
        // Must come before the display() calls: the text entries are bound to these strings and
        // would otherwise show what was last typed instead of what the model holds.
        symbol_ = m_.text(F::NumericSymbol);
        pattern_ = m_.text(F::PatternPicture);
        const auto fields = MaskWizardModel::pageFields(page);
        for (MaskField f : fields) w_.display(controlOf(f));
        refresh();
        // Relies on each page having at least one field.
        w_.select(controlOf(fields.front()));
    }

    // The page's controls, buttons and caption after an edit (but for the control the user is
    // on and the text entries, which keep what is typed).
    void refresh(int except = 0) {
        const int page = m_.page();
        for (MaskField f : MaskWizardModel::pageFields(page)) {
            const int n = controlOf(f);
            const FieldControl kind = MaskWizardModel::control(f);
            if (kind == FieldControl::Spin) {
                const auto r = m_.range(f);
                // The bounds go first, so that the value displayed below meets the new ones. With
                // "@E12.5", stepping the width down to 11 lowers the maximum of the leading digits
                // from 5 to 4, and their shown value follows.
                w_.setRange(n, r.low, r.high);
            }
            if (kind == FieldControl::Radio)
                for (int choice = 1; choice <= m_.range(f).high; ++choice)
                    w_.setEnabled(n + choice, m_.offered(f, choice));
            // A list is set to the model's row even when it is the control the user is on; except
            // spares only the bound number controls.
            if (kind == FieldControl::List) w_.setSelected(n, m_.value(f));
            else if (kind != FieldControl::Text && n != except) w_.display(n);
        }
        const std::string notice = m_.pageNotice();
        w_.setText(noticeOf(page), wrapped(notice));
        w_.setHidden(noticeOf(page), notice.empty());
        w_.setEnabled(kBack, m_.backEnabled());
        w_.setEnabled(kNext, m_.nextEnabled());
        w_.setCaption(m_.caption());
    }

    MaskWizardModel& m_;
    rt::Window w_;
    std::string symbol_, pattern_;  // as typed
    // Written by the bindings' setter and read by the handlers that follow; valid within one
    // event.
    WizardEdit edit_;               // of the last number stored
    bool stored_ = false;
};

}  // namespace

bool MaskWizard(std::string& picture, std::size_t length) {
    // Each wizard edits its own copy of the remembered settings and leaves it there on closing,
    // so that a second wizard open at the same time never changes what this one shows.
    MaskSettings settings = reportengine::rememberedMaskSettings();
    MaskWizardModel model(picture, settings);
    if (model.beeped()) rt::beep();
    // The window is gone by the end of this statement, before the result is worked out.
    const bool finished = Wizard(model).run();
    // Done before the test of finished, so cancelling also keeps the settings, though it leaves
    // picture untouched. With two wizards open, the one closed last decides what is remembered.
    reportengine::rememberedMaskSettings() = settings;
    if (!finished) return false;
    const auto result = model.finish(length);
    picture = result.picture;
    return result.changed;
}

}  // namespace designer
