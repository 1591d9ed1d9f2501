#include "platform/store/file_keys.h"

#include <sodium.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace rt::store::keys {

namespace {

void ready() {
    static const bool ok = sodium_init() >= 0;
    if (!ok) std::abort();  // no usable random source: nothing can be enciphered safely
}

std::mutex& lock() {
    static std::mutex m;
    return m;
}

using Result = std::optional<Key>;  // empty when the stretch could not run

// A stretch done or under way, begun by process `pid`: a child of fork has none of its
// parent's workers and begins its own in place of waiting for one of them.
struct Stretch {
    std::shared_future<Result> result;
    pid_t pid = 0;
};

// By stretch salt and password hash; passwords are remembered by a hash, never in the clear.
std::map<std::string, Stretch>& known() {
    static std::map<std::string, Stretch> m;
    return m;
}

std::map<std::string, StretchSalt>& firstSalts() {
    static std::map<std::string, StretchSalt> m;
    return m;
}

std::atomic<std::size_t> begun{0};

std::string passwordHash(std::string_view password, const unsigned char* salt, std::size_t n) {
    unsigned char ph[32];
    crypto_generichash(ph, sizeof ph, reinterpret_cast<const unsigned char*>(password.data()), password.size(), salt,
                       n);
    return std::string(reinterpret_cast<const char*>(ph), sizeof ph);
}

std::string memoOf(const StretchSalt& salt, std::string_view password) {
    return std::string(reinterpret_cast<const char*>(salt.data()), salt.size()) +
           passwordHash(password, salt.data(), salt.size());
}

bool done(const std::shared_future<Result>& r) {
    return r.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// A stretch of this process that can still be waited for, or a finished one of any.
bool usable(const Stretch& s) { return s.pid == ::getpid() || done(s.result); }

// The outcome of a stretch (a worker that never began counts as a failed stretch).
Result outcome(const std::shared_future<Result>& r) {
    try {
        return r.get();
    } catch (const std::future_error&) {
        return std::nullopt;
    }
}

// A worker's copy of the password, on the heap so that moving it leaves no bytes behind, and
// wiped when it goes.
struct Secret {
    explicit Secret(std::string_view p) : bytes(p.begin(), p.end()) {}
    Secret(Secret&&) = default;
    ~Secret() { wipe(); }
    void wipe() { sodium_memzero(bytes.data(), bytes.size()); }
    std::string_view view() const { return {bytes.data(), bytes.size()}; }
    std::vector<char> bytes;
};

// The stretch itself, a pure function of its arguments.
Result stretch(const StretchSalt& salt, std::string_view password) {
    unsigned char full[crypto_pwhash_SALTBYTES] = {};
    std::copy(salt.begin(), salt.end(), full);
    Key k;
    if (crypto_pwhash(k.data(), k.size(), password.data(), password.size(), full, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                      crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    Result r = k;
    sodium_memzero(k.data(), k.size());
    return r;
}

}  // namespace

void randomBytes(void* out, std::size_t n) {
    ready();
    randombytes_buf(out, n);
}

bool sameBytes(const void* a, const void* b, std::size_t n) {
    ready();
    return sodium_memcmp(a, b, n) == 0;
}

StretchSalt saltFor(std::string_view password) {
    ready();
    const std::string h = passwordHash(password, nullptr, 0);
    std::lock_guard<std::mutex> g(lock());
    auto [it, made] = firstSalts().try_emplace(h);
    if (made) randombytes_buf(it->second.data(), it->second.size());
    return it->second;
}

bool stretched(const StretchSalt& salt, std::string_view password, Key& out) {
    ready();
    const std::string memo = memoOf(salt, password);
    std::promise<Result> mine;
    std::shared_future<Result> result;
    bool begin = false;
    {
        std::lock_guard<std::mutex> g(lock());
        firstSalts().try_emplace(passwordHash(password, nullptr, 0), salt);
        auto it = known().find(memo);
        if (it != known().end() && usable(it->second)) {
            result = it->second.result;
        } else {
            result = mine.get_future().share();
            known()[memo] = Stretch{result, ::getpid()};
            begin = true;
            ++begun;
        }
    }
    if (begin) {
        Result k = stretch(salt, password);
        mine.set_value(k);
        if (k) sodium_memzero(k->data(), k->size());
    }
    Result r = outcome(result);
    if (!r) {  // not remembered: the next use tries again
        std::lock_guard<std::mutex> g(lock());
        auto it = known().find(memo);
        if (it != known().end() && done(it->second.result) && !outcome(it->second.result)) known().erase(it);
        return false;
    }
    out = *r;
    sodium_memzero(r->data(), r->size());
    return true;
}

void stretchAhead(const StretchSalt& salt, std::string_view password) {
    if (password.empty()) return;
    ready();
    const std::string memo = memoOf(salt, password);
    std::promise<Result> promise;
    {
        std::lock_guard<std::mutex> g(lock());
        firstSalts().try_emplace(passwordHash(password, nullptr, 0), salt);
        auto it = known().find(memo);
        if (it != known().end() && usable(it->second)) return;
        known()[memo] = Stretch{promise.get_future().share(), ::getpid()};
        ++begun;
    }
    try {
        std::thread([salt, secret = Secret(password), promise = std::move(promise)]() mutable {
            Result r = stretch(salt, secret.view());
            secret.wipe();
            promise.set_value(r);
            if (r) sodium_memzero(r->data(), r->size());
        }).detach();
    } catch (const std::system_error&) {
        // no thread: the first use stretches on its own
        std::lock_guard<std::mutex> g(lock());
        known().erase(memo);
    }
}

std::size_t stretchesBegun() { return begun.load(); }

void forgetStretches() {
    std::lock_guard<std::mutex> g(lock());
    known().clear();
    firstSalts().clear();
}

Key subkey(const Key& stretchedKey, std::string_view purpose, std::string_view fileSalt) {
    ready();
    crypto_generichash_state st;
    crypto_generichash_init(&st, stretchedKey.data(), stretchedKey.size(), kKeyBytes);
    const unsigned char n = static_cast<unsigned char>(purpose.size());
    crypto_generichash_update(&st, &n, 1);
    crypto_generichash_update(&st, reinterpret_cast<const unsigned char*>(purpose.data()), purpose.size());
    crypto_generichash_update(&st, reinterpret_cast<const unsigned char*>(fileSalt.data()), fileSalt.size());
    Key k;
    crypto_generichash_final(&st, k.data(), k.size());
    return k;
}

}  // namespace rt::store::keys
