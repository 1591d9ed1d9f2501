// Keyed record files beside plain SQLite on the same file: a page of 30 rows forward and
// backward from a random key value (on a unique key, and from a random record on a key with
// many equal values) at 10 000, 100 000 and 1 000 000 goods records, a get by key and an add
// inside a transaction at 10 000 and 1 000 000. Prints each time, the ratio store / plain,
// the store on an enciphered file of the same records beside the store on the plain one, and
// how a page's cost grows from 10 000 records. Plain SQLite reads as the store's connections
// do (their page cache size and memory map); every side is warmed by the same untimed pass
// over the operation before it is measured. Run with --benchmark_repetitions=11
// --benchmark_min_time=0.2 (and --benchmark_enable_random_interleaving=true on a busy
// machine): the medians are printed.
// The files live in a temporary folder of this run.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "bench/bench_support.h"
#include "bench/ratio_reporter.h"
#include "platform/store/file_ref.h"
#include "platform/store/key_codec.h"
#include "platform/store/transaction.h"

namespace {

using namespace rt;

// data() fills only ID, ID_TTV, Name, Pro, Price_R and Ost[9]; the other fields stay as clear()
// leaves them. Add_Plain binds values by column position, so a field moved or inserted in the
// declaration below means changing its indexes too.
struct Goods {
    Long ID;
    String<20> ID_TTV;
    Long No_Qlt;
    String<40> Name;
    String<40> Pro;
    DecimalField<9, 2> Price_R, Price_O, Price_M, Price_U;
    Array1<DecimalField<9, 3>, 9> Ost, Reserv;
    Byte NDS;
    String<40> Country;
};

// The plain side depends on these names as well. Its SQL spells out STV and key_BY_ID, key_BY_TTV
// and key_BY_NAME, while the column list is taken from columns(). A renamed table or key must be
// renamed in those statements, otherwise they no longer prepare.
const RecordDecl<Goods> goodsDecl{
    "STV",
    {field("ID", &Goods::ID), field("ID_TTV", &Goods::ID_TTV), field("No_Qlt", &Goods::No_Qlt),
     field("Name", &Goods::Name), field("Pro", &Goods::Pro), field("Price_R", &Goods::Price_R),
     field("Price_O", &Goods::Price_O), field("Price_M", &Goods::Price_M), field("Price_U", &Goods::Price_U),
     field("Ost", &Goods::Ost), field("Reserv", &Goods::Reserv), field("NDS", &Goods::NDS),
     field("Country", &Goods::Country)},
    {key("BY_ID", {asc(&Goods::ID)}, {.unique = true, .primary = true, .optional = true, .noCase = true}),
     // the goods file's list orders, covering as there
     key("BY_TTV", {asc(&Goods::ID_TTV)}, {.optional = true, .noCase = true, .covering = true}),
     key("BY_NAME", {asc(&Goods::Name)}, {.optional = true, .covering = true})}};

// Scatters consecutive numbers over the name order: 1 gives "Goods 00007919 item" and 2 gives
// "Goods 00015838 item". 1000003 is prime, so the numbers 1 to 1 000 000 all get different names,
// which keeps BY_NAME free of equal values in the filled files. The L suffix matters, because the
// product reaches 7 919 000 000 at a million, past 32 bits.
std::string nameOf(Long i) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "Goods %08ld item", static_cast<long>((i * 7919L) % 1000003L));
    return buf;
}

struct Data {
    std::string path;
    Long count;
};

// Declarations of enciphered files keep the address of this string, so it has to outlive every one
// of them.
std::string password = "пароль";

// This run's folder, removed when it ends.
const std::filesystem::path& folder() {
    static bench::TempFolder f("store_bench_XXXXXX");
    return f.path;
}

// The declaration stores the pointer it is given, not the text, so the caller's string must stay
// in place as long as the declaration is used. StoreFile and data() each arrange that in their own
// way.
FileDecl<Goods> declOf(std::string* path, bool enciphered) {
    if (!enciphered) return {.record = goodsDecl, .path = path};
    return {.record = goodsDecl, .path = path, .owner = true, .password = &password, .enciphered = true};
}

// One file per size (and kind), filled once per run.
Data& data(Long n, bool enciphered = false) {
    // Benchmark functions are entered several times, while the iteration count is settled and
    // again for repetitions; this map makes the later entries reuse the file. A std::map keeps its
    // elements in place when others are inserted, so the references handed out stay valid.
    static std::map<std::pair<Long, bool>, Data> files;
    auto it = files.find({n, enciphered});
    if (it != files.end()) return it->second;
    Data d{(folder() / ((enciphered ? "enc_" : "plain_") + std::to_string(n) + ".tps")).string(), n};
    std::filesystem::remove(d.path);
    static std::string p;
    // decl below points at p, so the path has to be set here before the file is opened.
    p = d.path;
    const FileDecl<Goods> decl = declOf(&p, enciphered);
    FileRef<Goods> f{decl, "STV"};
    f.open(FileBase::kReadWriteDenyNone, true);
    // The outer loop has no step of its own: i advances in the inner loop, which ends after 10 000
    // records or at n. A file of 10 000 therefore takes one transaction and a file of 1 000 000
    // takes a hundred, so no single transaction has to hold the whole fill.
    for (Long i = 1; i <= n;) {
        store::Transaction tx({&f}, {.timeout = std::chrono::milliseconds(5000)});
        for (Long j = 0; j < 10000 && i <= n; ++j, ++i) {
            f.clear();
            f->ID = i;
            // Fifty types, "0" to "49", in equal shares: 200 records each at 10 000 and 20 000
            // each at 1 000 000. This is what gives BY_TTV its long runs of equal values.
            f->ID_TTV = std::to_string(i % 50);
            f->Name = nameOf(i);
            f->Pro = "Maker";
            f->Price_R = i % 1000;
            f->Ost[9] = i % 77;
            f.add();
        }
        tx.commit();
    }
    f.close();
    ::sync();  // the file's pages written out before anything is measured
    return files.emplace(std::pair{n, enciphered}, d).first->second;
}

// An open store file for the length of one benchmark. The member order is a rule: decl takes the
// address of path and f is built from decl, and members are initialised in the order they are
// declared. Since decl points into this very object, it must stay where it was built.
struct StoreFile {
    std::string path;
    FileDecl<Goods> decl;
    FileRef<Goods> f{decl, "STV"};
    StoreFile(const std::string& p, bool enciphered) : path(p), decl(declOf(&path, enciphered)) { f.open(); }
    ~StoreFile() { f.close(); }
};

// A bare SQLite connection to a file that the store has filled. Statements from prepare() belong
// to the caller, who must finalize them before this object goes, because sqlite3_close refuses to
// close a connection that still has statements.
struct PlainFile {
    sqlite3* db = nullptr;
    std::string cols;
    explicit PlainFile(const std::string& p) {
        sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // A negative cache size is counted in KiB, so this is 8 MiB whatever the page size. The
        // memory map on the next line is given in bytes, 2 GiB less 64 KiB.
        sqlite3_exec(db, "PRAGMA cache_size=-8192", nullptr, nullptr, nullptr);  // as the store's
        sqlite3_exec(db, "PRAGMA mmap_size=2147418112", nullptr, nullptr, nullptr);  // as the store's plain files
        // Each name carries its own leading comma, so cols can follow a key column directly in a
        // SELECT list.
        for (const auto& c : goodsDecl.columns()) cols += ", \"" + c.name + "\"";
    }
    ~PlainFile() { sqlite3_close(db); }
    sqlite3_stmt* prepare(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
        return s;
    }
    // Reads every column of the current row, as a program would.
    static void take(sqlite3_stmt* s, benchmark::State&) {
        // A value is fetched by the accessor of its stored type, so SQLite converts nothing, and
        // DoNotOptimize keeps the compiler from dropping the read. NULL falls to the default
        // branch and costs only the type check.
        const int n = sqlite3_column_count(s);
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(s, i)) {
                case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(s, i)); break;
                case SQLITE_TEXT: benchmark::DoNotOptimize(sqlite3_column_text(s, i)); break;
                case SQLITE_BLOB: benchmark::DoNotOptimize(sqlite3_column_blob(s, i)); break;
                default: break;
            }
        }
    }
};

std::string param(int n) {
    std::string s = "?";
    s += std::to_string(n);
    return s;
}

// Encodes a name as the bytes held in key_BY_NAME. SQLite compares blobs byte by byte, so a search
// value has to be encoded exactly as the stored one. Sensitive fits because BY_NAME is the one key
// declared without noCase.
std::string nameKey(const std::string& name) {
    std::string k;
    store::appendText(k, name, CaseRule::Sensitive, false);
    return k;
}

constexpr int kWarmRounds = 2000;  // untimed rounds of each operation before measuring

// Seeks by value: Name is set in the record and setOrderAt() starts the order from it. The local
// lambda hides this function's name, so the calls to page() further down run the lambda.
void page(benchmark::State& st, bool enciphered) {
    Data& d = data(static_cast<Long>(st.range(0)), enciphered);
    StoreFile s(d.path, enciphered);
    const KeyId byName = s.f.key("BY_NAME");
    auto page = [&](std::mt19937& rnd) {
        // The remainder is 0 to count - 1, so adding 1 gives a record number that data() has
        // filled, and the name searched for exists.
        const std::string name = nameOf(static_cast<Long>(rnd() % d.count) + 1);
        s.f.clear();
        s.f->Name = name;
        s.f.setOrderAt(byName);
        for (int i = 0; i < 30 && s.f.next() == 0; ++i) benchmark::DoNotOptimize(s.f->ID);
        // The forward reads have replaced the record's contents, so the name is put back before
        // the order is positioned again for the way back. A page near either end of the file may
        // stop before 30 rows, when next() or previous() returns nonzero.
        s.f->Name = name;
        s.f.setOrderAt(byName);
        for (int i = 0; i < 30 && s.f.previous() == 0; ++i) benchmark::DoNotOptimize(s.f->ID);
    };
    // The plain and enciphered runs use the same two seeds, so every side warms up on one sequence
    // of names and is measured on another, in the same order. Change a seed in all of them or in
    // none.
    std::mt19937 warm(99), rnd(1);
    for (int i = 0; i < kWarmRounds; ++i) page(warm);
    for (auto _ : st) page(rnd);
}
void Page_Store(benchmark::State& st) { page(st, false); }
void Page_Enciphered(benchmark::State& st) { page(st, true); }

void Page_Plain(benchmark::State& st) {
    Data& d = data(static_cast<Long>(st.range(0)));
    PlainFile p(d.path);
    // The rowid after the key in ORDER BY settles the order of rows with equal names, and the
    // backward statement reverses both parts so that it walks the same order the other way.
    sqlite3_stmt* fwd = p.prepare("SELECT rowid, key_BY_NAME" + p.cols +
                                  " FROM STV WHERE key_BY_NAME >= ?1 ORDER BY key_BY_NAME, rowid LIMIT 30");
    sqlite3_stmt* back = p.prepare("SELECT rowid, key_BY_NAME" + p.cols +
                                   " FROM STV WHERE key_BY_NAME < ?1 ORDER BY key_BY_NAME DESC, rowid DESC LIMIT 30");
    auto page = [&](std::mt19937& rnd) {
        const std::string k = nameKey(nameOf(static_cast<Long>(rnd() % d.count) + 1));
        // "the rows with that name and after", then "the rows with that name and before"
        const std::string up = *store::prefixUpperBound(k);
        // The upper bound is the end of the range of keys beginning with k, so "less than up"
        // still includes the rows with the name itself. The backward page thus starts on the
        // chosen name, just as the forward one does.
        for (auto [s, key] : {std::pair{fwd, &k}, std::pair{back, &up}}) {
            // SQLITE_STATIC tells SQLite not to copy the bytes, so k and up must live until the
            // stepping ends. sqlite3_reset keeps the old bindings, which point at dead strings
            // once the lambda returns; each call therefore binds anew before it steps.
            sqlite3_bind_blob(s, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
            while (sqlite3_step(s) == SQLITE_ROW) PlainFile::take(s, st);
            sqlite3_reset(s);
        }
    };
    std::mt19937 warm(99), rnd(1);
    for (int i = 0; i < kWarmRounds; ++i) page(warm);
    for (auto _ : st) page(rnd);
    sqlite3_finalize(fwd);
    sqlite3_finalize(back);
}

// A page on a key with many equal values (50 goods types: 20 000 goods a type at 1M), from
// a random record: 30 rows forward and 30 backward from it in the type's order.
void typePage(benchmark::State& st, bool enciphered) {
    Data& d = data(static_cast<Long>(st.range(0)), enciphered);
    StoreFile s(d.path, enciphered);
    const KeyId byId = s.f.key("BY_ID"), byType = s.f.key("BY_TTV");
    auto page = [&](std::mt19937& rnd) {
        // The record is found by BY_ID first and its position saved, since a type alone would not
        // single it out among thousands of equals. The position is then used under BY_TTV.
        s.f.setOrder(byId);
        s.f->ID = static_cast<Long>(rnd() % d.count) + 1;
        s.f.get(byId);
        const std::string at = s.f.position();
        s.f.setOrder(byType);
        s.f.getAt(at);
        for (int i = 0; i < 30 && s.f.next() == 0; ++i) benchmark::DoNotOptimize(s.f->ID);
        // Returns to the starting record; without this the backward reads would begin 30 rows
        // further on and only retrace the forward page.
        s.f.getAt(at);
        for (int i = 0; i < 30 && s.f.previous() == 0; ++i) benchmark::DoNotOptimize(s.f->ID);
    };
    std::mt19937 warm(97), rnd(3);
    for (int i = 0; i < kWarmRounds; ++i) page(warm);
    for (auto _ : st) page(rnd);
}
void TypePage_Store(benchmark::State& st) { typePage(st, false); }
void TypePage_Enciphered(benchmark::State& st) { typePage(st, true); }

// The same in plain SQLite: the record by its id, then two seeks each way.
void TypePage_Plain(benchmark::State& st) {
    Data& d = data(static_cast<Long>(st.range(0)));
    PlainFile p(d.path);
    sqlite3_stmt* one = p.prepare("SELECT rowid, key_BY_TTV FROM STV WHERE key_BY_ID = ?1");
    const std::string sel = "SELECT rowid, key_BY_TTV" + p.cols + " FROM STV WHERE ";
    // Each direction is split in two: the rest of the same type, told apart by rowid, then the
    // types beyond it. Numbered parameters keep the limit at index 3 in both statements, although
    // the second has no ?2, so one bind call serves both.
    sqlite3_stmt* fwd[2] = {p.prepare(sel + "key_BY_TTV = ?1 AND rowid > ?2 ORDER BY rowid LIMIT ?3"),
                            p.prepare(sel + "key_BY_TTV > ?1 ORDER BY key_BY_TTV, rowid LIMIT ?3")};
    sqlite3_stmt* back[2] = {p.prepare(sel + "key_BY_TTV = ?1 AND rowid < ?2 ORDER BY rowid DESC LIMIT ?3"),
                             p.prepare(sel + "key_BY_TTV < ?1 ORDER BY key_BY_TTV DESC, rowid DESC LIMIT ?3")};
    auto page = [&](std::mt19937& rnd) {
        std::string k;
        store::appendSigned(k, static_cast<Long>(rnd() % d.count) + 1, 4, false);
        sqlite3_bind_blob(one, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
        // The comma expression resets the statement and still returns void, as the lambda's other
        // path does.
        if (sqlite3_step(one) != SQLITE_ROW) return sqlite3_reset(one), void();
        const std::int64_t rowid = sqlite3_column_int64(one, 0);
        // The type is copied out because the pointer from sqlite3_column_blob is no longer valid
        // after the reset below.
        const std::string type(static_cast<const char*>(sqlite3_column_blob(one, 1)),
                               static_cast<std::size_t>(sqlite3_column_bytes(one, 1)));
        sqlite3_reset(one);
        for (sqlite3_stmt** pair : {fwd, back}) {
            int got = 0;
            // The second statement runs only when the first left the page short. If the type has
            // 12 more rows in this direction, got is 12 and the next statement is asked for 18;
            // with 30 or more it is not run at all.
            for (int i = 0; i < 2 && got < 30; ++i) {
                sqlite3_bind_blob(pair[i], 1, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
                if (i == 0) sqlite3_bind_int64(pair[i], 2, rowid);
                sqlite3_bind_int(pair[i], 3, 30 - got);
                while (sqlite3_step(pair[i]) == SQLITE_ROW) ++got, PlainFile::take(pair[i], st);
                sqlite3_reset(pair[i]);
            }
        }
    };
    std::mt19937 warm(97), rnd(3);
    for (int i = 0; i < kWarmRounds; ++i) page(warm);
    for (auto _ : st) page(rnd);
    for (sqlite3_stmt* x : {one, fwd[0], fwd[1], back[0], back[1]}) sqlite3_finalize(x);
}

// BY_ID has ID as its only part, so setting that one field is enough for the lookup, and the
// record needs no clearing between reads.
void get(benchmark::State& st, bool enciphered) {
    Data& d = data(static_cast<Long>(st.range(0)), enciphered);
    StoreFile s(d.path, enciphered);
    const KeyId byId = s.f.key("BY_ID");
    auto get = [&](std::mt19937& rnd) {
        s.f->ID = static_cast<Long>(rnd() % d.count) + 1;
        benchmark::DoNotOptimize(s.f.get(byId));
    };
    std::mt19937 warm(98), rnd(2);
    for (int i = 0; i < kWarmRounds; ++i) get(warm);
    for (auto _ : st) get(rnd);
}
void Get_Store(benchmark::State& st) { get(st, false); }
void Get_Enciphered(benchmark::State& st) { get(st, true); }

void Get_Plain(benchmark::State& st) {
    Data& d = data(static_cast<Long>(st.range(0)));
    PlainFile p(d.path);
    sqlite3_stmt* s = p.prepare("SELECT rowid, key_BY_ID" + p.cols + " FROM STV WHERE key_BY_ID = ?1 ORDER BY rowid LIMIT 1");
    auto get = [&](std::mt19937& rnd) {
        std::string k;
        // Four bytes, ascending, as the other BY_ID searches here encode it; the blob must equal
        // the stored key byte for byte to be found.
        store::appendSigned(k, static_cast<Long>(rnd() % d.count) + 1, 4, false);
        sqlite3_bind_blob(s, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
        while (sqlite3_step(s) == SQLITE_ROW) PlainFile::take(s, st);
        sqlite3_reset(s);
    };
    std::mt19937 warm(98), rnd(2);
    for (int i = 0; i < kWarmRounds; ++i) get(warm);
    for (auto _ : st) get(rnd);
    sqlite3_finalize(s);
}

// Shared by all the add benchmarks, so numbers stay unique when Add_Store and Add_Plain write to
// the same file and when a benchmark is entered again. It starts above the largest filled number,
// 1 000 000, so added records never clash with filled ones and the random reads never pick them by
// ID.
Long nextId = 5'000'000;

void add(benchmark::State& st, bool enciphered) {
    Data& d = data(static_cast<Long>(st.range(0)), enciphered);
    StoreFile s(d.path, enciphered);
    // One transaction per record, all of it timed, so the figure includes beginning and committing
    // as well as the add. Each iteration leaves its record behind and the file grows.
    for (auto _ : st) {
        store::Transaction tx({&s.f}, {.timeout = std::chrono::milliseconds(5000)});
        s.f.clear();
        s.f->ID = ++nextId;
        s.f->Name = nameOf(nextId);
        s.f->Price_R = 10;
        s.f.add();
        tx.commit();
    }
}
void Add_Store(benchmark::State& st) { add(st, false); }
void Add_Enciphered(benchmark::State& st) { add(st, true); }

void Add_Plain(benchmark::State& st) {
    Data& d = data(static_cast<Long>(st.range(0)));
    PlainFile p(d.path);
    std::string names, params;
    int n = 0;
    // Builds matching lists of column names and ?1, ?2 and so on, leaving n at the number of
    // columns. Both end in a comma, ready for the three key columns, which take n + 1 to n + 3.
    for (const auto& c : goodsDecl.columns()) names += "\"" + c.name + "\", ", params += param(++n) + ", ";
    sqlite3_stmt* s = p.prepare("INSERT INTO STV (" + names + "key_BY_ID, key_BY_TTV, key_BY_NAME) VALUES (" + params + "?" +
                                std::to_string(n + 1) + ", ?" + std::to_string(n + 2) + ", ?" + std::to_string(n + 3) + ")");
    for (auto _ : st) {
        sqlite3_exec(p.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        const Long id = ++nextId;
        const std::string name = nameOf(id);
        // Every column starts as 0 and the texts and set values are bound over it. The indexes
        // follow goodsDecl: 1 ID, 2 ID_TTV, 4 Name, 5 Pro, 6 Price_R, and n the last, Country.
        for (int i = 1; i <= n; ++i) sqlite3_bind_int64(s, i, 0);
        sqlite3_bind_int64(s, 1, id);
        sqlite3_bind_text(s, 2, "", 0, SQLITE_STATIC);
        sqlite3_bind_text(s, 4, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
        sqlite3_bind_text(s, 5, "", 0, SQLITE_STATIC);
        // Price_R has two decimals and is bound as a scaled integer: 1000 is 10.00, the price that
        // add() sets.
        sqlite3_bind_int64(s, 6, 1000);
        sqlite3_bind_text(s, n, "", 0, SQLITE_STATIC);
        std::string kid, kname;
        store::appendSigned(kid, id, 4, false);
        store::appendText(kname, name, CaseRule::Sensitive, false);
        sqlite3_bind_blob(s, n + 1, kid.data(), static_cast<int>(kid.size()), SQLITE_STATIC);
        // Plain SQL does not fill the key columns by itself, so all three are bound here. ID_TTV
        // is empty and BY_TTV is declared optional; its key is bound as NULL, not as an encoded
        // empty text.
        sqlite3_bind_null(s, n + 2);
        sqlite3_bind_blob(s, n + 3, kname.data(), static_cast<int>(kname.size()), SQLITE_STATIC);
        sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_exec(p.db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(s);
}

// The reporter finds results by these function names with the size appended, such as
// "Page_Store/10000", so renaming a function or changing a size means changing its lookups. The
// adds are registered last, so in the default order the reads are finished before the shared files
// grow.
BENCHMARK(Page_Store)->Arg(10'000)->Arg(100'000)->Arg(1'000'000);
BENCHMARK(Page_Plain)->Arg(10'000)->Arg(100'000)->Arg(1'000'000);
BENCHMARK(Page_Enciphered)->Arg(10'000)->Arg(100'000)->Arg(1'000'000);
BENCHMARK(TypePage_Store)->Arg(10'000)->Arg(100'000)->Arg(1'000'000);
BENCHMARK(TypePage_Plain)->Arg(10'000)->Arg(100'000)->Arg(1'000'000);
BENCHMARK(TypePage_Enciphered)->Arg(10'000)->Arg(100'000)->Arg(1'000'000);
BENCHMARK(Get_Store)->Arg(10'000)->Arg(1'000'000);
BENCHMARK(Get_Plain)->Arg(10'000)->Arg(1'000'000);
BENCHMARK(Get_Enciphered)->Arg(10'000)->Arg(1'000'000);
BENCHMARK(Add_Store)->Arg(10'000)->Arg(1'000'000);
BENCHMARK(Add_Plain)->Arg(10'000)->Arg(1'000'000);
BENCHMARK(Add_Enciphered)->Arg(10'000)->Arg(1'000'000);

// Prints the usual table, then the page costs beside plain SQLite with their growth, and the
// other operations.
class RatioReporter : public bench::TimesReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        const char* sizes[] = {"10000", "100000", "1000000"};
        std::printf("\n%-24s %8s %10s %10s %12s %11s %10s\n", "page of 30 rows each way", "records", "store us",
                    "plain us", "store/plain", "enciphered", "enc/store");
        for (const char* op : {"Page", "TypePage"})
            for (const char* n : sizes) {
                const double s = time(std::string(op) + "_Store/" + n), p = time(std::string(op) + "_Plain/" + n),
                             e = time(std::string(op) + "_Enciphered/" + n);
                // A missing store time, as when a filter left the benchmark out, drops the row. A
                // missing plain or enciphered time only turns its ratio to 0. Times are in
                // nanoseconds: 45000 against 30000 prints as 45.0, 30.0 and 1.50.
                if (!s) continue;
                std::printf("%-24s %8s %10.1f %10.1f %12.2f %11.1f %10.2f\n",
                            std::string(op) == "Page" ? "unique key" : "many equal values", n, s / 1000, p / 1000,
                            p ? s / p : 0, e / 1000, e ? e / s : 0);
            }
        std::printf("(goal: store/plain at most 1.5 at each size)\n");
        std::printf("\n%-24s %10s %10s %10s %11s\n", "page cost growth", "sizes", "store", "plain", "enciphered");
        for (const char* op : {"Page", "TypePage"})
            for (const char* n : {"100000", "1000000"}) {
                // Both rows are measured against 10 000 records, never against the size before. A
                // page of 40 us at 10 000 and 46 us at 1 000 000 gives 1.15, inside the goal
                // printed below.
                auto growth = [&](const char* side) {
                    const double a = time(std::string(op) + "_" + side + "/10000"),
                                 b = time(std::string(op) + "_" + side + "/" + n);
                    return a && b ? b / a : 0;
                };
                if (!growth("Store")) continue;
                std::printf("%-24s %10s %10.2f %10.2f %11.2f\n", std::string(op) == "Page" ? "unique key" : "many equal values",
                            std::string(n) == "100000" ? "10k->100k" : "10k->1M", growth("Store"), growth("Plain"),
                            growth("Enciphered"));
            }
        std::printf("(goal: at most 1.2 from 10k to 1M on both keys)\n");
        std::printf("\n%-12s %10s %12s %12s %8s %12s %8s\n", "operation", "records", "store ns", "plain ns", "ratio",
                    "enciphered", "enc/store");
        for (const char* op : {"Get", "Add"})
            for (const char* n : sizes) {
                const double s = time(std::string(op) + "_Store/" + n), p = time(std::string(op) + "_Plain/" + n),
                             e = time(std::string(op) + "_Enciphered/" + n);
                // Get and Add are not registered at 100 000, so that size has no time and is
                // passed over here.
                if (!s) continue;
                std::printf("%-12s %10s %12.0f %12.0f %8.2f %12.0f %8.2f\n", op, n, s, p, p ? s / p : 0, e, e ? e / s : 0);
            }
    }
};

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    return bench::runBenchmarks(argc, argv, reporter);
}
