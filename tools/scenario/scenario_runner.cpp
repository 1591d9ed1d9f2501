/*
 * Carries out script lines one at a time against the program running in the same process. run
 * chooses a handler by the first word, and the handlers drive the window whose id is kept in
 * window_, or work on data files, settings and printed output. Mistakes become test failures and
 * not exceptions, so the caller has to look for a failure after a line. running_ and exitCode_
 * follow the program from start to its exit, and messagesSeen_ marks how far the message boxes
 * have been checked.
 */
#include "tools/scenario/scenario_runner.h"

#include "tools/scenario/gesture.h"
#include "tools/scenario/record_fields.h"
#include "tools/scenario/work_path.h"

#include "app/program_procedures.h"
#include "core/data/data_files.h"
#include "core/data/file_names.h"
#include "core/data/file_use.h"
#include "core/data/module_data.h"
#include "core/data/records.h"
#include "core/login/password.h"
#include "core/mainwindow/program_start.h"
#include "core/start_settings.h"
#include "core/upgrade/upgrade_data_file.h"
#include "platform/datetime/date.h"
#include "platform/picture/picture.h"
#include "platform/profile/profile.h"
#include "platform/report/print_sink.h"
#include "platform/text/charcase.h"
#include "platform/text/clip.h"
#include "platform/window/message_box.h"
#include "platform/window/popup_menu.h"
#include "reportengine/file/report_file.h"
#include "platform/fs/dos_path.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace scenario {

namespace {

using rt::toUtf8;

std::string said(const std::vector<std::string>& w) {
    std::string out;
    for (const std::string& s : w) out += (out.empty() ? "" : " ") + toUtf8(s);
    return out;
}

std::string shown(std::string_view s) {
    return std::string(rt::clip(s));
}

// The mnemonic is taken out of the first text alone, so the control's text goes first and the
// script's word second.
bool sameText(std::string_view a, std::string_view b) {
    return rt::withoutMnemonic(a) == b;
}

}  // namespace

// Takes one modifier off the front and calls itself for the rest, so "Ctrl+Shift+F5" gives both
// modifiers joined to the code of F5, in whatever order they are written. 0 means an unknown name,
// and a bad rest makes the whole name unknown.
int keyCode(std::string_view name) {
    using namespace rt::Key;
    for (auto [prefix, modifier] : {std::pair{"Ctrl+", Ctrl}, {"Shift+", Shift}, {"Alt+", Alt}}) {
        const std::string_view p = prefix;
        // The name has to be longer than the prefix: "Ctrl++" is Ctrl with the plus key, while
        // "Ctrl+" alone falls through and ends as unknown.
        if (name.size() > p.size() && name.substr(0, p.size()) == p) {
            const int k = keyCode(name.substr(p.size()));
            if (k == 0) return 0;
            // Ctrl+C and the like name the letter's key, not the typed character.
            return modifier | (isTyped(k) ? rt::upper(typedChar(k)) : k);
        }
    }
    static const std::pair<std::string_view, int> kNames[] = {
        {"Enter", Enter},   {"Esc", Esc},         {"Tab", Tab},           {"Space", Space},
        {"Backspace", Backspace}, {"Insert", Insert}, {"Delete", Delete}, {"Home", Home},
        {"End", End},       {"PgUp", PgUp},       {"PgDn", PgDn},         {"Up", Up},
        {"Down", Down},     {"Left", Left},       {"Right", Right},       {"MouseLeft", MouseLeft},
        {"MouseLeft2", MouseLeft2}, {"MouseRight", MouseRight}, {"MouseRight2", MouseRight2}};
    for (auto [n, k] : kNames)
        if (n == name) return k;
    if (name.size() >= 2 && name[0] == 'F')
        if (auto n = wholeNumber(name.substr(1)); n && *n >= 1 && *n <= 12) return F1 + *n - 1;
    // Comes after the named keys and takes a single byte, which is one character in CP1251. A lone
    // "F" is too short for the test above and is typed as a letter.
    if (name.size() == 1) return typed(name[0]);
    return 0;
}

// The caption has to match exactly, case included. OK is listed in Latin and in Cyrillic letters,
// which look the same in a script but differ in their bytes. 0 means an unknown caption, which run
// reports.
int buttonCode(std::string_view name) {
    using namespace rt::literals;
    namespace B = rt::Button;
    static const std::pair<std::string_view, int> kNames[] = {
        {"OK", B::Ok},           {"ОК"_cp, B::Ok},          {"Да"_cp, B::Yes},
        {"Нет"_cp, B::No},       {"Прервать"_cp, B::Abort}, {"Повторить"_cp, B::Retry},
        {"Игнорировать"_cp, B::Ignore}, {"Отменить"_cp, B::Cancel}, {"Справка"_cp, B::Help}};
    for (auto [n, b] : kNames)
        if (n == name) return b;
    return 0;
}

// Every job of the program, copies made, into one PDF file (written over by the next job).
class Runner::PdfFileSink : public rt::PrintSink {
public:
    explicit PdfFileSink(std::string path) : path_(std::move(path)) {}
    bool print(const std::vector<std::string>& pages, const rt::PrinterOptions& options,
               const std::string& title) override {
        // Copies are written out as repeated pages first, so a job of 3 pages in 2 copies puts 6
        // pages into the file, and a script's page count has to allow for that.
        return rt::printPagesToPdf(rt::pagesWithCopies(pages, options.copies, options.collate), path_, title);
    }

private:
    std::string path_;
};

Runner::Runner(rt::test::Ui& ui, std::filesystem::path scriptFolder) : ui_(ui), scriptFolder_(std::move(scriptFolder)) {
    // The handler holds this, so the destructor has to take it away again. The first code is kept:
    // a later exit, or the value ProgramStart returns, does not replace it.
    rt::setExitHandler([this](int code) {
        if (!exitCode_) exitCode_ = code;
    });
}

// The threads are ended first, while the sink and the exit handler they may use are still in
// place. The default sink is a plain pointer to printTo_'s object, so it is reset before that
// member is destroyed.
Runner::~Runner() {
    finish();
    if (printTo_) rt::setDefaultPrintSink(nullptr);
    rt::setExitHandler({});
}

void Runner::finish() {
    // Thread 1 is the one running the script, so cancelling starts at 2. The yields below give the
    // cancelled threads their turns to unwind, and the wait lasts until this thread alone is left.
    // With no program running it does nothing more than clear running_, so calling it twice is
    // harmless.
    for (int t = 2; t <= rt::kMaxThreads; ++t) rt::cancel(t);
    while (rt::threadCount() > 1) rt::yield();
    running_ = false;
}

// A halt ends the process in the program; here it ends every program thread.
void Runner::endAfterExit() {
    // The exit handler just notes the code, and the threads are ended here, between script lines.
    // exitCode_ is kept so that a later "expect exit" can still read it.
    if (running_ && exitCode_) finish();
}

// The failure is not fatal, so a driver is returned even when there is no such window. A caller
// that needs the model asks exists() first.
rt::test::WindowDriver Runner::current() {
    if (!rt::face::find(window_)) ADD_FAILURE() << "no window chosen, or it has closed";
    return rt::test::WindowDriver(ui_, window_);
}

rt::test::WindowDriver Runner::frame() {
    rt::Window* f = rt::frameWindow();
    if (!f) ADD_FAILURE() << "the main frame is not open";
    // Without a frame the driver gets id 0, so callers test exists() here as well.
    return rt::test::WindowDriver(ui_, f ? f->id() : 0);
}

// Finds a control's number from a script word, trying in turn "#" and a number, the words list and
// surface, a prompt's text, and a control's own text. The first match wins. A word that matches
// nothing adds a failure and gives 0, so callers just skip their action on 0.
int Runner::control(const std::string& ref) {
    rt::test::WindowDriver d = current();
    if (!d.exists()) return 0;
    const rt::Window& w = d.model();
    if (ref.size() > 1 && ref[0] == '#') {
        // The number is returned without looking it up in the window. A word such as "#abc" goes
        // on to be tried as a text.
        if (auto n = wholeNumber(std::string_view(ref).substr(1))) return *n;
    }
    for (auto [name, type] : {std::pair{"list", rt::ControlType::List}, {"surface", rt::ControlType::Surface}}) {
        if (ref != name) continue;
        // With several lists or surfaces in the window, the first in controls() is taken; the
        // others need "#" and a number.
        for (const rt::Control* c : w.controls())
            if (c->type == type) return c->number;
        ADD_FAILURE() << "the window has no " << name;
        return 0;
    }
    const auto& order = w.order();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const rt::Control* c = w.find(order[i]);
        // A prompt stands for the control that follows it in order: with prompt 10 before entry
        // 11, the prompt's text gives 11. A prompt in last place has nothing to name and is passed
        // over. Prompts are searched before the texts below, so a prompt hides a button with the
        // same text.
        if (c->type == rt::ControlType::Prompt && sameText(c->text, ref) && i + 1 < order.size()) return order[i + 1];
    }
    for (const rt::Control* c : w.controls()) {
        // These types are found by their own text; a control of another type is reached through
        // its prompt or its number.
        switch (c->type) {
        case rt::ControlType::Button:
        case rt::ControlType::Check:
        case rt::ControlType::Radio:
        case rt::ControlType::Tab:
        case rt::ControlType::Group:
            if (sameText(c->text, ref)) return c->number;
            break;
        default:
            break;
        }
    }
    ADD_FAILURE() << "no control \"" << toUtf8(ref) << "\" in \"" << toUtf8(w.caption()) << "\"";
    return 0;
}

// Walks down the menu by captions, starting at parent 0. Each entry found becomes the parent for
// the next word, so the same caption may occur in different submenus. The number of the last entry
// is returned, or 0 once a caption is missing.
int Runner::menuItem(const std::vector<std::string>& path, std::size_t from) {
    rt::test::WindowDriver f = frame();
    if (!f.exists()) return 0;
    int parent = 0;
    for (std::size_t i = from; i < path.size(); ++i) {
        const rt::Control* found = nullptr;
        for (const rt::Control* c : f.model().controls())
            if ((c->type == rt::ControlType::Menu || c->type == rt::ControlType::MenuItem) && c->parent == parent &&
                sameText(c->text, path[i]))
                found = c;
        // Reports the caption at which the path broke off, which tells a wrong submenu from a
        // wrong item.
        if (!found) {
            ADD_FAILURE() << "no menu entry \"" << toUtf8(path[i]) << "\"";
            return 0;
        }
        parent = found->number;
    }
    return parent;
}

// In "expect disabled menu File Save" from is 2, so the menu path starts at word 3. Because "menu"
// is tested first, a control with that text has to be named by its number. The result points into
// the window's model and is meant to be read at once, before the program runs on.
const rt::Control* Runner::controlOrMenu(const std::vector<std::string>& w, std::size_t from) {
    if (from >= w.size()) return nullptr;
    if (w[from] == "menu") {
        const int n = menuItem(w, from + 1);
        return n ? frame().model().find(n) : nullptr;
    }
    const int n = control(w[from]);
    return n ? current().model().find(n) : nullptr;
}

void Runner::start() {
    if (running_) {
        ADD_FAILURE() << "the program runs already";
        return;
    }
    // Clears the code of an earlier run, which would otherwise make endAfterExit stop the new one
    // after the first command.
    exitCode_.reset();
    running_ = true;
    app::registerProgramProcedures();
    rt::start([this] {
        const int code = core::ProgramStart();
        // A halt has already stored its code through the exit handler, and that one wins over the
        // returned value.
        if (!exitCode_) exitCode_ = code;
    });
    // Lets the program run until it waits, so the next line finds its first windows open.
    ui_.settle();
}

void Runner::addUser(const std::vector<std::string>& w) {
    if (w.size() < 4 || w.size() > 5 || (w.size() == 5 && w[4] != "plain")) {
        ADD_FAILURE() << "user <name> <password> <rights> [plain]";
        return;
    }
    // Nine places for eight rights, so right 3 sits at index 3. Index 0 is not copied to the
    // record.
    std::array<bool, 9> rights{};
    if (w[3] == "all") {
        rights.fill(true);
    } else if (w[3] != "none") {
        std::string_view list = w[3];
        while (!list.empty()) {
            const std::size_t comma = list.find(',');
            // Reads up to the next comma, or to the end when there is none: "1,3,8" gives 1, then
            // "3,8" is left. A number outside 1..8 stops the command before anything is written.
            const auto r = wholeNumber(list.substr(0, comma));
            if (!r || *r < 1 || *r > 8) {
                ADD_FAILURE() << "rights are all, none or numbers 1..8 with commas";
                return;
            }
            rights[static_cast<std::size_t>(*r)] = true;
            list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        }
    }
    const bool plain = w.size() == 5;
    prepareData();
    // Stays -1 unless the thread gets as far as add, so a body that stopped early is reported as a
    // failure too.
    int rc = -1;
    rt::start([&] {
        core::FileUse use{core::USR_};
        // The buffer is cleared first so that fields not set below do not keep values from an
        // earlier record.
        core::USR_.clear();
        core::USR_->FAMILY = w[1];
        core::USR_->PASSWORD = plain ? w[2] : core::protectPassword(w[2]);
        for (std::size_t r = 1; r <= 8; ++r) core::USR_->ACCESS[r] = rights[r] ? 1 : 0;
        rc = core::USR_.add();
    });
    ui_.settle();
    if (rc != 0) ADD_FAILURE() << "the user was not added (" << rc << ")";
}

// Labels are compared in upper case, so a script may write them in either case. The pointer
// belongs to the program's file list; the caller does not free it.
rt::FileBase* Runner::dataFile(const std::string& name) {
    for (const core::DataFile& d : core::dataFiles())
        if (rt::upper(d.file->label()) == rt::upper(name)) return d.file;
    ADD_FAILURE() << "no data file " << toUtf8(name);
    return nullptr;
}

// Before the program runs, the data files' names and upgrade come from what start sets up.
void Runner::prepareData() {
    if (running_) return;
    core::initMainModuleData();
    core::installDataFileUpgrade();
    core::loadFileNames(core::kIniFile);
}

// Runs body on a program thread of its own (its own instances of the files, as another
// station has) until it ends or waits.
void Runner::elsewhere(const std::function<void()>& body) {
    rt::start(body);
    ui_.settle();
}

void Runner::addRecord(const std::vector<std::string>& w) {
    std::string problem;
    // With fewer than three words there is nothing to parse; problem stays empty and the failure
    // shows the usage alone.
    const auto terms = w.size() >= 3 ? parseTerms({w.begin() + 2, w.end()}, problem) : std::nullopt;
    if (!terms) return void(ADD_FAILURE() << "add <file> <field>=<value> ...: " << problem);
    const auto file = recordFile(w[1]);
    if (!file) return void(ADD_FAILURE() << "no data file " << toUtf8(w[1]));
    prepareData();
    int rc = -1;
    elsewhere([&] {
        core::FileUse use{file->file()};
        file->file().clear();
        for (const FieldTerm& t : *terms)
            if (!setField(*file, t, problem)) return;
        rc = file->file().add();
    });
    if (!problem.empty()) ADD_FAILURE() << problem;
    else if (rc != 0) ADD_FAILURE() << "the record was not added to " << toUtf8(w[1]) << " (" << rc << ")";
}

void Runner::changeRecord(const std::vector<std::string>& w) {
    // The first word "to" divides the line: in "change STV Name=Tea to Ost[9]=5" the term before
    // it picks the record and the term after it is written. A term has an equals sign, so none can
    // be taken for the divider.
    const auto to = std::find(w.begin(), w.end(), "to");
    std::string problem;
    const auto tests = w.size() >= 3 && to != w.end() ? parseTerms({w.begin() + 2, to}, problem) : std::nullopt;
    const auto values = tests && to + 1 != w.end() ? parseTerms({to + 1, w.end()}, problem) : std::nullopt;
    if (!values) return void(ADD_FAILURE() << "change <file> <field>=<value> ... to <field>=<value> ...: " << problem);
    const auto file = recordFile(w[1]);
    if (!file) return void(ADD_FAILURE() << "no data file " << toUtf8(w[1]));
    prepareData();
    bool found = false;
    // Starts at 0, unlike in addRecord, because found already tells whether the body reached a
    // record; a nonzero value can come from put alone.
    int rc = 0;
    elsewhere([&] {
        rt::FileBase& f = file->file();
        core::FileUse use{f};
        if (f.setStoredOrder() != 0) return;
        // Reads records in stored order until one meets all the terms. The loop stops with that
        // record in the buffer, where setField changes it and put writes it back, so fields not
        // named keep their values and later matches stay untouched.
        while (!found && f.next() == 0) {
            bool all = true;
            for (const FieldTerm& t : *tests) {
                const auto m = fieldMatches(f, t);
                if (!m) return void(problem = "no field " + toUtf8(t.field));
                all = all && *m;
            }
            found = all;
        }
        if (!found) return;
        // A value that does not fit leaves before put, so the stored record stays as it was even
        // if earlier terms had changed the buffer.
        for (const FieldTerm& t : *values)
            if (!setField(*file, t, problem)) return;
        rc = f.put();
    });
    if (!problem.empty()) ADD_FAILURE() << problem;
    else if (!found) ADD_FAILURE() << "no record of " << toUtf8(w[1]) << " has that";
    else if (rc != 0) ADD_FAILURE() << "the record of " << toUtf8(w[1]) << " was not written (" << rc << ")";
}

void Runner::checkRecords(const std::vector<std::string>& w, bool wanted) {
    std::string problem;
    auto tests = w.size() >= 4 ? parseTerms({w.begin() + 3, w.end()}, problem) : std::nullopt;
    if (!tests) return void(ADD_FAILURE() << "expect record <file> <field>=<value> ...: " << problem);
    // fieldMatches compares plain text, so on day 80000 "today" has to become "80000" first. Doing
    // it once before the scan measures all records against the same day.
    for (FieldTerm& t : *tests) t.value = termValue(t.value);
    rt::FileBase* file = dataFile(w[2]);
    if (!file) return;
    bool found = false;
    // The scan works on this thread's own instance of the file, so the program's position and
    // buffer are not moved by a check.
    elsewhere([&] {
        core::FileUse use{*file};
        if (file->setStoredOrder() != 0) return;
        while (!found && file->next() == 0) {
            bool all = true;
            for (const FieldTerm& t : *tests) {
                const auto m = fieldMatches(*file, t);
                if (!m) return void(problem = "no field " + toUtf8(t.field));
                all = all && *m;
            }
            found = all;
        }
    });
    // An unknown field is reported before found is looked at; otherwise "no-record" with a
    // misspelt field would pass.
    if (!problem.empty())
        ADD_FAILURE() << problem;
    else if (found != wanted)
        ADD_FAILURE() << (wanted ? "no record of " : "a record of ") << toUtf8(w[2]) << " has that";
}

namespace {

// The text of a PDF file as pdftotext reads it, each run of blanks made one space, and its
// page count; nullopt when the tool fails.
struct PdfText {
    std::string text;
    int pages = 0;
};

std::string oneBlank(std::string_view s) {
    std::string out;
    bool blank = false;
    for (char c : s) {
        // A form feed counts as a blank, so a text that runs over a page break can still be found.
        const bool b = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
        if (b) {
            // A blank is just remembered and written before the next visible character, so " a \n
            // b " becomes "a b". Blanks at the start are dropped because out is empty, and those
            // at the end are not written at all.
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

std::optional<PdfText> readPdf(const std::filesystem::path& file) {
    std::string quoted = "'";
    // The name goes through the shell inside single quotes. A quote within it closes the quoting,
    // adds an escaped quote and opens it again, so it's becomes 'it'\''s'.
    for (char c : file.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    const std::string cmd = "pdftotext -enc UTF-8 " + quoted + " - 2>/dev/null";
    std::FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return std::nullopt;
    std::string raw;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) raw.append(buf, n);
    // A nonzero status stands for an unreadable file as well as for a missing tool, since the
    // shell then reports the error.
    if (::pclose(p) != 0) return std::nullopt;
    PdfText t;
    // pdftotext ends each page with a form feed. They are counted in the raw text, because
    // oneBlank turns them into spaces.
    t.pages = static_cast<int>(std::count(raw.begin(), raw.end(), '\f'));
    t.text = oneBlank(raw);
    return t;
}

}  // namespace

// Scripts are CP1251 (the program's texts); the PDF's text is UTF-8.
void Runner::expectPdf(const std::vector<std::string>& w) {
    const std::filesystem::path file = toUtf8(w[2]);
    if (w.size() != 5 || (w[3] != "pages" && w[3] != "contains"))
        return void(ADD_FAILURE() << "expect pdf <file> pages <n> | contains <text>");
    if (!std::filesystem::exists(file)) return void(ADD_FAILURE() << "nothing was printed to " << file.string());
    const std::optional<PdfText> pdf = readPdf(file);
    if (!pdf) return void(ADD_FAILURE() << "pdftotext cannot read " << file.string());
    if (w[3] == "pages") {
        const auto n = wholeNumber(w[4]);
        if (!n) return void(ADD_FAILURE() << "expect pdf <file> pages <n>");
        EXPECT_EQ(pdf->pages, *n) << file.string();
    } else {
        // The wanted text gets the same treatment as the PDF's, so line breaks and column gaps in
        // the page do not matter.
        std::string want = oneBlank(toUtf8(w[4]));
        const std::string today = "{today}";
        // The search goes on from the place just replaced; the date put there has no such mark in
        // it, so the loop ends.
        for (auto at = want.find(today); at != std::string::npos; at = want.find(today, at))
            want.replace(at, today.size(), rt::formatValue(rt::Decimal(rt::today()), "@d6"));
        if (pdf->text.find(want) == std::string::npos)
            ADD_FAILURE() << "no \"" << want << "\" in " << file.string() << ":\n" << pdf->text;
    }
}

void Runner::expect(const Line& line) {
    const auto& w = line.words;
    const std::string what = w.size() > 1 ? w[1] : "";
    // n counts the whole line, so "expect text <control> <value>" is 4, and the message gives the
    // 2 words after the check's name.
    auto args = [&](std::size_t n) {
        if (w.size() == n) return true;
        ADD_FAILURE() << "expect " << what << ": " << n - 2 << " words after it";
        return false;
    };
    if (what == "window" || what == "no-window") {
        if (!args(3)) return;
        const bool open = ui_.isOpen(w[2]);
        if (open != (what == "window")) ADD_FAILURE() << "window \"" << toUtf8(w[2]) << (open ? "\" is open" : "\" is not open");
        // A window found open also becomes the current one, so no separate window command is
        // needed after it. A failed check leaves the earlier choice in place.
        if (open && what == "window") window_ = ui_.window(w[2]).model().id();
    } else if (what == "text") {
        if (!args(4)) return;
        if (const int c = control(w[2])) {
            // Trailing blanks are clipped from the program's text alone, so the script writes the
            // value without them. Both sides are turned into UTF-8 to be readable in a failure.
            EXPECT_EQ(toUtf8(shown(current().text(c))), toUtf8(w[3]));
        }
    } else if (what == "cell") {
        if (!args(6)) return;
        const auto row = wholeNumber(w[3]), column = wholeNumber(w[4]);
        if (const int c = control(w[2]); c && row && column) {
            EXPECT_EQ(toUtf8(shown(current().cell(c, *row, *column))), toUtf8(w[5]));
        }
    } else if (what == "rows" || what == "selected") {
        if (!args(4)) return;
        const int c = control(w[2]);
        const auto n = wholeNumber(w[3]);
        if (c && n) {
            EXPECT_EQ(what == "rows" ? current().rows(c) : current().selected(c), *n) << what;
        }
    } else if (what == "enabled" || what == "disabled" || what == "checked" || what == "unchecked") {
        const rt::Control* c = controlOrMenu(w, 2);
        if (!c) return;
        // Each pair of checks reads one flag: "disabled" reads enabled and wants it false.
        const bool on = what == "enabled" || what == "disabled" ? c->enabled : c->checked;
        const bool want = what == "enabled" || what == "checked";
        if (on != want) ADD_FAILURE() << "\"" << toUtf8(c->text) << "\" is not " << what;
    } else if (what == "message" || what == "no-message") {
        const auto& shownBoxes = ui_.messages();
        if (what == "no-message") {
            if (!args(2)) return;
            for (std::size_t i = messagesSeen_; i < shownBoxes.size(); ++i)
                ADD_FAILURE() << "a message: " << toUtf8(shownBoxes[i].text);
            // The boxes just reported are marked as seen, so a later check does not report them
            // again.
            messagesSeen_ = shownBoxes.size();
            return;
        }
        if (!args(3)) return;
        for (std::size_t i = messagesSeen_; i < shownBoxes.size(); ++i) {
            if (shownBoxes[i].text.find(w[2]) != std::string::npos) {
                // The mark moves past the match, and boxes skipped before it count as seen: with
                // boxes 0 to 2 unread and a match at 1, box 2 is still to be checked. Without a
                // match the mark stays where it was.
                messagesSeen_ = i + 1;
                return;
            }
        }
        ADD_FAILURE() << "no message with \"" << toUtf8(w[2]) << "\"";
    } else if (what == "record" || what == "no-record") {
        checkRecords(w, what == "record");
    } else if (what == "ini") {
        if (!args(5)) return;
        EXPECT_EQ(toUtf8(rt::getProfileString(core::kIniFile, w[2], w[3], "<none>")), toUtf8(w[4]));
    } else if (what == "pdf") {
        expectPdf(w);
    } else if (what == "exit") {
        if (!args(3)) return;
        const auto code = wholeNumber(w[2]);
        if (!exitCode_)
            ADD_FAILURE() << "the program has not ended";
        else if (code != exitCode_)
            ADD_FAILURE() << "the program ended with " << *exitCode_;
    } else {
        ADD_FAILURE() << "unknown check \"" << toUtf8(what) << "\"";
    }
}

// report <file> from <report file>: the file copied from the script's folder into the
// working folder (the current directory), over a file of that name.
void Runner::putReport(const std::vector<std::string>& w) {
    namespace fs = std::filesystem;
    const std::optional<fs::path> to = pathInside(fs::current_path(), w[1]);
    if (!to) return void(ADD_FAILURE() << "not a file of the scenario's folder: " << toUtf8(w[1]));
    const fs::path from = scriptFolder_ / toUtf8(w[3]);
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return void(ADD_FAILURE() << "no report file " << from.string());
    // An error here is not looked at, because the copy below then fails and reports it.
    fs::create_directories(to->parent_path(), ec);
    if (!fs::copy_file(from, *to, fs::copy_options::overwrite_existing, ec) || ec)
        ADD_FAILURE() << "the report file was not copied: " << ec.message();
}

// Runs one line, which must hold at least one word. A wrong line adds a failure and changes
// nothing further, and run returns normally. Most commands look up their control first and act
// when the number is not 0.
void Runner::run(const Line& line) {
    const auto& w = line.words;
    const std::string& cmd = w[0];
    auto args = [&](std::size_t low, std::size_t high) {
        if (w.size() >= low && w.size() <= high) return true;
        ADD_FAILURE() << "wrong number of words: " << said(w);
        return false;
    };
    if (cmd == "start") {
        if (args(1, 1)) start();
    } else if (cmd == "print") {
        if (!args(3, 3)) return;
        if (w[1] != "to") return void(ADD_FAILURE() << "print to <file>");
        // Made absolute now, so the file's place does not depend on the current directory at the
        // time of printing. A second print command destroys the earlier sink, so the default has
        // to be pointed at the new one straight after.
        printTo_ = std::make_unique<PdfFileSink>(std::filesystem::absolute(toUtf8(w[2])).string());
        rt::setDefaultPrintSink(printTo_.get());
    } else if (cmd == "remove") {
        if (!args(2, 2)) return;
        std::error_code ec;
        // The error is dropped, so removing a file that does not exist is no failure.
        std::filesystem::remove(toUtf8(w[1]), ec);
    } else if (cmd == "report" && w.size() == 4 && w[2] == "from") {
        putReport(w);
    } else if (cmd == "report") {
        if (!args(4, 4)) return;
        reportengine::Report r = reportengine::newReport(1);
        r.REPORTTYPE = w[2];
        r.REPORTNAME = w[3];
        // The report gets one empty band, so the written file has a band but no contents in it.
        r.bands.push_back({});
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(rt::resolvePath(w[1])).parent_path(), ec);
        if (!reportengine::writeReportFile(w[1], r, {}, true)) ADD_FAILURE() << "the report file was not written";
    } else if (cmd == "ini") {
        if (args(4, 4) && !rt::putProfileString(core::kIniFile, w[1], w[2], w[3]))
            ADD_FAILURE() << "the setting was not written";
    } else if (cmd == "user") {
        addUser(w);
    } else if (cmd == "add") {
        addRecord(w);
    } else if (cmd == "change") {
        changeRecord(w);
    } else if (cmd == "timer") {
        if (!args(1, 2)) return;
        const auto n = w.size() == 2 ? wholeNumber(w[1]) : std::optional<int>(1);
        if (!n || *n < 1) return void(ADD_FAILURE() << "timer [n]");
        rt::test::WindowDriver d = current();
        if (!d.exists()) return;
        if (d.model().timer() == 0) return void(ADD_FAILURE() << "\"" << toUtf8(d.model().caption()) << "\" has no timer");
        // A tick may close the window, so its existence is tested before each one and the
        // remaining ticks are dropped.
        for (int i = 0; i < *n && rt::face::find(window_); ++i) d.timer();
    } else if (cmd == "window") {
        if (!args(2, 2)) return;
        if (!ui_.isOpen(w[1])) {
            ADD_FAILURE() << "no open window \"" << toUtf8(w[1]) << "\"";
            return;
        }
        window_ = ui_.window(w[1]).model().id();
    } else if (cmd == "type") {
        if (!args(3, 3)) return;
        if (const int c = control(w[1])) current().type(c, w[2]);
    } else if (cmd == "press") {
        if (!args(2, 2)) return;
        if (const int c = control(w[1])) current().press(c);
    } else if (cmd == "check") {
        if (!args(3, 3)) return;
        if (w[2] != "on" && w[2] != "off") return void(ADD_FAILURE() << "check <control> on|off");
        if (const int c = control(w[1])) current().check(c, w[2] == "on");
    } else if (cmd == "choose") {
        if (!args(2, 2)) return;
        if (const int c = control(w[1])) current().choose(c);
    } else if (cmd == "key") {
        if (!args(3, 3)) return;
        const int k = keyCode(w[2]);
        if (k == 0) return void(ADD_FAILURE() << "unknown key " << toUtf8(w[2]));
        if (const int c = control(w[1])) current().key(c, k);
    } else if (cmd == "click") {
        if (!args(1, 2)) return;
        const int c = w.size() == 2 ? control(w[1]) : 0;
        // Control 0 stands for a click on the window itself when no control is named. When one is
        // named, 0 means it was not found, and the click is left out.
        if (w.size() == 1 || c) current().key(c, rt::Key::MouseLeft);
    } else if (cmd == "drag") {
        if (!args(3, 40)) return;
        // Word 1 is the surface, so the gesture begins at word 2.
        const auto g = parseGesture(w, 2);
        if (!g) return void(ADD_FAILURE() << "drag <surface> <x>,<y> ... [Shift+Ctrl+MouseRight]: " << said(w));
        if (const int c = control(w[1])) current().drag(c, g->points, g->key);
    } else if (cmd == "row" || cmd == "double" || cmd == "thumb" || cmd == "pick") {
        if (!args(3, 3)) return;
        const auto n = wholeNumber(w[2]);
        const int c = control(w[1]);
        if (!c || !n) return;
        if (cmd == "row") current().selectRow(c, *n);
        if (cmd == "double") current().doubleClick(c, *n);
        if (cmd == "thumb") current().thumb(c, *n);
        if (cmd == "pick") current().pick(c, *n);
    } else if (cmd == "tab") {
        if (!args(2, 2)) return;
        const int t = control(w[1]);
        // The control is looked up again because tab needs its parent and its place among its
        // siblings, which the number does not give.
        const rt::Control* tab = t ? current().model().find(t) : nullptr;
        if (!tab || tab->type != rt::ControlType::Tab) return void(ADD_FAILURE() << "no tab " << toUtf8(w[1]));
        int index = 0;
        for (const rt::Control* c : current().model().controls()) {
            // Counts the tabs of the same parent up to and including the wanted one, so the second
            // of three gives 2. Tabs of another sheet are not counted.
            if (c->type == rt::ControlType::Tab && c->parent == tab->parent) ++index;
            if (c == tab) break;
        }
        current().tab(tab->parent, index);
    } else if (cmd == "menu") {
        if (!args(2, 9)) return;
        if (const int item = menuItem(w, 1)) frame().menu(item);
    } else if (cmd == "close") {
        if (args(1, 1)) current().close();
    } else if (cmd == "focus") {
        if (args(1, 1)) current().focus();
    } else if (cmd == "answer") {
        if (!args(2, 3)) return;
        const int b = buttonCode(w[1]);
        if (b == 0) return void(ADD_FAILURE() << "unknown button " << toUtf8(w[1]));
        ui_.answer(b, w.size() == 3 ? std::string_view(w[2]) : std::string_view{});
    } else if (cmd == "popup") {
        const auto n = args(2, 2) ? wholeNumber(w[1]) : std::nullopt;
        if (n) ui_.answerPopup(*n);
    } else if (cmd == "file") {
        // The word "cancel" answers the dialog with no file, so a file of just that name cannot be
        // chosen.
        if (args(2, 2)) ui_.answerFile(w[1] == "cancel" ? std::nullopt : std::optional<std::string>(w[1]));
    } else if (cmd == "expect") {
        expect(line);
    } else {
        ADD_FAILURE() << "unknown command \"" << toUtf8(cmd) << "\"";
    }
    // A key, a click or an answer above may have halted the program, so its threads are ended
    // before the next line runs.
    endAfterExit();
}

}  // namespace scenario
