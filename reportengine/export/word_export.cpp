/*
 * Turns report pages into a DOCX file in a fresh temporary folder and opens it in a word
 * processor, behind a progress window. The pages are handled one per posted event: a step takes
 * one page and posts kNextPage again, and the event that finds no page left writes the file and
 * starts the program. The program comes from the builder settings, and a path the user picks when
 * it can't be found or run is saved there.
 */
#include "reportengine/export/word_export.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/fs/dos_path.h"
#include "platform/profile/profile.h"
#include "platform/text/charcase.h"
#include "platform/text/cp1251.h"
#include "platform/thread/scheduler.h"
#include "platform/window/dialogs.h"
#include "platform/window/message_box.h"
#include "platform/window/window.h"
#include "reportengine/export/program_start.h"
#include "reportengine/export/word_pages.h"
#include "reportengine/model/builder_settings.h"
#include "reportengine/model/builder_texts.h"

namespace reportengine {

namespace {

using namespace word_export;
namespace fs = std::filesystem;

constexpr std::string_view kPathKey = "WinwordPath";
constexpr std::string_view kDefaultProgram = "WINWORD.EXE";
constexpr int kNextPage = rt::Ev::User + 1;

// A file name of the title: letters, digits, blanks, "-" and "_" kept, anything else "_".
std::string documentName(std::string_view title) {
    std::string name;
    for (unsigned char c : rt::clip(title)) {
        // The title is filtered byte by byte in cp1251, where 0xC0 and up are Cyrillic letters and
        // 0xA8 and 0xB8 are Ё and ё; "Счет 1/2" becomes "Счет 1_2". The unsigned byte keeps these
        // comparisons and isalnum in range.
        const bool keep = c >= 0xC0 || c == 0xA8 || c == 0xB8 || std::isalnum(c) || c == ' ' || c == '-' || c == '_';
        name += keep ? static_cast<char>(c) : '_';
    }
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    return rt::toUtf8(name.empty() ? std::string("report") : name) + ".docx";
}

// A fresh folder of its own under the temporary folder; empty when none can be made.
std::string documentFolder() {
    std::string pattern = (fs::temp_directory_path() / "quelt-word-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// The program the settings name (cp1251, the program's form), or the desktop's handler.
std::string wordProcessor() {
    const std::string named(rt::clip(rt::getProfileString(builderSettingsFile(), kBuilderSection, kPathKey, "")));
    // No setting and the default name, in any letter case, both mean the desktop's handler. A bare
    // program name is left for the search on PATH, while one with a slash or backslash is resolved
    // to a path.
    if (named.empty() || rt::upper(named) == kDefaultProgram) return "xdg-open";
    return named.find_first_of("\\/") == std::string::npos ? rt::toUtf8(named) : rt::resolvePath(named);
}

// Starts the word processor on the document; a program not found is looked for by the user.
bool openInWordProcessor(const std::string& document) {
    // Goes round again after the user picks a file, because wordProcessor() then reads the new
    // setting. It ends when the program starts, the dialog gives no name or another error comes
    // up.
    for (;;) {
        const std::string program = wordProcessor();
        const int error = programStarter()({program, document});
        if (error == 0) return true;
        if (error == ENOENT || error == ENOTDIR || error == EACCES) {
            const auto found = rt::fileDialog(NlsText(Nls::WordFindCaption), "Executable|*");
            if (found && !rt::isBlank(*found)) {
                putBuilderSetting(kBuilderSection, kPathKey, *found);
                continue;
            }
            rt::message(NlsText(Nls::WordNoServer), "DDE Error");
            return false;
        }
        rt::message(rt::fromUtf8(program) + " - " + rt::fromUtf8(std::strerror(error)),
                    std::string(NlsText(Nls::WordRunError)) + " (" + std::to_string(error) + ")", rt::Icon::Question);
        return false;
    }
}

}  // namespace

// The path comes back only once the word processor has started; Stop, an empty page list or a
// failure gives an empty string.
std::string ExportPagesToWord(const rt::PageList& pages, rt::Byte landscape, rt::Byte keepPortrait,
                              std::string_view title) {
    if (pages.empty()) {
        rt::beep();
        return {};
    }
    if (keepPortrait) landscape = 0;
    // Stays empty until a page file can be read, as the page setup is taken from that first
    // readable page.
    std::optional<DocxDocument> document;

    rt::Window w(rt::WindowKind::Dialog, "Progress...");
    w.progress(kProgress, 0, 100);
    w.button(kStop, NlsText(Nls::ProgressStop));
    w.setResizable(false);
    w.open();
    w.setCaption(NlsText(Nls::WordProgress));
    w.post(kNextPage);
    std::size_t next = 0;
    std::string written;
    while (auto ev = w.accept()) {
        if (ev->event == rt::Ev::Accepted && ev->control == kStop) {
            w.close();
        } else if (ev->event == kNextPage && next < pages.size()) {
            // One page an event: the window takes Stop and other windows work in between.
            const auto first = document ? std::nullopt : rt::readPageFile(pages[next]);
            if (first) document.emplace(wordPageSetup(*first, landscape != 0));
            if (document) addWordPage(*document, pages[next]);
            // Counted even when the page could not be read, so that the chain of events reaches
            // its end.
            ++next;
            w.setProgress(kProgress, static_cast<int>(std::min<std::size_t>(next * 100 / pages.size(), 100)));
            rt::yield();
            // Posted after the last page too: that event finds next equal to pages.size() and goes
            // to the closing branch.
            w.post(kNextPage);
        } else if (ev->event == kNextPage) {
            w.close();
            if (!document || document->pages() == 0) {
                rt::beep();
                break;
            }
            const std::string folder = documentFolder();
            const std::string path = folder.empty() ? std::string() : folder + "/" + documentName(title);
            if (path.empty() || !writeZipFile(path, document->parts())) {
                if (!folder.empty()) fs::remove(folder);
                rt::message(std::string(NlsText(Nls::WordNotWritten)) + " " + rt::fromUtf8(path), "Progress...",
                            rt::Icon::Stop);
                break;
            }
            w.setCaption(NlsText(Nls::WordLoading));
            if (openInWordProcessor(path)) written = path;
        }
    }
    return written;
}

}  // namespace reportengine
