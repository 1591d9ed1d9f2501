// Stations posting without a pause on the same four files (goods, lines, header, client, as
// the store's kill test posts a sale): 2 and then 8 processes for QUELT_FAIRNESS_SECONDS
// (default 60) each. Prints the postings per station and in all, and the longest wait of one
// posting (from its first try to its commit, retries of held files included) and of one try
// (a transaction from its begin, its wait in the writers' queue included, to its commit), and
// of one commit alone.
// Goal: no wait over 2 s, and 8 stations in all not below 2.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "platform/errors/error_codes.h"
#include "platform/store/store_child.h"
#include "platform/store/transaction.h"
#include "platform/store/wait_hook.h"

namespace {

using namespace rt;
using namespace rt::store::child;
using Clock = std::chrono::steady_clock;

struct Station {
    long postings = 0;
    long longestMs = 0;
    long longestTryMs = 0;     // one transaction, its own begin to its commit
    long longestCommitMs = 0;  // its commit alone (the disk's own stalls show here)
};

// One sale line in one transaction; 0, or the code.
int post(SaleFiles& f, std::mt19937& rnd, Long& line, long& commitMs) {
    const Long g = static_cast<Long>(rnd() % kGoods) + 1, h = static_cast<Long>(rnd() % kHeaders) + 1,
               c = static_cast<Long>(rnd() % kClients) + 1;
    rt::store::Transaction tx(f.all(), {.locks = f.all()});
    if (!tx) return tx.error();
    f.STV.clear(), f.STV->ID = g;
    if (int rc = f.STV.get("BY_ID")) return rc;
    f.STV->Ost -= Decimal(1);
    if (int rc = f.STV.put()) return rc;
    f.ND.clear(), f.ND->ID = ++line, f.ND->ID_HN = h, f.ND->ID_Tov = g, f.ND->Kol = 1, f.ND->Sum = Decimal(1);
    if (int rc = f.ND.add()) return rc;
    f.HN.clear(), f.HN->ID = h;
    if (int rc = f.HN.get("BY_ID")) return rc;
    f.HN->Total += Decimal(1), f.HN->Lines += 1;
    if (int rc = f.HN.put()) return rc;
    f.CLI.clear(), f.CLI->ID = c;
    if (int rc = f.CLI.get("BY_ID")) return rc;
    f.CLI->Count += 1;
    if (int rc = f.CLI.put()) return rc;
    const Clock::time_point committing = Clock::now();
    const int rc = tx.commit();
    commitMs = std::max<long>(commitMs, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - committing).count());
    return rc;
}

// A station's run in a process of its own; its figures come back through `out`.
[[noreturn]] void station(const std::string& dir, int number, Clock::time_point end, int out) {
    rt::store::setWaitHook([](std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); });
    SaleFiles f(dir);
    if (f.open()) std::_Exit(3);
    std::mt19937 rnd(static_cast<unsigned>(number));
    Long line = static_cast<Long>(number) * 100000000;
    Station s;
    while (Clock::now() < end) {
        const Clock::time_point first = Clock::now();
        int rc;
        do {
            const Clock::time_point tried = Clock::now();
            rc = post(f, rnd, line, s.longestCommitMs);
            s.longestTryMs = std::max<long>(
                s.longestTryMs, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - tried).count());
        } while (rc == err::FileLocked);
        if (rc) std::_Exit(4);
        ++s.postings;
        s.longestMs = std::max<long>(s.longestMs, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - first).count());
    }
    f.close();
    if (::write(out, &s, sizeof s) != sizeof s) std::_Exit(5);
    std::_Exit(0);
}

std::vector<Station> run(const std::string& dir, int stations, std::chrono::seconds length) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const Clock::time_point end = Clock::now() + length;
    std::vector<pid_t> pids;
    for (int i = 0; i < stations; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) station(dir, i + 1, end, fds[1]);
        pids.push_back(pid);
    }
    ::close(fds[1]);
    std::vector<Station> out;
    Station s;
    while (::read(fds[0], &s, sizeof s) == sizeof s) out.push_back(s);
    ::close(fds[0]);
    for (pid_t p : pids) ::waitpid(p, nullptr, 0);
    return out;
}

void LockFairness(benchmark::State& state) {
    const char* env = std::getenv("QUELT_FAIRNESS_SECONDS");
    const std::chrono::seconds length(env ? std::atoi(env) : 60);
    for (auto _ : state) {
        for (const int stations : {2, 8}) {
            bench::TempFolder folder("lock_fairness_XXXXXX");
            const std::string dir = folder.path.string();
            {
                SaleFiles f(dir);
                if (f.open(true)) return state.SkipWithError("cannot make the files");
                rt::store::Transaction tx(f.all());
                for (Long id = 1; id <= kGoods; ++id) f.STV.clear(), f.STV->ID = id, f.STV->Ost = kStartStock, f.STV.add();
                for (Long id = 1; id <= kHeaders; ++id) f.HN.clear(), f.HN->ID = id, f.HN.add();
                for (Long id = 1; id <= kClients; ++id)
                    f.CLI.clear(), f.CLI->ID = id, f.CLI->Name = "c" + std::to_string(id), f.CLI.add();
                tx.commit();
                f.close();
            }
            const std::vector<Station> r = run(dir, stations, length);
            long total = 0, longest = 0, longestTry = 0, longestCommit = 0;
            std::printf("%d stations, %lld s:", stations, static_cast<long long>(length.count()));
            for (const Station& s : r) {
                total += s.postings, longest = std::max(longest, s.longestMs), longestTry = std::max(longestTry, s.longestTryMs),
                longestCommit = std::max(longestCommit, s.longestCommitMs);
                std::printf(" %.1f/s", static_cast<double>(s.postings) / static_cast<double>(length.count()));
            }
            std::printf("  in all %.1f/s, longest wait %ld ms, longest try %ld ms, longest commit %ld ms"
                        " (%zu of %d stations reported)\n",
                        static_cast<double>(total) / static_cast<double>(length.count()), longest, longestTry,
                        longestCommit, r.size(), stations);
            state.counters[std::to_string(stations) + " stations/s"] = static_cast<double>(total) / static_cast<double>(length.count());
            state.counters[std::to_string(stations) + " longest ms"] = static_cast<double>(longest);
        }
    }
}
BENCHMARK(LockFairness)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
