#pragma once
// A VFS layered over another (internal to the store): every call but the file opening goes to
// the VFS below, which the layer keeps in its pAppData.

#include <sqlite3.h>

namespace rt::store::shim {

inline sqlite3_vfs* below(sqlite3_vfs* v) { return static_cast<sqlite3_vfs*>(v->pAppData); }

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
    sqlite3_vfs v{};
    v.iVersion = 2;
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

}  // namespace rt::store::shim
