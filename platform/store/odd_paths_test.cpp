// Data files at paths that name no regular file: each open and each create answers a code,
// never a crash or a wait, and leaves what the path names as it was (no journal beside it).

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>

#include "platform/errors/error_codes.h"
#include "platform/store/store_test_util.h"
#include "platform/thread/scheduler.h"

namespace rt::store::testing {
namespace {

class OddPaths : public StoreTest {
public:
    using StoreTest::path;
};

// Whether the path names the same kind of thing as before: its lstat mode.
mode_t kindOf(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

TEST_F(OddPaths, EveryOpenAnswersACode) {
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* name;
        bool needsRoot;
        std::function<std::string(OddPaths&)> make;  // the path of the data file
    };
    const Case cases[] = {
        {"a FIFO", false,
         [](OddPaths& t) {
             const std::string p = t.path("fifo.tps");
             EXPECT_EQ(::mkfifo(p.c_str(), 0666), 0);
             return p;
         }},
        {"a folder", false,
         [](OddPaths& t) {
             const std::string p = t.path("folder.tps");
             std::filesystem::create_directory(p);
             return p;
         }},
        {"a character device", true,
         [](OddPaths& t) {
             const std::string p = t.path("null.tps");
             EXPECT_EQ(::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
             return p;
         }},
        {"a link to a device", true,
         [](OddPaths& t) {
             const std::string dev = t.path("zero");
             EXPECT_EQ(::mknod(dev.c_str(), S_IFCHR | 0666, makedev(1, 5)), 0);
             const std::string p = t.path("zero.tps");
             std::filesystem::create_symlink(dev, p);
             return p;
         }},
        {"a link to nothing", false,
         [](OddPaths& t) {
             const std::string p = t.path("dangling.tps");
             std::filesystem::create_symlink(t.path("nowhere.tps"), p);
             return p;
         }},
        {"a link loop", false,
         [](OddPaths& t) {
             const std::string a = t.path("a.tps"), b = t.path("b.tps");
             std::filesystem::create_symlink(b, a);
             std::filesystem::create_symlink(a, b);
             return a;
         }},
        {"a path of 4000 characters", false, [](OddPaths& t) { return t.path(std::string(4000, 'x')); }},
    };
    for (const Case& c : cases) {
        if (c.needsRoot && !root) continue;  // mknod needs root
        const std::string p = c.make(*this);
        const mode_t before = kindOf(p);
        for (const bool create : {false, true}) {
            FileDecl<Client> decl{.record = clientDecl, .path = &p};
            FileRef<Client> f(decl, "CLI");
            const int rc = f.open(FileBase::kReadWriteDenyNone, create);
            EXPECT_TRUE(rc == err::NoFile || rc == err::BadDataFile || rc == err::NoPath) << c.name << " " << create << ": " << rc;
            if (rc == 0) f.close();
            EXPECT_EQ(kindOf(p), before) << c.name;
        }
        for (const auto& e : std::filesystem::directory_iterator(dir))
            EXPECT_EQ(e.path().string().find("-journal"), std::string::npos) << c.name << ": " << e.path();
    }
    if (!root) GTEST_SKIP() << "devices need root: the other rows ran";
}


// On a program thread (a fiber with a small stack) the longest chain of links the system
// follows opens, one link more and a loop answer a code: SQLite never resolves a loop.
TEST_F(OddPaths, LinkChainsOpenOnAProgramThread) {
    {
        const std::string real = path("real.tps");
        FileDecl<Client> decl{.record = clientDecl, .path = &real};
        FileRef<Client> f(decl, "CLI");
        ASSERT_EQ(f.open(FileBase::kReadWriteDenyNone, true), 0);
        f.close();
    }
    std::string last = path("real.tps");
    for (int i = 1; i <= 41; ++i) {
        const std::string link = path("link" + std::to_string(i) + ".tps");
        std::filesystem::create_symlink(last, link);
        last = link;
    }
    const std::string a = path("a.tps"), b = path("b.tps");
    std::filesystem::create_symlink(b, a);
    std::filesystem::create_symlink(a, b);
    std::vector<int> codes;
    rt::start([&] {
        for (const std::string& p : {path("link40.tps"), path("link41.tps"), a}) {
            FileDecl<Client> decl{.record = clientDecl, .path = &p};
            FileRef<Client> f(decl, "CLI");
            codes.push_back(f.open());
            f.close();
        }
    });
    rt::runScheduler();
    EXPECT_EQ(codes, (std::vector<int>{0, err::BadDataFile, err::BadDataFile}));
}

}  // namespace
}  // namespace rt::store::testing
