/*
 * Reads a page whole, swaps a placeholder in its text lines in memory, and writes it back only
 * when some line changed.
 */
#include "platform/report/page_patch.h"

#include "platform/report/page_file.h"
#include "platform/report/text_layout.h"

#include <cstdio>

namespace rt {

bool patchPageText(const std::string& pageFile, std::string_view placeholder, std::string_view text) {
    auto page = readPageFile(pageFile);
    if (!page) return false;
    if (placeholder.empty()) return true;
    std::string repl(text.substr(0, placeholder.size()));
    // Blanks fill the field up, so the replacement is exactly as long as the placeholder.
    repl.resize(placeholder.size(), ' ');
    bool changed = false;
    for (PageItem& item : page->items) {
        auto* t = std::get_if<PageText>(&item);
        if (!t || t->text.find(placeholder) == std::string::npos) continue;
        // The search resumes behind the inserted text, so a replacement equal to the placeholder
        // cannot loop forever.
        for (std::size_t pos = t->text.find(placeholder); pos != std::string::npos;
             pos = t->text.find(placeholder, pos + repl.size()))
            t->text.replace(pos, placeholder.size(), repl);
        layOutLine(*t, page->fonts[static_cast<std::size_t>(t->font)]);
        changed = true;
    }
    if (!changed) return true;
    const std::string tmp = pageFile + ".new";
    if (!writePageFile(tmp, *page)) {
        // Leaves no half-written file behind; the old page is still in place.
        std::remove(tmp.c_str());
        return false;
    }
    return std::rename(tmp.c_str(), pageFile.c_str()) == 0;
}

bool patchPageCount(const std::string& pageFile, int count) {
    return patchPageText(pageFile, kPageCountPlaceholder, std::to_string(count));
}

}  // namespace rt
