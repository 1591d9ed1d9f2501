/*
 * Sits between SQLite and the operating system's VFS and lets a test choose which writes and syncs
 * fail. An opened file is a wrapper with the real file right behind it in the memory SQLite hands
 * over; calls are forwarded, but fWrite and fSync first ask next() whether they are to fail. The
 * plan and its two counters are shared by the whole process under one mutex, and an atomic flag
 * spares the lock while no plan is set. inject() resets the counters and raises the flag; clear()
 * lowers it but leaves the counters readable. lowerVfs() builds the VFS once and makes it SQLite's
 * default.
 */
#include "platform/store/fault_vfs.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <new>

#include "platform/store/file_keys.h"
#include "platform/store/vfs_shim.h"

namespace rt::store::faults {

namespace {

// Read without the mutex at the top of next(); the plan itself is read only under m.
std::atomic<bool> planned{false};
std::mutex m;
Plan plan;
int counted = 0, failed = 0;

// The result is kept from the first call, which lowerVfs() makes before it registers its own VFS
// as the default, so the fallback cannot find this layer itself.
sqlite3_vfs* osVfs() {
    static sqlite3_vfs* v = [] {
        sqlite3_vfs* u = sqlite3_vfs_find("unix");
        return u ? u : sqlite3_vfs_find(nullptr);
    }();
    return v;
}

struct File {
    sqlite3_file io;  // first: SQLite sees this
    sqlite3_file* real = nullptr;  // with io: a shim::FileHead
    std::string path;
};

// Rounded up to a multiple of 16 so that the real file placed behind the wrapper starts aligned:
// 56 bytes would become 64.
constexpr std::size_t kFileSize = (sizeof(File) + 15) / 16 * 16;

File* self(sqlite3_file* p) { return reinterpret_cast<File*>(p); }
sqlite3_file* R(sqlite3_file* p) { return self(p)->real; }

// SQLITE_OK, or the code with which this write or sync fails.
int next(const File* f, bool sync) {
    if (!planned.load(std::memory_order_acquire)) return SQLITE_OK;
    std::lock_guard<std::mutex> g(m);
    // A plain prefix of the path text. A file opened without a name has an empty path, so it is
    // not counted unless the folder is empty too.
    if (f->path.compare(0, plan.folder.size(), plan.folder) != 0) return SQLITE_OK;
    const int n = ++counted;
    // With at = 3 and times = 2, calls 3 and 4 fail and call 5 passes; with times = -1 the third
    // and all later ones fail.
    if (plan.at <= 0 || n < plan.at || (plan.times >= 0 && n >= plan.at + plan.times)) return SQLITE_OK;
    ++failed;
    if (plan.code == SQLITE_IOERR) return sync ? SQLITE_IOERR_FSYNC : SQLITE_IOERR_WRITE;
    return plan.code;
}

int fClose(sqlite3_file* p) {
    File* f = self(p);
    const int rc = f->real->pMethods ? f->real->pMethods->xClose(f->real) : SQLITE_OK;
    // The wrapper was built by placement new in SQLite's memory, so its string must be destroyed
    // by hand and the memory left alone.
    f->~File();
    return rc;
}
int fRead(sqlite3_file* p, void* out, int n, sqlite3_int64 off) { return R(p)->pMethods->xRead(R(p), out, n, off); }
int fWrite(sqlite3_file* p, const void* in, int n, sqlite3_int64 off) {
    if (int rc = next(self(p), false)) return rc;
    return R(p)->pMethods->xWrite(R(p), in, n, off);
}
int fSync(sqlite3_file* p, int flags) {
    if (int rc = next(self(p), true)) return rc;
    return R(p)->pMethods->xSync(R(p), flags);
}
int fFileControl(sqlite3_file* p, int op, void* arg) { return R(p)->pMethods->xFileControl(R(p), op, arg); }
int fDevice(sqlite3_file* p) { return R(p)->pMethods->xDeviceCharacteristics(R(p)); }
using shim::fCheckReserved;
using shim::fFetch;
using shim::fFileSize;
using shim::fLock;
using shim::fSectorSize;
using shim::fShmBarrier;
using shim::fShmLock;
using shim::fShmMap;
using shim::fShmUnmap;
using shim::fTruncate;
using shim::fUnfetch;
using shim::fUnlock;

// The methods of the file below, up to its version: a file without a memory map has none here.
const sqlite3_io_methods methods[3] = {
    {1, fClose, fRead, fWrite, fTruncate, fSync, fFileSize, fLock, fUnlock, fCheckReserved, fFileControl,
     fSectorSize, fDevice, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {2, fClose, fRead, fWrite, fTruncate, fSync, fFileSize, fLock, fUnlock, fCheckReserved, fFileControl,
     fSectorSize, fDevice, fShmMap, fShmLock, fShmBarrier, fShmUnmap, nullptr, nullptr},
    {3, fClose, fRead, fWrite, fTruncate, fSync, fFileSize, fLock, fUnlock, fCheckReserved, fFileControl,
     fSectorSize, fDevice, fShmMap, fShmLock, fShmBarrier, fShmUnmap, fFetch, fUnfetch},
};

int vOpen(sqlite3_vfs*, const char* name, sqlite3_file* p, int flags, int* outFlags) {
    File* f = new (p) File();
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(p) + kFileSize);
    const int rc = osVfs()->xOpen(osVfs(), name, f->real, flags, outFlags);
    if (rc != SQLITE_OK || !f->real->pMethods) {
        f->~File();
        // Null methods tell SQLite that there is nothing to close, so xClose is not called on the
        // destroyed wrapper.
        p->pMethods = nullptr;
        return rc;
    }
    if (name) f->path = name;
    const int v = f->real->pMethods->iVersion;
    // A version 2 file takes methods[1]; versions below 1 use the first table and those above 3
    // the last.
    f->io.pMethods = &methods[v < 1 ? 0 : v > 3 ? 2 : v - 1];
    return SQLITE_OK;
}

// From the system's generator call, never from a file path: a device node put in the place of
// /dev/urandom cannot make two processes draw the same super-journal names.
int vRandomness(sqlite3_vfs*, int n, char* out) {
    if (n <= 0) return 0;
    keys::randomBytes(out, static_cast<std::size_t>(n));
    return n;
}

}  // namespace

void inject(const Plan& p) {
    std::lock_guard<std::mutex> g(m);
    plan = p;
    counted = failed = 0;
    planned.store(true, std::memory_order_release);
}

void clear() {
    std::lock_guard<std::mutex> g(m);
    planned.store(false, std::memory_order_release);
}

int calls() {
    std::lock_guard<std::mutex> g(m);
    return counted;
}

int failures() {
    std::lock_guard<std::mutex> g(m);
    return failed;
}

sqlite3_vfs* lowerVfs() {
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs v = shim::over(osVfs(), "rt-faults", static_cast<int>(kFileSize), vOpen);
        v.xRandomness = vRandomness;
        return v;
    }();
    // The default VFS, so that SQLite seeds its generator through it; a seed drawn before
    // is dropped.
    static const bool registered = [] {
        const bool ok = sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
        sqlite3_randomness(0, nullptr);
        return ok;
    }();
    (void)registered;
    return &vfs;
}

}  // namespace rt::store::faults
