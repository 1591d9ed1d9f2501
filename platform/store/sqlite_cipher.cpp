/*
 * Replaces a clear table file by an enciphered one and checks or renews the owner verifiers kept
 * in rt_tables. copyEnciphered() builds a copy beside the original, has renewVerifiers() update
 * it, and renames it into place only when all of that has succeeded. cipherReady() settles whether
 * an opened schema can be used with its key. checkOwner() tests a password and may hand back an
 * outdated blank verifier, which renewBlankVerifier() takes as its input. Functions that return
 * int give 0 for success and otherwise an error code.
 */
#include "platform/store/sqlite_cipher.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/errors/error_codes.h"
#include "platform/errors/error_state.h"
#include "platform/store/cipher_vfs.h"
#include "platform/store/owner_verifier.h"
#include "platform/store/sqlite_files.h"

namespace rt::store::sqlite {

namespace {

// Flushes a file or a directory to disk. An empty path means the current directory, which is what
// parent_path() yields for a bare file name.
int syncFile(const std::string& path) {
    const int fd = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        // errno is kept before close(), which may overwrite it.
        const int e = errno;
        if (fd >= 0) ::close(fd);
        return setDriverError(err::DriverError, std::to_string(e), std::strerror(e)), err::DriverError;
    }
    ::close(fd);
    return 0;
}

// The copy's verifiers of the password written by earlier versions are written anew: they
// cost a stretch per file to check, the new ones one per folder.
int renewVerifiers(const std::string& path, const std::string& password) {
    // The copy is opened through the cipher VFS, so the password for its path must still be
    // registered by the caller.
    Conn c;
    c.path = path;
    int rc = sqlite3_open_v2(plainFileName(path).c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             cipher::vfsName());
    if (rc != SQLITE_OK) return fail(c.db, rc);
    sqlite3_extended_result_codes(c.db, 1);
    // Names are gathered first and updated afterwards, so the table is not changed while the
    // SELECT walks it. Rows whose verifier does not match this password keep their owner value.
    std::vector<std::string> names;
    {
        Statement st;
        if (int code = prepare(c, "SELECT name, owner FROM rt_tables WHERE owner LIKE 'pbkdf2-%'", st.st)) return code;
        while (sqlite3_step(st.st) == SQLITE_ROW) {
            const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(st.st, 0));
            const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st.st, 1));
            if (n && v && checkVerifier(v, password) == Verdict::Good) names.emplace_back(n);
        }
    }
    for (const std::string& n : names) {
        const std::string v = makeVerifier(password);
        // Without a new verifier the old one stays, and it has just been found to match.
        if (v.empty()) continue;
        Statement st;
        if (int code = prepare(c, "UPDATE rt_tables SET owner = ?1 WHERE name = ?2", st.st)) return code;
        sqlite3_bind_text(st.st, 1, v.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st.st, 2, n.c_str(), -1, SQLITE_TRANSIENT);
        if (int code = stepDone(c, st.st)) return code;
    }
    return 0;
}

}  // namespace

int cipherReady(Conn& c, const char* schema) {
    const cipher::State s = cipher::stateOf(c.db, schema);
    // Only the main schema's state is remembered in the connection; for another schema it is just
    // checked.
    if (std::strcmp(schema, "main") == 0) c.cipher = s;
    if (s == cipher::State::WrongKey) return setError(err::AccessDenied), err::AccessDenied;
    if (s == cipher::State::Enciphered) {
        // SQLite takes a pointer to int here and writes the previous value back through it, hence
        // the local variable.
        int reserve = cipher::kReserve;
        sqlite3_file_control(c.db, schema, SQLITE_FCNTL_RESERVE_BYTES, &reserve);
    }
    return 0;
}

// The order of steps keeps t.path whole throughout: the copy is made, renewed and synced under a
// temporary name, and any failure before the rename leaves the original in place.
int copyEnciphered(const TableSpec& t) {
    const std::string tmp = t.path + ".enc$$$";
    Conn src;
    src.path = t.path;
    int rc = sqlite3_open_v2(plainFileName(t.path).c_str(), &src.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             cipher::vfsName());
    if (rc != SQLITE_OK) return fail(src.db, rc);
    sqlite3_extended_result_codes(src.db, 1);
    sqlite3_busy_handler(src.db, busyWait, &src);
    // Enciphered meanwhile by another station: nothing left to do.
    if (cipher::stateOf(src.db, "main") != cipher::State::Clear) return 0;
    // VACUUM builds its output with the reserve requested on the source, so this must come before
    // VACUUM INTO for the copy's pages to have that room.
    int reserve = cipher::kReserve;
    sqlite3_file_control(src.db, "main", SQLITE_FCNTL_RESERVE_BYTES, &reserve);
    std::error_code ec;
    // Clears what an interrupted attempt may have left: VACUUM INTO refuses a target that already
    // has content, and an old journal could be taken for the new file's own.
    std::filesystem::remove(tmp, ec);
    std::filesystem::remove(tmp + "-journal", ec);
    // The password must be known for the temporary path before SQLite opens it. It is withdrawn
    // only after renewVerifiers(), which opens the copy again, and on failure too.
    cipher::usePassword(tmp, t.password, true);
    sqlite3_stmt* st = nullptr;
    int code = exec(src, "PRAGMA temp_store=MEMORY");
    if (!code) code = prepare(src, "VACUUM INTO ?1", st);
    if (!code) {
        const std::string name = plainFileName(tmp);
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        code = stepDone(src, st);
        sqlite3_finalize(st);
    }
    if (!code) code = renewVerifiers(tmp, t.password);
    cipher::usePassword(tmp, {}, false);
    // The contents must reach the disk before the rename, or a power loss could leave the real
    // name pointing at an incomplete file.
    if (!code) code = syncFile(tmp);
    if (!code) {
        std::filesystem::rename(tmp, t.path, ec);
        if (ec) setDriverError(err::DriverError, std::to_string(ec.value()), ec.message()), code = err::DriverError;
    }
    // Syncing the directory makes the rename itself lasting. If this fails an error is returned
    // although the new file is already in place.
    if (!code) code = syncFile(std::filesystem::path(t.path).parent_path().string());
    if (code) {
        std::filesystem::remove(tmp, ec);
        std::filesystem::remove(tmp + "-journal", ec);
    }
    return code;
}

// staleBlank is set only when the password is blank and matches, yet the stored text differs from
// what makeVerifier() gives for a blank password now. Otherwise it is left as it was.
int checkOwner(const std::string& owner, const std::string& password, std::string& staleBlank) {
    switch (checkVerifier(owner, password)) {
        case Verdict::Good:
            if (password.empty() && owner != makeVerifier({})) staleBlank = owner;
            return 0;
        case Verdict::Wrong: return setError(err::AccessDenied), err::AccessDenied;
        case Verdict::Malformed: return setError(err::BadDataFile), err::BadDataFile;
    }
    return 0;
}

// A renewal that fails is dropped: nothing is returned and the saved error state is put back, so
// the caller's own result stands.
void renewBlankVerifier(Conn& c, const std::string& table, const std::string& staleBlank) {
    const ErrorState saved = errorState();
    c.deadline = Clock::now();  // no waiting on another station
    // IMMEDIATE asks for the write lock at the start, so a busy file shows here and not halfway
    // through.
    bool done = sqlite3_exec(c.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (done) {
        sqlite3_stmt* st = nullptr;
        const std::string blank = makeVerifier({});
        // Matching the old owner text as well leaves a row alone if its verifier has changed since
        // it was read; updating no rows still counts as done.
        done = sqlite3_prepare_v2(c.db, "UPDATE main.rt_tables SET owner = ?1 WHERE name = ?2 AND owner = ?3", -1,
                                  &st, nullptr) == SQLITE_OK;
        if (done) {
            sqlite3_bind_text(st, 1, blank.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, table.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, staleBlank.c_str(), -1, SQLITE_TRANSIENT);
            done = sqlite3_step(st) == SQLITE_DONE;
        }
        sqlite3_finalize(st);
        done = done && sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        // A failed COMMIT can leave the transaction open, so it is rolled back here like a failed
        // update.
        if (!done) sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    errorState() = saved;
}

}  // namespace rt::store::sqlite
