/*
 * Shows the reports of one or more kinds as a tree and starts the data source of the chosen one,
 * to print or to design. Buttons, list keys, the popup and the shared toolbar lead to the same few
 * methods, which act on the row at tree_.current. A source runs on its own thread and gets its
 * file, folder and mode through globals, so a design is still going on when design() returns; the
 * tree is reread when the window next gains focus. Settings are read from the ini section named
 * after the manager and written back only where they changed.
 */
#include "reportsources/managers/report_manager.h"

#include <cstdlib>

#include "core/framework/procedure_table.h"
#include "core/framework/shared_toolbar.h"
#include "core/names/procedure_names.h"
#include "core/params/parameter_globals.h"
#include "core/service_globals.h"
#include "core/start_settings.h"
#include "platform/profile/profile.h"
#include "platform/text/cp1251.h"
#include "platform/thread/scheduler.h"
#include "platform/window/dialogs.h"
#include "platform/window/message_box.h"
#include "reportengine/model/builder_texts.h"
#include "reportsources/frame/folders.h"
#include "reportsources/managers/manager_texts.h"

namespace reportsources {

using namespace rt::literals;
using reportengine::ReportTreeRow;
using T = ManagerText;

namespace {

struct Column {
    std::string_view widthKey, defaultWidth;
    T header;
    std::string_view format;  // the column's layout after its width, with "%" for the heading
};
// layout and saveSettings pair these entries with the list's columns and widthsRead_ by index, so
// all three must keep one order and a length of five.
const Column kColumns[] = {
    {"ReportColumnWidth", "160", T::ReportHeader, "L(2)|MIT~%~@s64@"},
    {"FileColumnWidth", "60", T::FileHeader, "L(1)|M~%~C@s120@"},
    {"DateColumnWidth", "38", T::DateHeader, "C|M~%~C@D17b@"},
    {"TimeColumnWidth", "26", T::TimeHeader, "C|M~%~C@T1b@"},
    {"SizeColumnWidth", "36", T::SizeHeader, "R(1)|M~%~C@N9b@"},
};

// No is the default button, so confirm gives true only when the user deliberately picks Yes.
reportengine::FileMessages boxes() {
    reportengine::FileMessages m;
    m.notice = [](std::string_view text) { rt::message(text, "Error", rt::Icon::Stop); };
    m.confirm = [](std::string_view text, std::string_view caption) {
        return rt::message(text, caption, rt::Icon::Question, rt::Button::Yes | rt::Button::No, rt::Button::No) ==
               rt::Button::Yes;
    };
    return m;
}

}  // namespace

ReportManager::ReportManager(std::string name, std::vector<ManagerKind> kinds)
    : Procedure(std::move(name), {}), kinds_(std::move(kinds)) {
    // Must be set before layout and toolbarSetup fetch their texts through managerText, which asks
    // for the language at each call.
    reportengine::ReportLanguage = "Russian";
    tree_.REPORTTYPES = typeEntries(kinds_);
    tree_.sort.SORTORDER = static_cast<rt::Byte>(std::atoi(setting("SortOrder", "0").c_str()));
    tree_.sort.SORTDIRECTION = static_cast<rt::Byte>(std::atoi(setting("SortDirection", "0").c_str()));
    // The order as read is kept so that saveSettings can tell whether the user changed it.
    sortRead_ = tree_.sort;
    tree_.FINDPATH = std::string_view(programFolder(core::ReportsDir.view())).substr(0, 128);
    tree_.ROOTLEVELNAME = "Reports";
    // A non-zero mode from the caller counts only for a single-kind manager; choose() later
    // answers by setting it to 2.
    selectMode_ = single() && core::ReportSelectMode != 0;
    useResizer();
    keepDesignedMinimum();
}

std::string ReportManager::setting(std::string_view key, std::string_view fallback) const {
    return rt::getProfileString(core::kIniFile, name(), key, fallback);
}

void ReportManager::layout(rt::Window& w) {
    w.setCaption("Менеджер отчетов "_cp);
    w.setResizable(true);
    std::string format;
    for (std::size_t i = 0; i < 5; ++i) {
        widthsRead_[i] = setting(kColumns[i].widthKey, kColumns[i].defaultWidth);
        // The stored width goes in front of the layout and the heading replaces the percent sign:
        // 160 with the first column gives 160L(2)|MIT~Отчет~@s64@. A width that is not a number
        // becomes 0.
        std::string col = std::to_string(std::atoi(widthsRead_[i].c_str())) + std::string(kColumns[i].format);
        col.replace(col.find('%'), 1, managerText(kColumns[i].header));
        format += col;
    }
    selectedRead_ = std::atol(setting("SelectedReport", "1").c_str());
    w.sheet(kSheet);
    w.into(kSheet);
    w.tab(kTab, "Отчеты"_cp);
    w.into(kTab);
    list_ = std::make_unique<reportengine::ReportTreeList>(
        w, kList, tree_, 12, reportengine::ReportTreeLook{format, {"RMROOT.ICO", "RMFOLDER.ICO", "RMREPORT.ICO"}});
    w.into(0);
    button(kPrint, "&Печать"_cp, [this] { print(); }).icon = "Print.gif";
    // Folders are worth expanding only with several kinds; a single-kind manager gets the select
    // button in their place, visible only in select mode.
    if (!single()) {
        w.sameRow();
        button(kExpand, "Раскрыть все"_cp, [this] { tree_.ExpandAll(), show(); });
        w.sameRow();
        button(kContract, "Свернуть все"_cp, [this] { tree_.ContractAll(), show(); });
    } else {
        w.sameRow();
        button(kSelect, "Выбрать"_cp, [this] { choose(); }).icon = "Mark.gif";
        w.setHidden(kSelect, !selectMode_);
    }
    w.sameRow();
    button(kNew, "Новый"_cp, [this] { design(false); }).icon = "Insert.gif";
    w.sameRow();
    button(kChange, "Изменить"_cp, [this] { design(true); }).icon = "Edit.gif";
    w.sameRow();
    button(kDelete, "Удалить"_cp, [this] { remove(); }).icon = "Delete.gif";
    w.sameRow();
    button(kClose, "Close", [this] { window().close(); });
    w.setHidden(kClose, true);
}

void ReportManager::setup() {
    rt::Window& w = window();
    // These keys reach onEvent as AlertKey only because they are alerted on the list here.
    for (int key : {rt::Key::Enter, rt::Key::MouseLeft2, rt::Key::MouseRight}) w.alert(kList, key);
    // Nothing is drawn yet: onOpened picks the row first and then shows the list. It has to run
    // after ContractAll, which would close the folder that restoreSelection opens.
    refresh(false);
    tree_.ContractAll();
}

void ReportManager::toolbarSetup() {
    core::SharedToolbar& t = core::sharedToolbar();
    t.reset();
    // The toolbar is shared between windows, so it is cleared and then tied to this thread before
    // its buttons are enabled.
    t.setOwner(rt::currentThread());
    const std::pair<int, T> tips[] = {{core::Tool::Insert, T::InsertTip}, {core::Tool::Change, T::ChangeTip},
                                      {core::Tool::Delete, T::DeleteTip}, {core::Tool::Select, T::SelectTip},
                                      {core::Tool::Help, T::HelpTip}};
    for (const auto& [n, tip] : tips) {
        t.setEnabled(n, true);
        t.setTooltip(n, managerText(tip));
    }
    t.display();
}

void ReportManager::onOpened() {
    if (std::optional<std::size_t> row = restoreSelection(tree_.rows, selectedRead_)) tree_.current = *row;
    show();
}

bool ReportManager::handles(std::string_view type) const {
    for (const ManagerKind& k : kinds_)
        if (k.type == type) return true;
    return false;
}

// Null when the tree is empty or current lies past its end. The pointer leads into tree_.rows, so
// it must not be kept across a refresh.
const ReportTreeRow* ReportManager::currentRow() const {
    return tree_.current < tree_.rows.size() ? &tree_.rows[tree_.current] : nullptr;
}

void ReportManager::show() { list_->show(); }

void ReportManager::refresh(bool redisplay) {
    tree_.Refresh(boxes());
    if (redisplay) show();
}

void ReportManager::print() {
    const ReportTreeRow* r = currentRow();
    if (!r) return;
    if (r->ICON == reportengine::kFolderIcon) {
        // The sign of LEVEL holds a folder's state, so negating it toggles: 1 is open, -1 is
        // closed.
        tree_.rows[tree_.current].LEVEL = -r->LEVEL;
        show();
    } else if (r->ICON == reportengine::kReportIcon && handles(r->REPORTTYPE.clip())) {
        startSource(r->REPORTTYPE.clip(), r->FILENAME.clip(), false);
    }
}

// Sets the marks that onEvent needs once the designer is done: the row count and the current row
// before the start. A row without a kind of this manager starts nothing and clears pending_, so
// the next focus leaves the tree alone.
void ReportManager::design(bool change) {
    const ReportTreeRow* r = currentRow();
    if (!r || r->REPORTTYPE.blank() || !handles(r->REPORTTYPE.clip())) {
        pending_ = 0;
        return;
    }
    pending_ = change ? 2 : 1;
    rowsAtAction_ = tree_.rows.size();
    rowAtAction_ = tree_.current;
    // An empty file name asks the source for a new report.
    startSource(r->REPORTTYPE.clip(), change ? r->FILENAME.clip() : std::string(), true);
}

void ReportManager::remove() {
    if (tree_.DeleteReport(boxes())) show();
}

void ReportManager::choose() {
    const ReportTreeRow* r = currentRow();
    if (!r || !handles(r->REPORTTYPE.clip())) {
        rt::beep();
        return;
    }
    // A name that does not fit leaves the window open and the select mode unchanged, so the caller
    // never sees a choice that was not handed over.
    if (!handedOver(r->FILENAME.clip())) return;
    core::ReportSelectMode = 2;  // chosen
    window().close();
}

// Writes the file and folder globals for both choose() and startSource(). On false neither global
// has been touched.
bool ReportManager::handedOver(const std::string& file) {
    if (file.size() > core::ReportFileName.size()) {  // a cut name would name another file
        rt::message(std::string(reportengine::NlsText(reportengine::Nls::NameTooLong)) + " " + file, {},
                    rt::Icon::Stop);
        return false;
    }
    core::ReportFileName = file;
    core::ReportFolder = tree_.FINDPATH.view();
    return true;
}

void ReportManager::startSource(const std::string& kind, const std::string& file, bool design) {
    if (!handedOver(file)) return;
    // The globals are complete before the thread starts, since the started procedure is given no
    // arguments.
    core::ReportDesignMode = design ? 1 : 0;
    // The kind is captured by value because the caller's string may be gone by the time the new
    // thread reads it.
    rt::start([kind] { core::callNamed(kind); }, design ? kDesignStack : kPrintStack);
}

void ReportManager::popup() {
    std::string text;
    const T items[] = {T::PrintPopup, T::InsertPopup, T::ChangePopup, T::DeletePopup, T::ExpandPopup, T::ContractPopup};
    for (std::size_t i = 0; i < 6; ++i) {
        // Separators go before Insert and before Expand. The cases below number the six items
        // alone, so Insert is 2 although a separator precedes it.
        if (i > 0) text += (i == 1 || i == 4) ? "|-|" : "|";
        text += managerText(items[i]);
    }
    switch (rt::popup(text)) {
    case 1: print(); break;
    case 2: design(false); break;
    case 3: design(true); break;
    case 4: remove(); break;
    case 5: tree_.ExpandAll(), show(); break;
    case 6: tree_.ContractAll(), show(); break;
    default: break;
    }
}

// The action cases return because their methods redraw where needed; the moves only change the
// current row and share the show() at the end. The toolbar's Select prints, which is why its tip
// reads "Print report".
void ReportManager::toolbar(int button) {
    switch (button) {
    case core::Tool::Insert: design(false); return;
    case core::Tool::Change: design(true); return;
    case core::Tool::Delete: remove(); return;
    case core::Tool::Select: print(); return;
    case 2004: tree_.NextFolder(); break;
    case 2005: tree_.TopOfFolder(); break;
    case 2006: tree_.NextAtLevel(); break;
    case 2007: tree_.PreviousAtLevel(); break;
    case 2008: tree_.NextReport(); break;
    case 2009: tree_.PreviousReport(); break;
    default: return;
    }
    show();
}

void ReportManager::onEvent(const rt::WindowEvent& ev) {
    switch (ev.event) {
    case rt::Ev::GainFocus:
        // Focus coming back after a design is the sign to reread the files. If there were 6 rows
        // and now there are 7, the newest file's row becomes current; with an equal count the old
        // row stays. Clearing pending_ keeps later focus changes from rereading.
        if (pending_ != 0) {
            refresh(false);
            tree_.current = rowAfterDesign(tree_.rows, rowsAtAction_, rowAtAction_);
            pending_ = 0;
            show();
        }
        break;
    case rt::Ev::NewSelection:
    case rt::Ev::HeadingPressed:
        if (ev.control == kList) list_->handle(ev);
        break;
    case rt::Ev::AlertKey:
        if (ev.control != kList) break;
        // The list's own selection is taken over first, because print() and popup() act on
        // tree_.current.
        if (const auto row = list_->selectedRow()) tree_.current = *row;
        if (ev.key == rt::Key::Enter || ev.key == rt::Key::MouseLeft2) print();
        else if (ev.key == rt::Key::MouseRight) popup();
        break;
    case rt::Ev::Accepted:
        if (core::isForwardedToolButton(ev.control)) toolbar(ev.control);
        break;
    default: break;
    }
}

void ReportManager::onReturn() { saveSettings(); }

void ReportManager::saveSettings() {
    const std::string& section = name();
    // The widths the list stands with; the face keeps what the user dragged.
    if (const rt::Control* list = windowIsOpen() ? window().find(kList) : nullptr)
        for (std::size_t i = 0; i < 5 && i < list->format.columns.size(); ++i) {
            const std::string now = std::to_string(list->format.columns[i].width);
            if (now != widthsRead_[i]) rt::putProfileString(core::kIniFile, section, kColumns[i].widthKey, now);
        }
    // Saved counting from 1, as restoreSelection expects: row 4 is written as 5 and comes back as
    // row 4.
    const long current = static_cast<long>(tree_.current) + 1;
    if (current != selectedRead_)
        rt::putProfileString(core::kIniFile, section, "SelectedReport", std::to_string(current));
    // Both keys are written when either differs, so the stored pair matches the order in use.
    if (tree_.sort.SORTORDER != sortRead_.SORTORDER || tree_.sort.SORTDIRECTION != sortRead_.SORTDIRECTION) {
        rt::putProfileString(core::kIniFile, section, "SortOrder", std::to_string(tree_.sort.SORTORDER));
        rt::putProfileString(core::kIniFile, section, "SortDirection", std::to_string(tree_.sort.SORTDIRECTION));
    }
}

namespace {
void runManager(std::string_view name, std::vector<ManagerKind> kinds) {
    core::callProcedure<ReportManager>(0, std::string(name), std::move(kinds));
    // The response is 2 however the window was left; a choice is told through ReportSelectMode
    // instead.
    core::ResponseCode() = 2;
}
}  // namespace

void TVK_Manager() { runManager(core::Proc::TVK_Manager, allReportKinds()); }
void TVK_Manager_Nakl() { runManager(core::Proc::TVK_Manager_Nakl, {reportKind(core::Proc::TVK_PrintNakl)}); }
void TVK_Manager_Kas() { runManager(core::Proc::TVK_Manager_Kas, {reportKind(core::Proc::TVK_PrintKas)}); }

}  // namespace reportsources
