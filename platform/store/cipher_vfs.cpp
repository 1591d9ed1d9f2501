/*
 * Puts a layer between SQLite and a lower VFS that enciphers database pages and rollback journal
 * pages with XChaCha20-Poly1305 as they are written, and checks and deciphers them as they are
 * read. Opening a file picks its treatment: a database takes the password registered for its path,
 * derives keys with the salts in its header and publishes them, and its journal picks them up by
 * name. So the password must be registered before the open, and the database opened before its
 * journal. Files in the clear pass through unchanged. One mutex guards the passwords and the
 * published keys.
 */
#include "platform/store/cipher_vfs.h"

#include <sodium.h>
#include <sys/vfs.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "platform/store/fault_vfs.h"
#include "platform/store/file_keys.h"
#include "platform/store/vfs_shim.h"

namespace rt::store::cipher {

namespace {

constexpr int kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr int kTag = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// Nonce and tag fill the bytes that SQLite leaves free at the end of each page: 24 + 16 = 40.
static_assert(kNonce + kTag == kReserve);
// The SQLite database header. It stays readable in an enciphered file, but page 1's tag covers it.
constexpr int kHeader = 100;
constexpr int kFileSalt = 16;
// The stretch salt and the key check lie in header bytes 72 to 91, which SQLite reserves and
// expects to be zero: 72 + 12 + 8 = 92. fixHeader clears them again before SQLite sees them.
constexpr int kStretchAt = 72;
constexpr int kCheckAt = kStretchAt + static_cast<int>(keys::kStretchSaltBytes);
constexpr int kCheck = 8;
static_assert(kCheckAt + kCheck == 92);
constexpr int kOpState = 0x52540001;  // file control: the file's State as an int
constexpr int kOpStored = 0x52540002;  // file control: the stored bytes at the start (a Stored)

struct Stored {
    unsigned char* out;
    int n;
};
// 15 characters and the closing zero, exactly the 16 bytes a SQLite file starts with.
const char kFormat[16] = "SQLite format 3";

// Never destroyed, as the next: connections kept by a thread close as its context goes, which
// for the main thread is after the statics of this file.
std::mutex& lock() {
    static auto* m = new std::mutex;
    return *m;
}

// The password registered for one database path; encipher asks that new files be enciphered and
// files in the clear be reported as State::Clear.
struct Password {
    std::string text;
    bool encipher = false;
};

// Keyed by full path name. Take lock() before touching the map.
std::map<std::string, Password>& passwords() {
    static std::map<std::string, Password> m;
    return m;
}

// The keys of an enciphered database, shared with its journals.
struct FileKeys {
    keys::Key page{};
    keys::Key mask{};
    // 0 until the page size is learnt from a header or from the first page written.
    int pageSize = 0;
};

// users counts the connections that have published keys for the path; the entry goes with the last
// of them.
struct Shared {
    std::shared_ptr<FileKeys> keys;
    int users = 0;
};

std::map<std::string, Shared>& sharedKeys() {
    static auto* m = new std::map<std::string, Shared>;
    return *m;
}

sqlite3_vfs* base() { return faults::lowerVfs(); }

// Lives in memory that SQLite allocates: vOpen constructs it in place and fClose destroys it by
// hand. The lower VFS's own file object follows it in the same block.
struct File {
    sqlite3_file io;  // first: SQLite sees this
    sqlite3_file* real = nullptr;  // with io: a shim::FileHead
    enum class Kind { Plain, Db, Journal } kind = Kind::Plain;
    State state = State::Plain;
    std::string path;  // the database's path (of a journal too)
    std::string password;
    bool encipher = false;  // new files and files in the clear are to be enciphered
    std::shared_ptr<FileKeys> keys;  // set while the key is known
    bool counted = false;            // counted in sharedKeys()
    unsigned char salt[kFileSalt]{};
    keys::StretchSalt stretch{};
    unsigned char check[kCheck]{};
    // The offset just after the page image last written or read in a journal, or -1. A 4-byte
    // access exactly there is that page's checksum, and the nonce kept beside it is what masks it.
    std::int64_t lastWriteEnd = -1, lastReadEnd = -1;
    unsigned char writeNonce[kNonce]{}, readNonce[kNonce]{};
    // Pages are enciphered in this copy, since the buffer passed to a write belongs to SQLite and
    // must stay in the clear.
    std::vector<unsigned char> buf;
};

// Rounded up to a multiple of 16 so that the lower file object behind it is aligned: 200 bytes
// would become 208.
constexpr std::size_t kFileSize = (sizeof(File) + 15) / 16 * 16;

File* self(sqlite3_file* p) { return reinterpret_cast<File*>(p); }

int rawRead(File* f, void* out, int n, sqlite3_int64 off) { return f->real->pMethods->xRead(f->real, out, n, off); }
int rawWrite(File* f, const void* in, int n, sqlite3_int64 off) {
    return f->real->pMethods->xWrite(f->real, in, n, off);
}

// Stored high byte first, so 0x10 0x00 is 4096. 65536 does not fit in two bytes, and the format
// writes it as 1.
int pageSizeOf(const unsigned char* h) {
    const int v = h[16] << 8 | h[17];
    return v == 1 ? 65536 : v;
}

bool validPageSize(int p) { return p >= 512 && p <= 65536 && (p & (p - 1)) == 0; }

// The readable header of one of our enciphered files.
bool oursHeader(const unsigned char* h) {
    // The first 16 bytes hold the file salt instead of the format string, but the bytes after them
    // keep their SQLite meaning. 64, 32 and 32 are the values the format fixes for bytes 21 to 23.
    return std::memcmp(h, kFormat, sizeof kFormat) != 0 && validPageSize(pageSizeOf(h)) && h[20] == kReserve &&
           h[21] == 64 && h[22] == 32 && h[23] == 32;
}

// Publishes the keys of a database for its journals: a copy, so that two connections that
// each began a new file with a salt of their own never mix keys (the one whose page 1 is
// written first wins; the other takes its salts when it reads page 1).
void share(File* f) {
    std::lock_guard<std::mutex> g(lock());
    Shared& s = sharedKeys()[f->path];
    // A connection calls this again when it learns the page size or changes salts, but counts as
    // one user. A journal already open keeps the key object it took.
    if (!f->counted) ++s.users, f->counted = true;
    s.keys = std::make_shared<FileKeys>(*f->keys);
}

void unshare(File* f) {
    if (!f->counted) return;
    std::lock_guard<std::mutex> g(lock());
    auto it = sharedKeys().find(f->path);
    if (it != sharedKeys().end() && --it->second.users <= 0) sharedKeys().erase(it);
    f->counted = false;
}

// Keys from the password, the stretch salt and the file salt held in `f`.
bool deriveKeys(File* f, int pageSize) {
    // One stretched key gives three subkeys under different labels, all bound to the file salt, so
    // two files with the same password have different keys. The check subkey's first bytes go into
    // the header, where they tell a wrong password from a damaged page before any page is
    // deciphered. Fails on an empty password or when stretching fails.
    keys::Key k;
    if (f->password.empty() || !keys::stretched(f->stretch, f->password, k)) return false;
    const std::string_view salt(reinterpret_cast<const char*>(f->salt), kFileSalt);
    const keys::Key check = keys::subkey(k, "check", salt);
    std::memcpy(f->check, check.data(), kCheck);
    auto fk = std::make_shared<FileKeys>();
    fk->page = keys::subkey(k, "page", salt);
    fk->mask = keys::subkey(k, "journal", salt);
    fk->pageSize = pageSize;
    f->keys = std::move(fk);
    sodium_memzero(k.data(), k.size());
    share(f);
    return true;
}

// Takes the salts from a header read from disk; false when the key check fails.
bool adopt(File* f, const unsigned char* h) {
    // Runs at every read of page 1, so an unchanged header must not cost another stretch of the
    // password.
    if (f->keys && std::memcmp(h, f->salt, kFileSalt) == 0 &&
        std::memcmp(h + kStretchAt, f->stretch.data(), f->stretch.size()) == 0 &&
        std::memcmp(h + kCheckAt, f->check, kCheck) == 0) {
        if (!f->keys->pageSize) f->keys->pageSize = pageSizeOf(h), share(f);
        return true;
    }
    // The header carries other salts than this connection holds, for instance because another
    // connection wrote page 1 of a new file first. The stored ones win. Callers turn a false
    // result into State::WrongKey.
    std::memcpy(f->salt, h, kFileSalt);
    std::memcpy(f->stretch.data(), h + kStretchAt, f->stretch.size());
    keys::Key k;
    if (f->password.empty() || !keys::stretched(f->stretch, f->password, k)) return false;
    const keys::Key check =
        keys::subkey(k, "check", std::string_view(reinterpret_cast<const char*>(f->salt), kFileSalt));
    sodium_memzero(k.data(), k.size());
    if (!keys::sameBytes(check.data(), h + kCheckAt, kCheck)) return false;
    std::memcpy(f->check, h + kCheckAt, kCheck);
    f->keys.reset();
    f->state = State::Enciphered;
    return deriveKeys(f, pageSizeOf(h));
}

void fixHeader(unsigned char* h) {
    // Gives SQLite the header it expects: the format string in place of the file salt, and zeros
    // over the stretch salt and key check.
    std::memcpy(h, kFormat, sizeof kFormat);
    std::memset(h + kStretchAt, 0, 92 - kStretchAt);
}

void pageAd(unsigned char* ad, std::uint64_t n, char kind) {
    // Data the tag covers without being stored: the kind of page and its number or offset, low
    // byte first, so 258 gives 2, 1, 0 and so on. A page copied to another place, or between
    // database and journal, fails its check.
    ad[0] = static_cast<unsigned char>(kind);
    for (int i = 0; i < 8; ++i) ad[1 + i] = static_cast<unsigned char>(n >> (8 * i));
}

// Enciphers [from, P - kReserve) of `page` in place, nonce and tag after it.
void seal(const FileKeys& k, unsigned char* page, int p, int from, const unsigned char* ad, std::size_t adLen,
          unsigned char* nonceOut) {
    // In a page of 4096 the nonce stands at 4056 and the tag at 4080. Each write draws a new
    // nonce, because the same page is written again and again under one key.
    unsigned char* nonce = page + p - kReserve;
    keys::randomBytes(nonce, kNonce);
    crypto_aead_xchacha20poly1305_ietf_encrypt_detached(page + from, nonce + kNonce, nullptr, page + from,
                                                        static_cast<unsigned long long>(p - kReserve - from), ad,
                                                        adLen, nullptr, nonce, k.page.data());
    if (nonceOut) std::memcpy(nonceOut, nonce, kNonce);
}

bool unseal(const FileKeys& k, unsigned char* page, int p, int from, const unsigned char* ad, std::size_t adLen,
            unsigned char* nonceOut) {
    unsigned char* nonce = page + p - kReserve;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt_detached(page + from, nullptr, page + from,
                                                            static_cast<unsigned long long>(p - kReserve - from),
                                                            nonce + kNonce, ad, adLen, nonce, k.page.data()) != 0)
        return false;
    // The nonce must be copied out before the reserved bytes are cleared; journalRead needs it for
    // the checksum that follows.
    if (nonceOut) std::memcpy(nonceOut, nonce, kNonce);
    std::memset(nonce, 0, kReserve);
    return true;
}

// The journal's record checksum is masked with the nonce of the page before it: SQLite sums
// bytes of the page in the clear.
void maskChecksum(const FileKeys& k, const unsigned char* nonce, unsigned char* four) {
    unsigned char m[4];
    // XOR with a keyed hash of the nonce undoes itself, so the same function masks on writing and
    // unmasks on reading.
    crypto_generichash(m, sizeof m, nonce, kNonce, k.mask.data(), k.mask.size());
    for (int i = 0; i < 4; ++i) four[i] ^= m[i];
}

int readHeader(File* f, unsigned char* h) {
    const int rc = rawRead(f, h, kHeader, 0);
    // A file shorter than the header is no error here: the rest reads as zeros, and a page size of
    // 0 then keeps oursHeader from accepting it.
    return rc == SQLITE_IOERR_SHORT_READ ? SQLITE_OK : rc;
}

// ---- database files ----

int dbRead(sqlite3_file* p, void* out, int n, sqlite3_int64 off) {
    File* f = self(p);
    auto* o = static_cast<unsigned char*>(out);
    // SQLite looks at parts of the header before it knows the page size, and later to see whether
    // the file has changed. These reads need no key and are answered even under a wrong password.
    // The whole header is read whatever n is, since fixHeader works on all of it.
    if (off + n <= kHeader) {  // a look at the header only
        unsigned char h[kHeader];
        const int rc = rawRead(f, h, kHeader, 0);
        if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) return rc;
        if (rc == SQLITE_OK) fixHeader(h);
        std::memcpy(o, h + off, static_cast<std::size_t>(n));
        return rc == SQLITE_OK ? SQLITE_OK : SQLITE_IOERR_SHORT_READ;
    }
    if (f->state == State::WrongKey) return SQLITE_IOERR_AUTH;
    const int ps = f->keys ? f->keys->pageSize : 0;
    if (!ps || n != ps || off % ps != 0) {
        // Another connection may have written the file since. adopt leaves a valid page size
        // behind, so the call below does not come back to this branch.
        if (!ps) {  // not yet learnt: the file was empty when opened
            unsigned char h[kHeader] = {};
            if (int rc = readHeader(f, h)) return rc;
            if (!oursHeader(h) || !adopt(f, h)) return f->state = State::WrongKey, SQLITE_IOERR_AUTH;
            return dbRead(p, out, n, off);
        }
        // One tag covers a whole page, so a part of a page cannot be checked and is refused.
        return SQLITE_IOERR_READ;
    }
    const int rc = rawRead(f, o, n, off);
    // A page beyond the end of the file has no tag to check; it is handed on as zeros with the
    // short read that SQLite expects.
    if (rc == SQLITE_IOERR_SHORT_READ) return std::memset(o, 0, static_cast<std::size_t>(n)), rc;
    if (rc != SQLITE_OK) return rc;
    const std::uint64_t pgno = static_cast<std::uint64_t>(off / ps) + 1;
    unsigned char ad[1 + 8 + kHeader];
    pageAd(ad, pgno, 'd');
    std::size_t adLen = 9;
    int from = 0;
    if (pgno == 1) {
        // Checked again at each read of page 1, before deciphering, because the salts may have
        // been replaced by another connection. The header goes into the tag's data as stored, so
        // fixHeader has to wait until after unseal.
        if (!oursHeader(o) || !adopt(f, o)) return f->state = State::WrongKey, SQLITE_IOERR_AUTH;
        std::memcpy(ad + 9, o, kHeader);
        adLen += kHeader;
        from = kHeader;
    }
    if (!unseal(*f->keys, o, ps, from, ad, adLen, nullptr)) return SQLITE_IOERR_DATA;
    if (pgno == 1) fixHeader(o);
    return SQLITE_OK;
}

int dbWrite(sqlite3_file* p, const void* in, int n, sqlite3_int64 off) {
    File* f = self(p);
    // Without a key the write fails, so a page in the clear does not reach an enciphered file.
    if (f->state != State::Enciphered || !f->keys) return SQLITE_IOERR_AUTH;
    // A new file's page size is that of its first page written, wherever it lies: SQLite
    // writes whole pages only, and a copy larger than its cache spills later pages first.
    if (!f->keys->pageSize && validPageSize(n) && off % n == 0) f->keys->pageSize = n, share(f);
    const int ps = f->keys->pageSize;
    if (!ps || n != ps || off % ps != 0) return SQLITE_IOERR_WRITE;
    const std::uint64_t pgno = static_cast<std::uint64_t>(off / ps) + 1;
    f->buf.assign(static_cast<const unsigned char*>(in), static_cast<const unsigned char*>(in) + n);
    unsigned char* b = f->buf.data();
    unsigned char ad[1 + 8 + kHeader];
    pageAd(ad, pgno, 'd');
    std::size_t adLen = 9;
    int from = 0;
    if (pgno == 1) {
        if (b[20] != kReserve || pageSizeOf(b) != ps) return SQLITE_IOERR_WRITE;  // no room for nonce and tag
        // The salts and the check must be in place before the header is copied into the tag's
        // data: dbRead checks the tag against the header as stored.
        std::memcpy(b, f->salt, kFileSalt);
        std::memcpy(b + kStretchAt, f->stretch.data(), f->stretch.size());
        std::memcpy(b + kCheckAt, f->check, kCheck);
        std::memcpy(ad + 9, b, kHeader);
        adLen += kHeader;
        from = kHeader;
    }
    seal(*f->keys, b, ps, from, ad, adLen, nullptr);
    return rawWrite(f, b, n, off);
}

// ---- journals ----

bool journalPage(const File* f, int n, sqlite3_int64 off) {
    // Page images follow a 4-byte page number after sector-aligned headers: offset 4 mod 8.
    return f->keys && f->keys->pageSize && n == f->keys->pageSize && off % 8 == 4;
}

int journalRead(sqlite3_file* p, void* out, int n, sqlite3_int64 off) {
    File* f = self(p);
    auto* o = static_cast<unsigned char*>(out);
    // With 512-byte sectors and 4096-byte pages the first record's page number is at 512, its
    // image at 516 and its checksum at 4612. The next record starts at 4616, its image at 4620.
    // Records are page size + 8 long, so every image stays at 4 modulo 8.
    if (journalPage(f, n, off)) {
        const int rc = rawRead(f, o, n, off);
        if (rc != SQLITE_OK) return rc;
        unsigned char ad[9];
        pageAd(ad, static_cast<std::uint64_t>(off), 'j');
        if (!unseal(*f->keys, o, n, 0, ad, sizeof ad, f->readNonce)) return SQLITE_IOERR_DATA;
        f->lastReadEnd = off + n;
        return SQLITE_OK;
    }
    const int rc = rawRead(f, o, n, off);
    // Unmasked only directly after its page image; SQLite then compares it with its own sum over
    // the deciphered page.
    if (rc == SQLITE_OK && n == 4 && off == f->lastReadEnd && f->keys) maskChecksum(*f->keys, f->readNonce, o);
    f->lastReadEnd = -1;
    return rc;
}

int journalWrite(sqlite3_file* p, const void* in, int n, sqlite3_int64 off) {
    File* f = self(p);
    if (journalPage(f, n, off)) {
        f->buf.assign(static_cast<const unsigned char*>(in), static_cast<const unsigned char*>(in) + n);
        unsigned char ad[9];
        pageAd(ad, static_cast<std::uint64_t>(off), 'j');
        seal(*f->keys, f->buf.data(), n, 0, ad, sizeof ad, f->writeNonce);
        f->lastWriteEnd = off + n;
        return rawWrite(f, f->buf.data(), n, off);
    }
    // The checksum SQLite writes straight after a page image. It is masked with that image's
    // nonce, so the two writes have to come in this order.
    if (n == 4 && off == f->lastWriteEnd && f->keys) {
        unsigned char four[4];
        std::memcpy(four, in, 4);
        maskChecksum(*f->keys, f->writeNonce, four);
        f->lastWriteEnd = -1;
        return rawWrite(f, four, 4, off);
    }
    // Any other write, such as a header or page number, goes through as it is and ends the wait
    // for a checksum.
    f->lastWriteEnd = -1;
    return rawWrite(f, in, n, off);
}

// ---- methods ----

int fClose(sqlite3_file* p) {
    File* f = self(p);
    // The lower file is closed first, while this object still exists. SQLite frees the memory
    // without running a destructor, so the strings, the buffer and the hold on the keys are
    // released by hand below.
    const int rc = f->real->pMethods ? f->real->pMethods->xClose(f->real) : SQLITE_OK;
    unshare(f);
    f->~File();
    return rc;
}
int fRead(sqlite3_file* p, void* out, int n, sqlite3_int64 off) {
    File* f = self(p);
    if (f->kind == File::Kind::Db) return dbRead(p, out, n, off);
    if (f->kind == File::Kind::Journal) return journalRead(p, out, n, off);
    return rawRead(f, out, n, off);
}
int fWrite(sqlite3_file* p, const void* in, int n, sqlite3_int64 off) {
    File* f = self(p);
    if (f->kind == File::Kind::Db) return dbWrite(p, in, n, off);
    if (f->kind == File::Kind::Journal) return journalWrite(p, in, n, off);
    return rawWrite(f, in, n, off);
}
sqlite3_file* R(sqlite3_file* p) { return self(p)->real; }
int fSync(sqlite3_file* p, int flags) { return R(p)->pMethods->xSync(R(p), flags); }
int fFileControl(sqlite3_file* p, int op, void* arg) {
    // The two private codes are answered here; all others go on to the lower file.
    if (op == kOpState) return *static_cast<int*>(arg) = static_cast<int>(self(p)->state), SQLITE_OK;
    if (op == kOpStored) {
        auto* s = static_cast<Stored*>(arg);
        // Reads past dbRead, so the caller gets the header with its salts. What a short file lacks
        // stays zero.
        std::memset(s->out, 0, static_cast<std::size_t>(s->n));
        const int rc = rawRead(self(p), s->out, s->n, 0);
        return rc == SQLITE_IOERR_SHORT_READ ? SQLITE_OK : rc;
    }
    return R(p)->pMethods->xFileControl(R(p), op, arg);
}
int fDevice(sqlite3_file* p) {
    const int d = R(p)->pMethods->xDeviceCharacteristics(R(p));
    // With batch atomic writes SQLite may commit without a journal file; hiding the ability keeps
    // databases and journals handled here on the ordinary journal route.
    return self(p)->kind == File::Kind::Plain ? d : d & ~SQLITE_IOCAP_BATCH_ATOMIC;
}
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

// Enciphered files have no shared memory and no memory-mapped reads: version 1.
const sqlite3_io_methods cipherMethods = {1,     fClose, fRead,          fWrite,        fTruncate,   fSync,
                                          fFileSize, fLock, fUnlock,     fCheckReserved, fFileControl, fSectorSize,
                                          fDevice, nullptr, nullptr,     nullptr,       nullptr,     nullptr,
                                          nullptr};
// Plain files on a local file system may be read through a memory map (version 3)...
const sqlite3_io_methods plainMethods = {3,      fClose, fRead,          fWrite,        fTruncate,   fSync,
                                         fFileSize, fLock, fUnlock,     fCheckReserved, fFileControl, fSectorSize,
                                         fDevice, fShmMap, fShmLock,    fShmBarrier,   fShmUnmap,   fFetch,
                                         fUnfetch};
// ...those elsewhere only with read (version 2): a map of a file on a share need not follow
// another station's writes the way reads under its locks do.
const sqlite3_io_methods unmappedMethods = {2,      fClose, fRead,          fWrite,        fTruncate,   fSync,
                                            fFileSize, fLock, fUnlock,     fCheckReserved, fFileControl, fSectorSize,
                                            fDevice, fShmMap, fShmLock,    fShmBarrier,   fShmUnmap,   nullptr,
                                            nullptr};

// True on the local file systems whose page cache a map shares with every reader and writer.
bool localFileSystem(const char* path) {
    struct statfs s;
    // When the file system cannot be told, or is not in the list, the file is read without a map.
    if (::statfs(path, &s) != 0) return false;
    switch (static_cast<unsigned long>(s.f_type)) {
        case 0xEF53:       // ext2, ext3, ext4
        case 0x58465342:   // xfs
        case 0x9123683E:   // btrfs
        case 0xF2F52010:   // f2fs
        case 0x2FC12FC1:   // zfs
        case 0x01021994:   // tmpfs
        case 0x794C7630:   // overlayfs
            return true;
        default:
            return false;
    }
}

void setupDb(File* f, const char* name) {
    f->path = name;
    {
        std::lock_guard<std::mutex> g(lock());
        // SQLite passes xOpen the full path name, the same form usePassword stores as key.
        auto it = passwords().find(f->path);
        if (it != passwords().end()) f->password = it->second.text, f->encipher = it->second.encipher;
    }
    sqlite3_int64 size = 0;
    if (f->real->pMethods->xFileSize(f->real, &size) != SQLITE_OK) return;
    unsigned char h[kHeader] = {};
    if (size > 0 && readHeader(f, h) != SQLITE_OK) return;
    // An empty file is begun enciphered only when a password is registered with encipher set. The
    // page size is still unknown, hence the 0; dbWrite learns it from the first page. Nothing is
    // written yet, so another connection may still get its salts in first.
    if (size == 0) {
        if (f->password.empty() || !f->encipher) return;
        keys::randomBytes(f->salt, kFileSalt);
        f->stretch = keys::saltFor(f->password);
        f->kind = File::Kind::Db;
        f->io.pMethods = &cipherMethods;
        f->state = deriveKeys(f, 0) ? State::Enciphered : State::WrongKey;
        return;
    }
    if (std::memcmp(h, kFormat, sizeof kFormat) == 0) {
        // Either way the file keeps the plain methods. Clear merely reports, through stateOf, that
        // it is waiting to be enciphered.
        f->state = f->password.empty() || !f->encipher ? State::Plain : State::Clear;
        return;
    }
    if (size < kHeader || !oursHeader(h)) return;  // not a database: SQLite says so
    f->kind = File::Kind::Db;
    f->io.pMethods = &cipherMethods;
    // A wrong password does not fail the open: page reads then give SQLITE_IOERR_AUTH, and stateOf
    // tells the caller why.
    f->state = adopt(f, h) ? State::Enciphered : State::WrongKey;
}

void setupJournal(File* f, const char* name) {
    std::string db = name;
    constexpr std::string_view suffix = "-journal";
    // Without the suffix the database cannot be named, and the file is passed through as it is.
    // The same happens below when no keys are published for the database.
    if (db.size() <= suffix.size() || db.compare(db.size() - suffix.size(), suffix.size(), suffix) != 0) return;
    db.resize(db.size() - suffix.size());
    std::lock_guard<std::mutex> g(lock());
    auto it = sharedKeys().find(db);
    if (it == sharedKeys().end() || !it->second.keys) return;
    f->path = db;
    // Shares ownership of the keys without counting as a user, so they last until the journal
    // closes even if the entry is erased.
    f->keys = it->second.keys;
    f->kind = File::Kind::Journal;
    f->io.pMethods = &cipherMethods;
    f->state = State::Enciphered;
}

int vOpen(sqlite3_vfs*, const char* name, sqlite3_file* p, int flags, int* outFlags) {
    File* f = new (p) File();
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(p) + kFileSize);
    const int rc = base()->xOpen(base(), name, f->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        f->~File();
        // Null methods tell SQLite that the open failed and that xClose must not be called.
        p->pMethods = nullptr;
        return rc;
    }
    const bool db = name && (flags & SQLITE_OPEN_MAIN_DB);
    // The starting choice for each file; setupDb and setupJournal replace it for enciphered ones.
    // Files without a name, such as temporary ones, stay with these methods.
    f->io.pMethods = db && localFileSystem(name) ? &plainMethods : &unmappedMethods;
    if (db) setupDb(f, name);
    else if (name && (flags & SQLITE_OPEN_MAIN_JOURNAL)) setupJournal(f, name);
    return SQLITE_OK;
}

}  // namespace

const char* vfsName() {
    static sqlite3_vfs vfs = shim::over(base(), "rt-cipher", static_cast<int>(kFileSize), vOpen);
    // Registered once, at the first call, and not as the default: connections that name no VFS do
    // not come through here.
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    (void)registered;
    return vfs.zName;
}

void usePassword(const std::string& path, std::string_view password, bool encipher) {
    // The map is keyed by the full name that xOpen will receive; if it cannot be formed, the path
    // is used as given. Files already open keep the password they copied, and an empty password
    // removes the entry.
    std::vector<char> full(static_cast<std::size_t>(base()->mxPathname) + 1);
    std::string key = path;
    if (base()->xFullPathname(base(), path.c_str(), static_cast<int>(full.size()), full.data()) == SQLITE_OK)
        key = full.data();
    std::lock_guard<std::mutex> g(lock());
    if (password.empty()) passwords().erase(key);
    else passwords()[key] = Password{std::string(password), encipher};
}

int openDatabase(const std::string& path, std::string_view password, sqlite3** db) {
    // Replaces the path's registration, including an encipher flag set before. An enciphered file
    // opens with its password, one in the clear is left so, and a missing file is not created.
    usePassword(path, password, false);
    return sqlite3_open_v2(path.c_str(), db, SQLITE_OPEN_READWRITE, vfsName());
}

std::optional<keys::StretchSalt> stretchSaltOf(const std::string& path) {
    // Reads the file directly, without a connection or a password. A short file, one in the clear
    // and one of another kind all give nullopt.
    std::ifstream in(path, std::ios::binary);
    unsigned char h[kHeader];
    if (!in.read(reinterpret_cast<char*>(h), kHeader) || !oursHeader(h)) return std::nullopt;
    keys::StretchSalt s;
    std::memcpy(s.data(), h + kStretchAt, s.size());
    return s;
}

bool storedHeader(sqlite3* db, const char* schema, unsigned char* out, int n) {
    // The first n bytes as they lie on the disk, salts included, where an ordinary read would show
    // the restored header.
    Stored s{out, n};
    return sqlite3_file_control(db, schema, kOpStored, &s) == SQLITE_OK;
}

State stateOf(sqlite3* db, const char* schema) {
    int s = static_cast<int>(State::Plain);
    // A connection that does not go through this VFS does not know the code, and counts as Plain.
    if (sqlite3_file_control(db, schema, kOpState, &s) != SQLITE_OK) return State::Plain;
    return static_cast<State>(s);
}

}  // namespace rt::store::cipher
