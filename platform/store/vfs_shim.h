/*
 * Lets a layer put its own file opening over an existing SQLite VFS. over() fills in a VFS table
 * whose calls find the lower VFS with below(), and the opener it is given builds files that start
 * with a FileHead. The f functions are entries for such a file's method table: each takes the
 * lower file from the head with real() and repeats the call on it.
 */
#pragma once
// A VFS layered over another (internal to the store): every call but the file opening goes to
// the VFS below, which the layer keeps in its pAppData.

#include <sqlite3.h>

namespace rt::store::shim {

inline sqlite3_vfs* below(sqlite3_vfs* v) { return static_cast<sqlite3_vfs*>(v->pAppData); }

// below(v) is also the first argument, because the lower VFS has to see its own object and
// pAppData, not the layer's.
inline int xDelete(sqlite3_vfs* v, const char* name, int sync) { return below(v)->xDelete(below(v), name, sync); }
inline int xAccess(sqlite3_vfs* v, const char* name, int flags, int* out) {
    return below(v)->xAccess(below(v), name, flags, out);
}
inline int xFullPathname(sqlite3_vfs* v, const char* name, int n, char* out) {
    return below(v)->xFullPathname(below(v), name, n, out);
}
inline void* xDlOpen(sqlite3_vfs* v, const char* name) { return below(v)->xDlOpen(below(v), name); }
inline void xDlError(sqlite3_vfs* v, int n, char* out) { below(v)->xDlError(below(v), n, out); }
inline void (*xDlSym(sqlite3_vfs* v, void* h, const char* sym))(void) { return below(v)->xDlSym(below(v), h, sym); }
inline void xDlClose(sqlite3_vfs* v, void* h) { below(v)->xDlClose(below(v), h); }
inline int xRandomness(sqlite3_vfs* v, int n, char* out) { return below(v)->xRandomness(below(v), n, out); }
inline int xSleep(sqlite3_vfs* v, int us) { return below(v)->xSleep(below(v), us); }
inline int xCurrentTime(sqlite3_vfs* v, double* out) { return below(v)->xCurrentTime(below(v), out); }
inline int xGetLastError(sqlite3_vfs* v, int n, char* out) { return below(v)->xGetLastError(below(v), n, out); }
inline int xCurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* out) {
    return below(v)->xCurrentTimeInt64(below(v), out);
}

// The layer `name` over `under`, its files `fileSize` bytes of its own before those of the
// VFS below, opened by `open`.
inline sqlite3_vfs over(sqlite3_vfs* under, const char* name, int fileSize,
                        int (*open)(sqlite3_vfs*, const char*, sqlite3_file*, int, int*)) {
    // Zeroed, so pNext and the version 3 entries stay null. The table keeps the pointers name and
    // under, so both have to outlive it.
    sqlite3_vfs v{};
    // Version 2 makes SQLite look at xCurrentTimeInt64, so under has to supply it too.
    v.iVersion = 2;
    // SQLite allocates szOsFile bytes per file, so one block holds both parts: 16 bytes of the
    // layer and 120 below make 136.
    v.szOsFile = fileSize + under->szOsFile;
    v.mxPathname = under->mxPathname;
    v.zName = name;
    v.pAppData = under;
    v.xOpen = open;
    v.xDelete = xDelete;
    v.xAccess = xAccess;
    v.xFullPathname = xFullPathname;
    v.xDlOpen = xDlOpen;
    v.xDlError = xDlError;
    v.xDlSym = xDlSym;
    v.xDlClose = xDlClose;
    v.xRandomness = xRandomness;
    v.xSleep = xSleep;
    v.xCurrentTime = xCurrentTime;
    v.xGetLastError = xGetLastError;
    v.xCurrentTimeInt64 = xCurrentTimeInt64;
    return v;
}

// A layer's file: SQLite's view first, then the file of the VFS below.
struct FileHead {
    // Must stay the first member, since real() casts SQLite's sqlite3_file pointer to the head.
    // The opener has to set the other member before a method below is called.
    sqlite3_file io;
    sqlite3_file* real;
};
inline sqlite3_file* real(sqlite3_file* p) { return reinterpret_cast<FileHead*>(p)->real; }

// File methods passed to the file below.
inline int fTruncate(sqlite3_file* p, sqlite3_int64 size) { return real(p)->pMethods->xTruncate(real(p), size); }
inline int fFileSize(sqlite3_file* p, sqlite3_int64* size) { return real(p)->pMethods->xFileSize(real(p), size); }
inline int fLock(sqlite3_file* p, int l) { return real(p)->pMethods->xLock(real(p), l); }
inline int fUnlock(sqlite3_file* p, int l) { return real(p)->pMethods->xUnlock(real(p), l); }
inline int fCheckReserved(sqlite3_file* p, int* out) {
    return real(p)->pMethods->xCheckReservedLock(real(p), out);
}
inline int fSectorSize(sqlite3_file* p) { return real(p)->pMethods->xSectorSize(real(p)); }
// The shared memory calls need version 2 of the lower file's method table and the fetch pair
// version 3, so a layer's table may claim no higher version than that.
inline int fShmMap(sqlite3_file* p, int pg, int sz, int ext, void volatile** out) {
    return real(p)->pMethods->xShmMap(real(p), pg, sz, ext, out);
}
inline int fShmLock(sqlite3_file* p, int off, int n, int flags) {
    return real(p)->pMethods->xShmLock(real(p), off, n, flags);
}
inline void fShmBarrier(sqlite3_file* p) { real(p)->pMethods->xShmBarrier(real(p)); }
inline int fShmUnmap(sqlite3_file* p, int del) { return real(p)->pMethods->xShmUnmap(real(p), del); }
// The pointer comes from the lower file, so bytes read through it do not pass a layer's own read
// method.
inline int fFetch(sqlite3_file* p, sqlite3_int64 off, int n, void** out) {
    return real(p)->pMethods->xFetch(real(p), off, n, out);
}
inline int fUnfetch(sqlite3_file* p, sqlite3_int64 off, void* ptr) { return real(p)->pMethods->xUnfetch(real(p), off, ptr); }

}  // namespace rt::store::shim
