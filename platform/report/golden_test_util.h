/*
 * Compares the text dump of generated pages with a stored file and reports a mismatch as a line
 * diff. dumpList turns page files into one text, expectGolden reads or rewrites the stored text,
 * and lineDiff is built only when the two differ.
 */
#pragma once
// Golden files of the report tests: the text form of generated pages compared with
// testdata/<name>.txt. QUELT_UPDATE_GOLDEN=1 writes the files instead.

#include "platform/report/page_dump.h"
#include "platform/report/page_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace rt::testing_golden {

// A final line end adds no empty line: "a\nb\n" and "a\nb" both give two lines, so a diff cannot
// show that difference.
inline std::vector<std::string> splitLines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A line diff ("-" expected only, "+" actual only) with a few lines of context.
inline std::string lineDiff(const std::string& expected, const std::string& actual) {
    // lcs[i][j] is the length of the longest common run of lines, gaps allowed, of a from i and b
    // from j. It is filled from the end, with a zero row and column as the base.
    const auto a = splitLines(expected), b = splitLines(actual);
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    std::vector<std::string> ops;
    std::size_t i = 0, j = 0;
    // Walks forward along the longest match. For a, b, c against a, c the table keeps 2 common
    // lines and the result is a, "- b", c. On a tie the added line comes first.
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) ops.push_back("  " + a[i++]), ++j;
        else if (j < m && (i == n || lcs[i][j + 1] >= lcs[i + 1][j])) ops.push_back("+ " + b[j++]);
        else ops.push_back("- " + a[i++]);
    }
    std::string out;
    const int context = 2;
    for (std::size_t k = 0; k < ops.size(); ++k) {
        bool near = false;
        for (int d = -context; d <= context && !near; ++d) {
            // Signed, because k - 2 would wrap round for the first lines.
            const long idx = static_cast<long>(k) + d;
            near = idx >= 0 && idx < static_cast<long>(ops.size()) && ops[idx][0] != ' ';
        }
        if (near) out += ops[k] + "\n";
    }
    return out;
}

inline void expectGolden(const std::string& name, const std::string& actual) {
    const std::string path = std::string(QUELT_REPORT_TESTDATA) + "/" + name + ".txt";
    // Only the value 1 rewrites the file, and such a run compares nothing.
    if (const char* u = std::getenv("QUELT_UPDATE_GOLDEN"); u && std::string(u) == "1") {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "no golden file " << path << " (run with QUELT_UPDATE_GOLDEN=1)";
        return;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (expected != actual)
        ADD_FAILURE() << "pages differ from " << path << "\n" << lineDiff(expected, actual);
}

// The text form of every listed page, in list order.
inline std::string dumpList(const std::vector<std::string>& pages) {
    std::string out;
    for (std::size_t k = 0; k < pages.size(); ++k)
        out += "== page " + std::to_string(k + 1) + "\n" + dumpPageFile(pages[k]);
    return out;
}

inline std::string dumpList(const PageList& pages) { return dumpList(pages.entries()); }

}  // namespace rt::testing_golden
