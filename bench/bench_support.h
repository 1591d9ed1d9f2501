#pragma once
// What several benchmarks share: a temporary folder, goods records to fill a file with, and
// headless window driving.

#include "platform/numeric/types.h"
#include "platform/store/transaction.h"
#include "platform/thread/scheduler.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bench {

// A temporary folder (in the system's temporary folder unless another is given), removed
// when the object goes.
struct TempFolder {
    explicit TempFolder(const char* pattern, const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
        std::string tmpl = (parent / pattern).string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("no temporary folder");
        path = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// Goods names in a scattered order, so the name key is not the insertion order.
inline std::string goodsName(rt::Long i) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "Goods %08ld item", static_cast<long>((i * 7919L) % 1000003L));
    return buf;
}

// Adds goods 1..n to the open file (fifty goods types, one in ten of each archived), ten
// thousand to a transaction.
template <class File>
void addGoods(File& stv, rt::Long n) {
    for (rt::Long i = 1; i <= n;) {
        rt::store::Transaction tx({&stv}, {.timeout = std::chrono::milliseconds(5000)});
        for (int j = 0; j < 10000 && i <= n; ++j, ++i) {
            stv.clear();
            stv->ID = i;
            stv->ID_TTV = std::to_string(i % 50);
            stv->Name = goodsName(i);
            stv->Pro = "Maker";
            stv->Price_R = i % 1000;
            stv->Archive = (i / 50) % 10 == 0;
            if (stv.add() != 0) throw std::runtime_error("goods not added");
        }
        tx.commit();
    }
}

// Scheduler turns until every program thread waits in a window again.
inline void settle(std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        const unsigned long before = rt::detail::windowActivity();
        rt::yield();
        if (rt::detail::windowActivity() == before && rt::detail::threadsParkedInWindows() == rt::threadCount() - 1)
            return;
    }
    throw std::runtime_error("the program threads did not come to rest");
}

inline rt::Window* openWindow(std::string_view caption) {
    for (rt::Window* w : rt::openWindows())
        if (w->caption() == caption) return w;
    return nullptr;
}

}  // namespace bench
