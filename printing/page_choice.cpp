/*
 * Cuts a page list down to a range, deletes the files of the dropped pages and repeats what is
 * left for the copies. The range has to come first: copies are repeated entries naming the same
 * file, so dropping one afterwards would delete a file that others still name. The window only
 * collects numbers, and the list is edited after its event loop has ended.
 */
#include "printing/page_choice.h"

#include "core/framework/window_position.h"
#include "core/start_settings.h"
#include "platform/text/cp1251.h"
#include "platform/window/window.h"

#include <string>

namespace printing {

using namespace rt::literals;

namespace {

// The name of the file to delete is held in a 64-character variable.
constexpr std::size_t kDeleteNameLength = 64;
constexpr std::string_view kSection = "SELECTPAGE";

// The file goes first, because its name is lost once the entry is removed.
void dropPage(rt::PageList& pages, std::size_t i) {
    if (pages[i].size() <= kDeleteNameLength) rt::deletePageFile(pages[i]);
    pages.removeAt(i);
}

}  // namespace

// Here i is a page number counted from 1. Of five pages with the range 2 to 3, pages 5 and 4 go
// from the end, then one entry from the front.
void keepPageRange(rt::PageList& pages, long from, long to) {
    for (std::size_t i = pages.size(); i > 0; --i)
        if (static_cast<long>(i) > to) dropPage(pages, i - 1);
    for (long k = 1; k < from && !pages.empty(); ++k) dropPage(pages, 0);
}

void makeCopies(rt::PageList& pages, long copies) {
    if (copies >= 2) pages.repeat(static_cast<int>(copies));
}

void SELECTPAGE(rt::PageList& pages, rt::Short defaultCopies, rt::Byte oneCopy) {
    using namespace page_choice;
    rt::Short from = 1;
    rt::Short to = static_cast<rt::Short>(pages.size());
    rt::Short copies = oneCopy ? 1 : defaultCopies;

    rt::Window w(rt::WindowKind::Dialog, "Печатать страницы"_cp);
    w.prompt(kHeading, "Выбрать страницы печати"_cp);
    w.group(kGroup, "Параметры страницы:"_cp);
    w.into(kGroup);
    w.prompt(kFromPrompt, "От:"_cp);
    w.spin(kFrom, rt::bind(from), 1, 100000, 1).tooltip = "Минимальный номер страницы"_cp;
    w.prompt(kToPrompt, "До:"_cp);
    w.spin(kTo, rt::bind(to), 1, 100000, 1).tooltip = "Максимальный номер страницы"_cp;
    w.prompt(kCopiesPrompt, "Копий:"_cp);
    w.spin(kCopies, rt::bind(copies), 1, 100, 1).tooltip = "Количество копий"_cp;
    w.into(0);
    w.button(kChoose, "Выбрать"_cp);
    w.button(kAll, "Все"_cp);
    w.button(kNone, "");
    w.setResizable(false);
    core::RestoreWindowPosition(w, core::kIniFile, kSection);
    w.open();

    bool range = false;
    while (auto ev = w.accept()) {
        // The buttons also end in a close event, so the position is kept for them too.
        if (ev->event == rt::Ev::CloseWindow) core::SaveWindowPosition(w, core::kIniFile, kSection);
        if (ev->event != rt::Ev::Accepted) continue;
        switch (ev->control) {
        case kNone:
            // There is no update here: it would put the typed entries over these two values.
            from = 2;
            to = 1;
            range = true;
            w.close();
            break;
        case kChoose:
            w.update();
            range = true;
            w.close();
            break;
        case kAll:
            w.update();
            w.close();
            break;
        default:
            break;
        }
    }
    if (range) keepPageRange(pages, from, to);
    makeCopies(pages, copies);
}

}  // namespace printing
