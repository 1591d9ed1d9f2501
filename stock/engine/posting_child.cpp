// The other process of the posting concurrency test:
//
//   stock_posting_child <data folder> <postings> <first>
//
// runs the workload on the data files of the folder (made by the test), writes "R" once it
// starts and "<sales> <receipts> <moves> <retries>" at the end.
// Exit codes: 0 done, 2 bad arguments, 3 a posting was refused for another reason than
// held files.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "core/data/file_names.h"
#include "platform/store/wait_hook.h"
#include "stock/engine/posting_workload.h"

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const std::filesystem::path dir = argv[1];
    std::size_t n = 0;
    const core::DatabaseKey* keys = core::databaseKeys(n);
    for (std::size_t i = 0; i < n; ++i)
        if (keys[i].variable != &core::DBPassword)
            *keys[i].variable = (dir / std::string(keys[i].defaultValue.substr(2))).string();
    core::DBPassword = "pw";
    rt::store::setWaitHook([](std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); });
    if (::write(1, "R", 1) != 1) return 3;
    const auto t = stock::engine::workload::post(std::atoi(argv[2]), std::atoi(argv[3]));
    if (!t.failure.empty()) {
        std::fprintf(stderr, "stock_posting_child: %s\n", t.failure.c_str());
        return 3;
    }
    std::printf(" %d %d %d %d\n", t.done[0], t.done[1], t.done[2], t.retries);
    return 0;
}
