/*
 * Lets the user pick a name from the dictionary tree, inserts it into the caller's text, and
 * maintains the report's own variables on the way. Both entry points lead to search(), which
 * checks the cursor, runs a DictionaryWindow until it closes and inserts the choice. In the window
 * q_ is the full tree, shown_ the indexes of its visible rows, and current_ an index into q_, not
 * into the list. Changes are made in the designer, after which rebuild() derives q_ and shown_
 * again and show() restores the highlight; a nested window has no designer and works on its copy.
 */
#include "designer/dictionary/name_search.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include "designer/dictionary/design_names.h"
#include "designer/dictionary/dictionary_rules.h"
#include "designer/dictionary/dictionary_texts.h"
#include "designer/dictionary/dictionary_tree.h"
#include "designer/dictionary/total_editor.h"
#include "designer/model/designer.h"
#include "platform/profile/profile.h"
#include "platform/text/clip.h"
#include "platform/window/dialogs.h"
#include "platform/window/message_box.h"
#include "platform/window/popup_menu.h"
#include "platform/window/window.h"
#include "reportengine/model/builder_settings.h"
#include "reportengine/model/builder_texts.h"

namespace designer {

namespace {

using namespace rt;
namespace re = reportengine;
using re::LevelIcon;

// The button ids run from 1 without a gap because build() uses id - 1 as the index into its tips
// and icons: kCut is 5 and takes icons[4], "F_CUT.ICO". The popup menu relies on the same order.
constexpr int kSelect = 1, kInsert = 2, kChange = 3, kDelete = 4, kCut = 5, kCopy = 6, kPaste = 7, kList = 8;

// The window's place, size and column widths in the builder's settings.
constexpr std::string_view kKeys[] = {"NameSearchXpos",   "NameSearchYpos",   "NameSearchWidth",
                                      "NameSearchHeight", "NameSearchColumn", "NameSearchColumn2"};
// Shifts a nested window right and down so that the one beneath stays visible.
constexpr int kNestedStep = 20;

// Root rows count as folders too, as everything without the Name icon does.
bool folder(const LevelQueueRow& r) { return r.ICON != LevelIcon::Name; }

// Translates list rows, counted from 1, into tree rows through shown_. It holds references to the
// window's two vectors, so it must not outlive them, and it sees their new contents after a
// rebuild.
class TreeCells : public RowSource {
public:
    TreeCells(const LevelQueue& rows, const std::vector<std::size_t>& shown) : rows_(rows), shown_(shown) {}
    std::size_t count() const override { return shown_.size(); }
    ListCell cell(std::size_t row, std::size_t column) const override {
        if (row < 1 || row > shown_.size()) return {};
        const LevelQueueRow& r = rows_[shown_[row - 1]];
        switch (column) {
        case 0: {
            // The text itself draws the tree: a closed folder at level -2 gets six blanks and "+
            // ", a name at level 3 nine blanks and no mark.
            const std::size_t depth = static_cast<std::size_t>(std::labs(r.LEVEL));
            const char* mark = !folder(r) ? "" : r.LEVEL < 0 ? "+ " : "- ";
            ListCell c(std::string(depth * 3, ' ') + mark + r.DISPLAY.clip());
            c.icon = static_cast<int>(r.ICON);
            c.level = static_cast<int>(depth);
            return c;
        }
        case 1: return ListCell(r.FIELDNAME.clip());
        case 2: return ListCell(r.FIELDPICTURE.clip());
        default: return {};
        }
    }

private:
    const LevelQueue& rows_;
    const std::vector<std::size_t>& shown_;
};

// The dictionary window over the designer's tree, or (nested, from the total editor) over a
// copy of it, where it only chooses a name.
class DictionaryWindow {
public:
    DictionaryWindow(Designer* designer, const LevelQueue* copy)
        : d_(designer), nested_(copy != nullptr), w_(WindowKind::Dialog, dictText(DictText::Caption)) {
        if (copy) q_ = *copy;
        // A setting that is missing or not a number reads as 0, which the code below takes as "not
        // kept" and replaces by a default.
        for (std::size_t i = 0; i < std::size(kKeys); ++i)
            read_[i] = std::atoi(getProfileString(re::builderSettingsFile(), re::kBuilderSection, kKeys[i], "0").c_str());
        rebuild();
        build();
    }

    // The chosen name row, or none.
    std::optional<LevelQueueRow> run() {
        // The kept place and size are applied before the window opens. The loop runs until
        // accept() has no more events; closing without a choice leaves chosen_ empty, which the
        // caller takes as cancelled.
        restoreSettings();
        w_.open();
        show(initialRow());
        w_.select(kList);
        while (auto e = w_.accept()) {
            switch (e->event) {
            case Ev::Accepted: command(e->control); break;
            case Ev::NewSelection:
                if (e->control == kList) takeSelection();
                break;
            case Ev::AlertKey:
                if (e->control != kList) break;
                // The row is taken over before the key is acted on, so Enter, a double click and
                // the popup menu apply to the row now highlighted.
                takeSelection();
                if (e->key == Key::Enter || e->key == Key::MouseLeft2) selectRow();
                else if (e->key == Key::MouseRight) popupMenu();
                break;
            case Ev::GainFocus: w_.select(kList); break;
            case Ev::CloseRequest:
                // The row is remembered counted from 1, so that 0 can mean that none was kept.
                if (d_ && !nested_) d_->savedChoice() = static_cast<rt::Long>(current_) + 1;
                saveSettings();
                break;
            default: break;
            }
        }
        return chosen_;
    }

private:
    void build() {
        const DictText tips[] = {DictText::SelectButton, DictText::InsertButton, DictText::ChangeButton,
                                 DictText::DeleteButton, DictText::CutButton,    DictText::CopyButton,
                                 DictText::PasteButton};
        const char* icons[] = {"F_SELECT.ICO", "F_INSERT.ICO", "F_EDIT.ICO", "F_DELETE.ICO",
                               "F_CUT.ICO",    "F_COPY.ICO",   "F_PASTE.ICO"};
        for (int b = kSelect; b <= kPaste; ++b) w_.button(b, {}, icons[b - 1]).tooltip = dictText(tips[b - 1]);
        w_.list(kList, format(), std::make_shared<TreeCells>(q_, shown_), 16).icons = {
            "~root.ico", "~rel_.ico", "~rel_m_1.ico", "~rel_1_m.ico", "~field.ico"};
        for (int k : {Key::Enter, Key::MouseLeft2, Key::MouseRight}) w_.alert(kList, k);
    }

    // The list's columns with the widths kept in the settings.
    std::string format() const {
        // Slots 4 and 5 hold the widths of the first two columns; the third is fixed at 60 and is
        // not kept.
        const int first = read_[4] != 0 ? read_[4] : 122, second = read_[5] != 0 ? read_[5] : 80;
        return std::to_string(first) + "L(2)|MI~" + std::string(dictText(DictText::Column1)) + "~" +
               std::to_string(second) + "L(3)|M~" + std::string(dictText(DictText::Column2)) + "~60L(3)~" +
               std::string(dictText(DictText::Column3)) + "~";
    }

    void restoreSettings() {
        int x = read_[0] != 0 ? read_[0] : w_.x(), y = read_[1] != 0 ? read_[1] : w_.y();
        if (nested_) x += kNestedStep, y += kNestedStep;
        // With no kept place and no nesting the window's own position is left alone.
        if (read_[0] != 0 || read_[1] != 0 || nested_) w_.setPosition(x, y);
        w_.setSize(read_[2] != 0 ? read_[2] : 360, read_[3] != 0 ? read_[3] : 300);
    }

    void saveSettings() {
        // the list's widths as the face keeps them, after the user dragged them
        const Control* list = w_.find(kList);
        // If the list or the column cannot be found, the value read at the start is returned,
        // which then compares as unchanged and is not written.
        const auto width = [&](std::size_t i) {
            return list && list->format.columns.size() > i ? list->format.columns[i].width : read_[4 + i];
        };
        // The order must match kKeys and read_, since one index serves all three.
        const int now[] = {w_.x(), w_.y(), w_.width(), w_.height(), width(0), width(1)};
        // A nested window skips its position: opened at 120 for a kept 100, it would otherwise
        // push the main window 20 further each time. Its size and column widths are kept.
        for (std::size_t i = nested_ ? 2 : 0; i < std::size(now); ++i)
            if (now[i] != read_[i]) re::putBuilderSetting(re::kBuilderSection, kKeys[i], std::to_string(now[i]));
    }

    // The whole tree again from the designer (a nested window keeps its copy), its variables
    // bound for the designer's expressions.
    void rebuild() {
        if (!nested_) {
            if (DesignNames* names = DesignNames::current()) names->sync(d_->report(), d_->tree());
            // The border between the two parts: with a head of 50 rows, row 3 of the totals tree
            // is row 53 of q_. Code that edits variables subtracts it again.
            headSize_ = d_->dictionaryHead().size();
            q_ = wholeDictionary(d_->dictionaryHead(), d_->tree());
            // Both headings start at an index that no row has, which stands if the tree lacks
            // them.
            area_ = {q_.size(), q_.size()};
            const auto& own = d_->tree().rows();
            for (std::size_t i = 0; i < own.size(); ++i) {
                if (own[i].kind == TreeRowKind::CalcFields) area_.calcFields = headSize_ + i;
                if (own[i].kind == TreeRowKind::GatherTotals) area_.gatherTotals = headSize_ + i;
            }
        }
        shown_ = shownRows(q_);
    }

    std::size_t initialRow() const {
        const rt::Long saved = d_ && !nested_ ? d_->savedChoice() : 0;
        // A remembered row beyond the present tree, or none at all, falls back to the first row.
        return saved >= 1 && static_cast<std::size_t>(saved) <= q_.size() ? static_cast<std::size_t>(saved - 1) : 0;
    }

    // Shows the rows with `row` highlighted (or the nearest shown row above it).
    void show(std::size_t row) {
        w_.setRows(kList, std::make_shared<TreeCells>(q_, shown_));
        current_ = 0;
        int at = 0;
        // Relies on shown_ being in ascending order. With shown_ = {0, 1, 4} and row 3 hidden
        // under row 1, the loop stops at 1, so current_ becomes 1 and the list highlights its row
        // 2. An empty tree gives 0, no highlight.
        for (std::size_t i = 0; i < shown_.size() && shown_[i] <= row; ++i) current_ = shown_[i], at = int(i) + 1;
        w_.setSelected(kList, at);
        updateButtons();
    }

    void takeSelection() {
        const int at = w_.selected(kList);
        // A selection outside the list, such as 0 for none, leaves current_ as it was.
        if (at >= 1 && static_cast<std::size_t>(at) <= shown_.size()) current_ = shown_[static_cast<std::size_t>(at - 1)];
        updateButtons();
    }

    bool ownsVariable(std::size_t row) const { return row < q_.size() && q_[row].MEMORYALLOCATED == 1; }

    DictionaryButtons buttons() const {
        // The one place that decides what is allowed on the current row; the buttons, the commands
        // and the popup menu all ask here and so agree.
        return dictionaryButtons(current_, area_, ownsVariable(current_), nested_, clipboard_.has_value());
    }

    void updateButtons() {
        const DictionaryButtons b = buttons();
        w_.setEnabled(kInsert, b.insert);
        w_.setEnabled(kChange, b.change);
        w_.setEnabled(kDelete, b.remove);
        w_.setEnabled(kCut, b.cut);
        w_.setEnabled(kCopy, b.copy);
        w_.setEnabled(kPaste, b.paste);
    }

    void command(int c) {
        // The rules are asked again for the row current now, since a command can come from the
        // menu as well as from a button.
        const DictionaryButtons b = buttons();
        switch (c) {
        case kSelect: selectRow(); break;
        case kInsert: if (b.insert) editTotal(true); break;
        case kChange: if (b.change) editTotal(false); break;
        case kDelete: if (b.remove) remove(true); break;
        case kCut:
            // The copy has to come first, because remove() takes the variable out of the tree. No
            // question is asked, as the clipboard still holds it.
            if (b.cut) copyVariable(), remove(false);
            break;
        case kCopy: if (b.copy) copyVariable(); break;
        case kPaste: if (b.paste) paste(); break;
        default: break;
        }
    }

    void selectRow() {
        if (current_ >= q_.size()) return;
        // A name ends the window with that row as the result; a folder is opened or closed and the
        // window stays.
        if (!folder(q_[current_])) {
            chosen_ = q_[current_];
            if (d_ && !nested_) d_->savedChoice() = static_cast<rt::Long>(current_) + 1;
            saveSettings();
            w_.close();
            return;
        }
        // The state is flipped where it is kept: in the copy when nested, in the designer's head,
        // or in the totals tree. For the latter two a change to q_ alone would be lost in the
        // rebuild.
        if (nested_) {
            q_[current_].LEVEL = -q_[current_].LEVEL;
        } else if (current_ < headSize_) {
            rt::Long& level = d_->dictionaryHead()[current_].LEVEL;
            level = -level;
        } else {
            const std::size_t own = current_ - headSize_;
            d_->tree().setClosed(own, !d_->tree().rows()[own].closed);
        }
        rebuild();
        // Opening or closing a folder neither adds nor removes rows of q_, so current_ still names
        // the same row.
        show(current_);
    }

    void editTotal(bool insert) {
        // Saved first so that a dictionary opened from the editor, which reads the settings anew,
        // comes up with the present size and column widths.
        saveSettings();
        // The row must lie in the report's own part: the difference is unsigned and would wrap to
        // a huge index for a row of the head.
        const std::size_t own = current_ - headSize_;
        const bool calculated = area_.calculated(current_);
        TotalEditorSetup setup{.insert = insert,
                               .calculated = calculated,
                               .choices = evaluateOnChoices(d_->tree(), calculated),
                               .dictionary = q_,
                               .self = insert ? std::nullopt : std::optional<std::size_t>(current_),
                               .variable = insert ? re::ReportVariable{} : d_->tree().rows()[own].variable};
        const std::optional<re::ReportVariable> saved = UpdateTotal(setup);
        // Without a result from the editor neither the tree nor the modified mark is touched.
        if (!saved) return;
        std::size_t row = current_;
        if (insert) {
            row = headSize_ + d_->tree().insertVariable(own, *saved);
        } else {
            re::ReportVariable& v = d_->tree().variableAt(own);
            // The editor's result replaces the whole variable, but RESETON depends on the heading
            // the variable stands under, and editing does not move it, so the tree's value is
            // carried over.
            const rt::Long reset = v.RESETON;
            v = *saved;
            v.RESETON = reset;
        }
        d_->setModified();
        rebuild();
        show(row);
    }

    void remove(bool ask) {
        const std::string name = q_[current_].FIELDNAME.clip();
        // Any answer other than Yes keeps the variable.
        if (ask && message(std::string(dictText(DictText::DeleteVariableMessage)) + " " + name + " ?",
                           dictText(DictText::DeleteVariableCaption), Icon::Question, Button::Yes | Button::No,
                           Button::Yes) != Button::Yes)
            return;
        d_->tree().removeVariable(current_ - headSize_);
        d_->setModified();
        // After the removal the old index belongs to the row that followed, so the highlight goes
        // to the row above; row 0 stays at 0.
        const std::size_t above = current_ > 0 ? current_ - 1 : 0;
        rebuild();
        show(above);
    }

    void copyVariable() {
        if (!ownsVariable(current_)) return;
        re::ReportVariable v = d_->tree().rows()[current_ - headSize_].variable;
        // RESETON ties a variable to its heading, so the copy goes without it and can be inserted
        // under another one.
        v.RESETON = 0;
        clipboard_ = v;
        // Paste depends on the clipboard being filled, so the buttons are set again at once.
        updateButtons();
    }

    // The copied variable as a new row below the highlighted one, under the editor's rule for
    // names: a name the dictionary has already is refused.
    void paste() {
        // The clipboard must be filled, which the rule for Paste checks. A variable that was cut
        // has left q_ and can go back in; one merely copied clashes with its original while that
        // is still there.
        if (checkName(clipboard_->FIELDNAME.clip(), q_, std::nullopt) == NameCheck::InUse) {
            beep();
            message(nameInUseText(clipboard_->FIELDNAME.clip()), dictText(DictText::UTWCaption), Icon::Stop);
            return;
        }
        // insertVariable answers with an index in the own part, so the head's size is added to get
        // the row to highlight.
        const std::size_t row = headSize_ + d_->tree().insertVariable(current_ - headSize_, *clipboard_);
        d_->setModified();
        rebuild();
        show(row);
    }

    void popupMenu() {
        const DictionaryButtons b = buttons();
        // A leading "~" disables a menu entry.
        const auto item = [](bool on, DictText t) { return std::string(on ? "" : "~") + std::string(dictText(t)); };
        const std::string menu = item(true, DictText::SelectButton) + "|-|" + item(b.insert, DictText::InsertButton) +
                                 "|" + item(b.change, DictText::ChangeButton) + "|" +
                                 item(b.remove, DictText::DeleteButton) + "|-|" + item(b.cut, DictText::CutButton) +
                                 "|" + item(b.copy, DictText::CopyButton) + "|" + item(b.paste, DictText::PasteButton);
        // The entries stand in the order of the button ids, so the number returned serves directly
        // as the command; 0 means that nothing was chosen.
        if (const int chosen = rt::popup(menu)) command(chosen);
    }

    // Null in a nested window, so each use has to be kept behind a check of nested_ or a command
    // that is not allowed there.
    Designer* d_;
    bool nested_;
    LevelQueue q_;
    std::size_t headSize_ = 0;
    std::vector<std::size_t> shown_;
    std::size_t current_ = 0;
    OwnArea area_;
    std::optional<re::ReportVariable> clipboard_;  // lives as long as the window
    std::optional<LevelQueueRow> chosen_;
    // The settings as read when the window was made, in the order of kKeys; saving compares with
    // them and writes only what differs.
    int read_[6] = {};
    // Declared last and therefore destroyed first, while the vectors its list refers to still
    // exist.
    Window w_;
};

// The caller's entry shows the text with its cursor at `cursor`.
void showInTarget(const NameSearchTarget& t, const std::string& text, int cursor) {
    // Without a window the caller gets the result through its string alone.
    if (!t.window) return;
    t.window->setText(t.control, text);
    t.window->select(t.control, cursor);
}

bool search(Designer* designer, const LevelQueue* copy, std::string& text, const NameSearchTarget& t) {
    const Control* entry = t.window ? t.window->find(t.control) : nullptr;
    // Positions count from 1, so without a window the cursor is taken to stand just after the
    // text: 4 for "abc".
    const TextSelection at = t.window ? t.window->selection(t.control) : TextSelection{int(text.size()) + 1, int(text.size()) + 1};
    // For an image a text without a leading "=" is a file name, so the file dialog takes the place
    // of the dictionary. A chosen path is cut to the capacity of the entry.
    if (t.image && !text.starts_with('=')) {
        const auto file = fileDialog(dictText(DictText::SelectImageFileTitle),
                                     std::string(dictText(DictText::AllFiles)) + "|*.*", rt::clip(text));
        if (!file) return false;
        text = file->substr(0, t.capacity);
        showInTarget(t, text, static_cast<int>(text.size()) + 1);
        return true;
    }
    // Checked before the window opens, so the user does not choose a name that could not be
    // inserted. The text stays unchanged.
    if (cursorMisplaced(text, at, t.equalCheck)) {
        message(cursorMessage(entry ? std::string_view(entry->tooltip) : std::string_view(), at),
                dictText(DictText::CursorCaption), Icon::Information);
        return false;
    }
    const std::optional<LevelQueueRow> chosen = DictionaryWindow(designer, copy).run();
    if (!chosen) return false;
    // The name's picture is taken over only if both the text and the picture are still blank, so a
    // picture already set survives. This has to come before the insertion, after which the text is
    // no longer blank.
    if (t.picture && !chosen->FIELDPICTURE.blank() && rt::isBlank(text) && rt::isBlank(*t.picture)) {
        *t.picture = chosen->FIELDPICTURE.clip();
        if (t.window && t.pictureControl != 0) t.window->setText(t.pictureControl, *t.picture);
    }
    // The insertion works with the cursor read before the window opened, and its own cursor result
    // puts the caret back in the entry.
    const NameInsertion done = insertName(text, t.capacity, at, chosen->FIELDNAME.clip(), t.equalCheck);
    text = done.text;
    showInTarget(t, text, done.cursor);
    return true;
}

}  // namespace

std::string nameInUseText(std::string_view name) {
    // The name is quoted in its underscore form, so "My total" is reported as "My_total".
    return std::string(dictText(DictText::UTWNameInUse)) + " \"" + nameToBindId(name) + "\"";
}

bool chooseFromCopy(const LevelQueue& copy, std::string& text, const NameSearchTarget& target) {
    // The window copies the tree once more, so folders opened or closed in it do not alter the
    // caller's copy.
    return search(nullptr, &copy, text, target);
}

bool NameSearch(Designer& designer, std::string& text, const NameSearchTarget& target) {
    return search(&designer, nullptr, text, target);
}

}  // namespace designer
