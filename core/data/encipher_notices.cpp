/*
 * Gathers the store's reports of failed enciphering in one list that all threads share, and later
 * shows them as notices. The hook turns each report into a finished text and appends it under a
 * mutex; the teller takes the whole list under the same mutex.
 */
#include "core/data/encipher_notices.h"

#include <mutex>
#include <string>
#include <vector>

#include "core/data/data_hooks.h"
#include "platform/store/driver.h"
#include "platform/store/transaction.h"
#include "platform/text/cp1251.h"

namespace core {

namespace {

std::mutex& failuresLock() {
    static std::mutex m;
    return m;
}
std::vector<std::string>& failures() {
    static std::vector<std::string> f;
    return f;
}

}  // namespace

void collectEncipherFailures() {
    rt::store::setEncipherFailureHook([](const std::string& path, const std::string& why) {
        using namespace rt::literals;
        std::string text = std::string("Файл "_cp) + path + std::string(" не удалось зашифровать ("_cp) + why +
                           std::string("). Он остается в работе незашифрованным."_cp);
        std::lock_guard<std::mutex> g(failuresLock());
        failures().push_back(std::move(text));
    });
}

void tellEncipherFailures() {
    if (rt::store::inTransaction()) return;
    std::vector<std::string> told;
    {
        // Swapping empties the shared list in one step, so no text is taken twice. The lock is
        // gone before showNotice runs, so reports can still be queued meanwhile.
        std::lock_guard<std::mutex> g(failuresLock());
        told.swap(failures());
    }
    for (const std::string& text : told) showNotice(text);
}

}  // namespace core
