#pragma once
// Page files for tests: n A4 pages named p1.qpg .. pn.qpg in a fresh folder, listed in order.

#include "platform/report/page_file.h"
#include "platform/report/page_list.h"
#include "platform/report/units.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace printing::testing_pages {

struct Pages {
    explicit Pages(int n) {
        std::string pattern = (std::filesystem::temp_directory_path() / "qprn-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        for (int i = 1; i <= n; ++i) {
            rt::PageData p;
            p.width = rt::mmToDots(210);
            p.height = rt::mmToDots(297);
            const std::string name = (std::filesystem::path(dir) / ("p" + std::to_string(i) + ".qpg")).string();
            rt::writePageFile(name, p);
            list.add(name);
        }
    }
    ~Pages() { std::filesystem::remove_all(dir); }

    // The page numbers of the entries, in order.
    std::vector<int> numbers() const {
        std::vector<int> out;
        for (const std::string& e : list) out.push_back(number(e));
        return out;
    }
    static int number(const std::string& entry) {
        return std::stoi(std::filesystem::path(entry).stem().string().substr(1));
    }
    // The page numbers whose files are still on disk.
    std::vector<int> onDisk(int n) const {
        std::vector<int> out;
        for (int i = 1; i <= n; ++i)
            if (std::filesystem::exists(std::filesystem::path(dir) / ("p" + std::to_string(i) + ".qpg")))
                out.push_back(i);
        return out;
    }

    std::string dir;
    rt::PageList list;
};

}  // namespace printing::testing_pages
