#pragma once
// Reading PDF files back with the poppler tools, when they are installed.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace rt::testing_pdf {

inline bool haveTool(const char* tool) {
    const std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// Standard output of the command.
inline std::string run(const std::string& cmd) {
    std::string out;
    if (std::FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

// pdftotext ends every page with a form feed.
inline int pageCount(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\f';
    return n;
}

// The page count pdfinfo tells of the file; -1 when it tells none.
inline int pdfPages(const std::string& pdf) {
    const std::string info = run("pdfinfo '" + pdf + "' 2>/dev/null");
    const std::size_t at = info.find("\nPages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 7);
}

}  // namespace rt::testing_pdf
