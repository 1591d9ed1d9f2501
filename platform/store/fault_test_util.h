#pragma once
// Tests of all or nothing under a failing disk: the data files of a folder byte for byte, and
// one posting run with a write or sync failing at each of its positions in turn.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/cipher_vfs.h"
#include "platform/store/fault_vfs.h"

namespace rt::store::testing {

// Every row of every table of an enciphered database, with its schema (its bytes change on a
// rollback: a page written again takes a new nonce).
inline std::string rowsOf(sqlite3* db) {
    std::string out;
    std::vector<std::string> tables;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_master ORDER BY name", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        out += std::string(name ? name : "") + ": " + (sql ? sql : "") + "\n";
        if (sql && std::string_view(sql).starts_with("CREATE TABLE")) tables.emplace_back(name);
    }
    sqlite3_finalize(st);
    for (const std::string& t : tables) {
        st = nullptr;
        sqlite3_prepare_v2(db, ("SELECT * FROM \"" + t + "\" ORDER BY rowid").c_str(), -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* b = static_cast<const char*>(sqlite3_column_blob(st, i));
                out += std::to_string(sqlite3_column_type(st, i)) + ":" +
                       std::string(b ? b : "", static_cast<std::size_t>(sqlite3_column_bytes(st, i))) + "|";
            }
            out += "\n";
        }
        sqlite3_finalize(st);
    }
    return out;
}

// The data files of `dir` (not the lock side files nor stale super-journals), each after
// SQLite has rolled back any transaction a failure left in its journal (opened as the store
// opens it, with `password`): a plain file byte for byte, an enciphered one by every row.
inline std::map<std::string, std::string> folderBytes(const std::filesystem::path& dir, std::string_view password) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string p = e.path().string();
        const auto ends = [&](std::string_view s) { return p.size() > s.size() && p.compare(p.size() - s.size(), s.size(), s) == 0; };
        if (!e.is_regular_file() || ends("-journal") || ends("-locks")) continue;
        // A super-journal a failed commit left names no journal any more: the store sweeps it.
        if (p.find("-mj") != std::string::npos) continue;
        std::string bytes;
        {
            std::ifstream in(p, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        const bool plain = bytes.size() >= 16 && bytes.compare(0, 16, std::string("SQLite format 3", 16)) == 0;
        if (plain && !std::filesystem::exists(p + "-journal")) {
            out[e.path().filename().string()] = std::move(bytes);
            continue;
        }
        sqlite3* db = nullptr;
        std::string rows = "unreadable";
        if (cipher::openDatabase(p, password, &db) == SQLITE_OK) rows = rowsOf(db);
        sqlite3_close(db);
        cipher::usePassword(p, {}, false);
        if (plain) {  // rolled back now: its bytes
            std::ifstream in(p, std::ios::binary);
            rows.assign(std::istreambuf_iterator<char>(in), {});
        }
        out[e.path().filename().string()] = std::move(rows);
    }
    return out;
}

// What a posting answered: done, or the text it refused with.
struct Posted {
    bool done = false;
    std::string text;
};

// One posting over the files of `dir`: `lay` writes the files as they are before it (and
// leaves them closed), `post` runs it (files closed afterwards), `once` checks the files
// hold it exactly once. A clean run counts its writes and syncs; then, for each of them,
// the files are put back as laid, the posting runs with that call failing and every one
// after it (a full disk on odd positions, an I/O error on even ones): it must answer the
// failure (a full disk as "disk is full") and leave every file as it was; once the disk is
// free a retry posts once.
struct FaultedPosting {
    std::function<void()> lay;
    std::function<Posted()> post;
    std::function<void(const std::string& where)> once;
};

// The files of `dir` as they are (every one but the lock side files), and put back so.
inline std::map<std::string, std::string> rawFiles(const std::filesystem::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file() || name.ends_with("-locks")) continue;
        std::ifstream in(e.path(), std::ios::binary);
        out[name].assign(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}
inline void putBack(const std::filesystem::path& dir, const std::map<std::string, std::string>& files) {
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && !name.ends_with("-locks") && !files.count(name)) std::filesystem::remove(e.path());
    }
    for (const auto& [name, bytes] : files) std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << bytes;
}

inline void atEveryWritePosition(const std::filesystem::path& dir, std::string_view password, const FaultedPosting& p) {
    p.lay();
    const auto laid = rawFiles(dir);
    faults::inject({.folder = dir.string(), .at = 0});
    const Posted clean = p.post();
    const int n = faults::calls();
    faults::clear();
    ASSERT_TRUE(clean.done) << clean.text;
    p.once("clean run");
    ASSERT_GT(n, 0);
    for (int at = 1; at <= n; ++at) {
        const bool full = at % 2 == 1;
        const std::string where = "failing at write " + std::to_string(at) + " of " + std::to_string(n) +
                                  (full ? " (full)" : " (I/O error)");
        putBack(dir, laid);
        const auto before = folderBytes(dir, password);
        faults::inject({.folder = dir.string(), .at = at, .code = full ? SQLITE_FULL : SQLITE_IOERR});
        const Posted failed = p.post();
        const int failures = faults::failures();
        faults::clear();
        EXPECT_GT(failures, 0) << where;
        EXPECT_FALSE(failed.done) << where;
        if (full) {
            EXPECT_NE(failed.text.find("disk is full"), std::string::npos) << where << ": " << failed.text;
        }
        EXPECT_TRUE(folderBytes(dir, password) == before) << where;
        const Posted retry = p.post();
        EXPECT_TRUE(retry.done) << where << ": " << retry.text;
        p.once(where);
    }
}

}  // namespace rt::store::testing
