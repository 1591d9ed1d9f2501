#pragma once
// Runs a scenario script against the whole program under the headless face, in the working
// folder the caller chose (it becomes the program's .\quelt.ini place). The commands:
//
//   before or between runs
//     ini <section> <key> <value>        writes a line of .\quelt.ini
//     user <name> <password> <rights> [plain]
//                                        adds a user (rights: all, none or 1,2,5; plain keeps
//                                        the password as typed, as earlier versions stored it)
//     report <file> <kind> <title>       writes a report file of the kind with one empty band
//     report <file> from <report file>   puts a copy of a report file (named from the script's
//                                        folder, such as a golden report of a testdata folder)
//                                        in the working folder, never outside it
//     start                              starts the program (it runs until its frame closes)
//     print to <file>                    from now on every print goes into this PDF file (each
//                                        job writes it over) in place of the printer
//   the data, before the start or while the program runs (on a program thread of its own,
//   with its own instances of the files, as another station works)
//     add <file> <field>=<value> ...     adds a record (the other fields blank): field[n] for
//                                        an element; "today", "today+n", "today-n" are day
//                                        numbers
//     change <file> <field>=<value> ... to <field>=<value> ...
//                                        rewrites the first record (in stored order) that
//                                        has the values before "to" with those after it
//   the user
//     window <caption>                   the open window the next commands act on ("" for none)
//     type <control> <text>              types into a control and leaves it
//     press <control>                    presses a button (or accepts any control)
//     check <control> on|off
//     choose <option>                    an option of a radio group
//     key <control> <key>                Enter, Esc, Insert, Delete, Home, End, PgUp, PgDn, Up,
//                                        Down, Left, Right, F1..F12, MouseLeft, MouseLeft2,
//                                        MouseRight, Ctrl+X, Shift+X, Alt+X, or one character
//     click [control]                    a left click on the control (the window when none)
//     drag <surface> <x>,<y> ... [keys]  presses at the first point of the surface's content,
//                                        moves through the others and lets go at the last (one
//                                        point: a click); keys: Shift, Ctrl, Alt, MouseRight
//                                        joined by +, as held (the left button unless named)
//     row <list> <n> / double <list> <n> selects / double-clicks a list row
//     pick <drop list> <n>               chooses a drop list's row
//     thumb <list> <1..100>
//     tab <tab text>
//     menu <entry> <entry> ...           a frame menu entry by its path of texts
//     close                              the close button of the window's frame
//     focus                              the window gains the focus, as when the user clicks
//                                        it (another thread's window that closed over it
//                                        gives it none)
//     answer <button> [text]             the answer to the next message box (OK, Да, Нет,
//                                        Прервать, Повторить, Игнорировать, Отменить), with a
//                                        part of its text when given
//     popup <n>                          the item chosen in the next popup
//     file <path> / file cancel          the answer to the next file dialog
//     timer [n]                          n timer events (1 when not given) of the window,
//                                        which must have a timer
//     remove <file>                      deletes a file of the working folder (a PDF already
//                                        checked, before the next print)
//   checks
//     expect window|no-window <caption>
//     expect text <control> <text>       what the control shows, trailing blanks aside
//     expect cell <list> <row> <column> <text>
//     expect rows <list> <n> / expect selected <list> <n>
//     expect enabled|disabled|checked|unchecked <control>, or: menu <entry> ...
//     expect message <part>              a message box shown since the last such check
//     expect no-message
//     expect record|no-record <file> <field>=<value> ... (field[n] for an element, ^= for a
//                                        beginning, "today" and the like as with add)
//     expect ini <section> <key> <value>
//     expect exit <code>                 the program has ended with this code
//     expect pdf <file> pages <n>        the PDF file has n pages (read with pdftotext)
//     expect pdf <file> contains <text>  its text has this, runs of blanks counted as one;
//                                        "{today}" stands for today's date as dd/mm/yyyy
//
// Controls: #n for a number, "list" and "surface" for the window's first list and surface,
// else a text: a prompt names the control after it; a button, check box, option or tab is
// named by its own text (without the & mark).

#include "tools/scenario/script.h"

#include "platform/store/file_ref.h"
#include "platform/window/test_ui.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace scenario {

class Runner {
public:
    // scriptFolder: where the script's own files are named from.
    explicit Runner(rt::test::Ui& ui, std::filesystem::path scriptFolder = {});
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Runs one command; what fails is a GoogleTest failure.
    void run(const Line& line);
    // Ends the program threads still running.
    void finish();

private:
    void start();
    void expect(const Line& line);
    void expectPdf(const std::vector<std::string>& w);
    void putReport(const std::vector<std::string>& w);
    void addUser(const std::vector<std::string>& w);
    void addRecord(const std::vector<std::string>& w);
    void changeRecord(const std::vector<std::string>& w);
    void checkRecords(const std::vector<std::string>& w, bool wanted);
    rt::FileBase* dataFile(const std::string& name);
    void prepareData();
    void elsewhere(const std::function<void()>& body);
    void endAfterExit();

    rt::test::WindowDriver current();
    rt::test::WindowDriver frame();
    int control(const std::string& ref);
    int menuItem(const std::vector<std::string>& path, std::size_t from);
    const rt::Control* controlOrMenu(const std::vector<std::string>& w, std::size_t from);

    rt::test::Ui& ui_;
    std::filesystem::path scriptFolder_;
    int window_ = 0;
    std::size_t messagesSeen_ = 0;
    std::optional<int> exitCode_;
    class PdfFileSink;
    std::unique_ptr<PdfFileSink> printTo_;  // the PDF file the program prints into, when set
    bool running_ = false;
};

// The key code of a key name as the script writes it; 0 for an unknown name.
int keyCode(std::string_view name);
// The message-box button of a name; 0 for an unknown name.
int buttonCode(std::string_view name);

}  // namespace scenario
