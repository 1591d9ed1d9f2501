/*
 * Checks the settings functions of rt against real files: the tests write exact bytes to a
 * settings file, call the get, put, remove and list functions, and compare both the returned
 * values and the bytes left on disk. The Profile fixture gives a test an empty folder and makes it
 * the working directory, so relative names resolve there. The working directory belongs to the
 * whole process, so these tests can't run side by side in threads of one process. Folder listings
 * after a write also show whether a temporary file was left behind.
 */
#include "platform/profile/profile.h"

#include "platform/profile/profile_file.h"
#include "platform/text/cp1251.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Written in the Windows manner, while the helpers below open plain quelt.ini: calls through this
// name work only if the backslash path leads to the same file in the working directory.
constexpr std::string_view kIni = ".\\quelt.ini";

// The literals of this source are UTF-8, but the settings files and the names passed in use the
// encoding rt::fromUtf8 gives, so Cyrillic text has to pass through here on both sides of a
// comparison.
std::string cp(std::string_view utf8) { return rt::fromUtf8(utf8); }

// A temporary folder that is also the working directory.
class Profile : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        // The process id keeps test processes that run at the same time apart, and the test's name
        // keeps the tests of one process apart. A folder left over under the same name is removed
        // before use, so a test starts empty.
        dir_ = fs::temp_directory_path() /
               ("profile_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    void TearDown() override {
        // Leaves the folder before deleting it, so the process is never left with a working
        // directory that no longer exists.
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    static void write(const std::string& bytes, const char* name = "quelt.ini") {
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // next call sees the complete file. Binary mode keeps CR, LF and CR LF exactly as given.
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string read(const char* name = "quelt.ini") {
        std::ifstream in(name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static std::vector<std::string> folderEntries() {
        std::vector<std::string> names;
        // The iteration order is unspecified, so callers compare the result with an empty list or
        // with a single name.
        for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename());
        return names;
    }
    fs::path old_, dir_;
};

TEST_F(Profile, MissingFileGivesDefaultsAndCreatesNothing) {
    EXPECT_EQ(rt::getProfileString(kIni, "DATABASE", "Stv_file", ".\\Stv.tps"), ".\\Stv.tps");
    EXPECT_EQ(rt::getProfileInt(kIni, "Consol", "Current", 1), 1);
    // Removing something that is not there counts as success, even when the file itself is
    // missing, and it must not create the file as a side effect.
    EXPECT_TRUE(rt::removeProfileKey(kIni, "Consol", "Current"));
    EXPECT_TRUE(rt::removeProfileSection(kIni, "Consol"));
    EXPECT_TRUE(rt::profileSections(kIni).empty());
    EXPECT_TRUE(folderEntries().empty());
}

TEST_F(Profile, SectionsAndKeysMatchWithoutCase) {
    // The text packs the reading rules into one file: a key before any section, blanks around
    // names and values, a commented key, a value holding "=", paired and unpaired quotes, a
    // repeated section, a change from CR LF to LF, and a last line without a line end.
    write(cp("top=before any section\r\n"
             "[DATABASE]\r\n"
             "PASSWORD=\r\n"
             "  Stv_file  =  C:\\DATA\\Stv.tps  \r\n"
             ";Ttv_file=commented\r\n"
             "Eq=a=b=c\r\n"
             "Quoted=\" spaced \"\r\n"
             "Half=\"open\r\n"
             "[Отчеты]\r\n"
             "Ремарка_прайс_листа=remark.txt\r\n"
             "[QUELT]\r\n"
             "01=Главный\r\n"
             "1=Один\r\n"
             "[quelt]\r\n"
             "02=hidden by the first QUELT\r\n"
             "[Операторы]\n"
             "Текущий_оператор=Иванов"));
    struct Row {
        std::string section, key, expected;
    };
    // Blanks around names are ignored in the file and in the call alike. A value starts after the
    // first "=", so Eq gives "a=b=c". A pair of quotes is stripped and protects the blanks inside,
    // while a lone quote stays. Keys are compared as text, so "01" and "1" differ. A key above the
    // first section can't be reached, not even with an empty section name, and a second section of
    // the same name is hidden by the first.
    const Row rows[] = {
        {"database", "password", ""},
        {"DataBase", "STV_FILE", "C:\\DATA\\Stv.tps"},
        {" DATABASE ", " Stv_file ", "C:\\DATA\\Stv.tps"},
        {"DATABASE", "Ttv_file", "<none>"},
        {"DATABASE", "Eq", "a=b=c"},
        {"DATABASE", "Quoted", " spaced "},
        {"DATABASE", "Half", "\"open"},
        {"DATABASE", "top", "<none>"},
        {"", "top", "<none>"},
        {cp("ОТЧЕТЫ"), cp("ремарка_ПРАЙС_листа"), "remark.txt"},
        {cp("отчеты"), cp("Ремарка_прайс_листа"), "remark.txt"},
        {"QUELT", "01", cp("Главный")},
        {"QUELT", "02", "<none>"},
        {"QUELT", "1", cp("Один")},
        {cp("ОПЕРАТОРЫ"), cp("ТЕКУЩИЙ_ОПЕРАТОР"), cp("Иванов")},
        {"Nothing", "PASSWORD", "<none>"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(rt::getProfileString(kIni, r.section, r.key, "<none>"), r.expected)
            << rt::toUtf8(r.section) << " / " << rt::toUtf8(r.key);
}

TEST_F(Profile, NumbersAreLeadingDigitsOrTheDefault) {
    struct Row {
        const char* text;
        long expected;
    };
    // Reading skips leading blanks, takes a sign and digits, and stops at the first other
    // character, so "12abc" gives 12 and "1 2" gives 1. Without a digit, or when the number
    // overflows, the default -99 comes back. The smallest 64-bit value still counts as in range,
    // which needs a 64-bit long.
    const Row rows[] = {
        {"1", 1},       {"  -12  ", -12},  {"+7", 7},
        {"12abc", 12},  {"007", 7},        {"abc", -99},
        {"", -99},      {"-", -99},        {"1 2", 1},
        {"99999999999999999999", -99},     {"-9223372036854775808", LONG_MIN},
    };
    for (const Row& r : rows) {
        // The same file is rewritten for each row, so the read after it must notice the change.
        // "007" and "abc" have the same length: a stale read would give 7 for the second where -99
        // is expected.
        write(std::string("[Consol]\nCurrent=") + r.text + "\n");
        EXPECT_EQ(rt::getProfileInt(kIni, "Consol", "Current", -99), r.expected) << r.text;
    }
    EXPECT_EQ(rt::getProfileInt(kIni, "Consol", "Missing", 5), 5);
}

TEST_F(Profile, WritesChangeOnlyTheirLine) {
    const std::string before = cp("; settings of this workstation\r\n"
                                  "[DATABASE]\r\n"
                                  "PASSWORD = old  \r\n"
                                  "garbage line\r\n"
                                  "\r\n"
                                  "[Отчеты]\r\n"
                                  "; remark\r\n"
                                  "A=1\r\n"
                                  "\r\n"
                                  "[Last]\r\n"
                                  "x=1");
    struct Step {
        std::string section, key, value, after;
    };
    // The steps build on each other: each "after" is the whole file as the next step finds it, so
    // they can't be reordered or dropped one by one. Comments, blank lines and the garbage line
    // must come through byte for byte. The first step also shows that blanks behind the old value
    // go with it, while those around "=" stay.
    const Step steps[] = {
        // Existing key: only the value after "= " changes.
        {"database", "password", "new", cp("; settings of this workstation\r\n"
                                           "[DATABASE]\r\n"
                                           "PASSWORD = new\r\n"
                                           "garbage line\r\n"
                                           "\r\n"
                                           "[Отчеты]\r\n"
                                           "; remark\r\n"
                                           "A=1\r\n"
                                           "\r\n"
                                           "[Last]\r\n"
                                           "x=1")},
        // New key: after the section's last non-blank line.
        {cp("ОТЧЕТЫ"), cp("Ремарка"), "r.txt", cp("; settings of this workstation\r\n"
                                                  "[DATABASE]\r\n"
                                                  "PASSWORD = new\r\n"
                                                  "garbage line\r\n"
                                                  "\r\n"
                                                  "[Отчеты]\r\n"
                                                  "; remark\r\n"
                                                  "A=1\r\n"
                                                  "Ремарка=r.txt\r\n"
                                                  "\r\n"
                                                  "[Last]\r\n"
                                                  "x=1")},
        // New key after a last line without a line end.
        {"Last", "y", "2", cp("; settings of this workstation\r\n"
                              "[DATABASE]\r\n"
                              "PASSWORD = new\r\n"
                              "garbage line\r\n"
                              "\r\n"
                              "[Отчеты]\r\n"
                              "; remark\r\n"
                              "A=1\r\n"
                              "Ремарка=r.txt\r\n"
                              "\r\n"
                              "[Last]\r\n"
                              "x=1\r\n"
                              "y=2\r\n")},
        // New section at the end, in the file's line ends.
        {"Browse:CLI", "Maximize", "No", cp("; settings of this workstation\r\n"
                                           "[DATABASE]\r\n"
                                           "PASSWORD = new\r\n"
                                           "garbage line\r\n"
                                           "\r\n"
                                           "[Отчеты]\r\n"
                                           "; remark\r\n"
                                           "A=1\r\n"
                                           "Ремарка=r.txt\r\n"
                                           "\r\n"
                                           "[Last]\r\n"
                                           "x=1\r\n"
                                           "y=2\r\n"
                                           "[Browse:CLI]\r\n"
                                           "Maximize=No\r\n")},
    };
    write(before);
    for (const Step& s : steps) {
        ASSERT_TRUE(rt::putProfileString(kIni, s.section, s.key, s.value)) << s.key;
        EXPECT_EQ(read(), s.after) << s.key;
        // Reading back with the same spelling shows that the written line is found again by the
        // reader's own rules.
        EXPECT_EQ(rt::getProfileString(kIni, s.section, s.key), s.value) << s.key;
    }
}

TEST_F(Profile, NewFileAndLfFilesUseLf) {
    // With no file to copy line ends from, the first call creates one with LF. The second call
    // finds the section and adds its key below XPosit, in the order of writing.
    ASSERT_TRUE(rt::putProfileInt(kIni, "Main", "XPosit", 120));
    ASSERT_TRUE(rt::putProfileString(kIni, "Main", "Maximize", "Yes"));
    EXPECT_EQ(read(), "[Main]\nXPosit=120\nMaximize=Yes\n");
    EXPECT_EQ(rt::getProfileInt(kIni, "main", "xposit", 0), 120);
}

// A lone CR ends a line as CR LF and LF do; what is written there reads back.
TEST_F(Profile, LoneCrEndsALine) {
    struct Case {
        std::string before;
        std::string after;  // once A's k is written
    };
    // In the first case a header without its "]" still opens section A. In the second only A's k
    // changes, not B's. In the third the unfinished last line first gets a CR, the line end used
    // in that file, before the new key. In the fourth the replaced line keeps its own LF although
    // the lines above end in CR LF and CR.
    const Case cases[] = {
        {"[A\r", "[A\rk=v\r"},
        {"[A]\rk=old\r[B]\rk=b\r", "[A]\rk=v\r[B]\rk=b\r"},
        {"[B]\rx=1\r[A]", "[B]\rx=1\r[A]\rk=v\r"},
        {"[A]\r\nj=1\rk=old\n", "[A]\r\nj=1\rk=v\n"},
    };
    for (const Case& c : cases) {
        write(c.before);
        ASSERT_TRUE(rt::putProfileString(kIni, "A", "k", "v")) << c.before;
        EXPECT_EQ(read(), c.after) << c.before;
        EXPECT_EQ(rt::getProfileString(kIni, "A", "k"), "v") << c.before;
        // The character at index 1 is the letter after "[", so it tells which section the file
        // starts with: the case beginning "[B]\rx=1" expects "B", the others "A".
        EXPECT_EQ(rt::profileSections(kIni).front(), c.before[1] == 'B' ? "B" : "A");
    }
}

TEST_F(Profile, RemovingKeysAndSections) {
    write("[A]\nk=1\n;c\nK=2\n[B]\nk=3\n[a]\nk=4\n");
    // Removing a key takes out each line of that name in the first matching section, here k=1 and
    // K=2, and leaves the comment between them. The later [a] keeps its k=4, because key lookups
    // stop at the first section of a name.
    ASSERT_TRUE(rt::removeProfileKey(kIni, "a", "K"));
    EXPECT_EQ(read(), "[A]\n;c\n[B]\nk=3\n[a]\nk=4\n");
    // Removing a section is wider than removing a key: both [A] and the later [a] go, so the
    // second one can't come to light once the first is gone.
    ASSERT_TRUE(rt::removeProfileSection(kIni, "A"));
    EXPECT_EQ(read(), "[B]\nk=3\n");
    // A key that isn't there is a success without a change to the bytes.
    ASSERT_TRUE(rt::removeProfileKey(kIni, "B", "none"));
    EXPECT_EQ(read(), "[B]\nk=3\n");
}

TEST_F(Profile, ListsSectionsAndKeysOnce) {
    write(cp("[Main]\nWidth=1\nwidth=2\nHeight=3\n[CurrentSel]\nИванов=4\n[MAIN]\nX=5\n"));
    // A name is listed once, in its first spelling and at its first place. The second Main adds
    // neither a section nor its key X, in line with what a lookup can reach.
    EXPECT_EQ(rt::profileSections(kIni), (std::vector<std::string>{"Main", "CurrentSel"}));
    EXPECT_EQ(rt::profileKeys(kIni, "main"), (std::vector<std::string>{"Width", "Height"}));
    EXPECT_EQ(rt::profileKeys(kIni, "currentsel"), (std::vector<std::string>{cp("Иванов")}));
}

TEST_F(Profile, UnsafeNamesAreRefused) {
    struct Row {
        std::string name;
        bool safe;
    };
    // The refused names would not read back as written: "]" ends a header early, "=" ends a key
    // early, a line break splits the line, and a leading ";" makes it a comment, also behind
    // blanks. A name of blanks alone counts as empty. Inner blanks, colons and dots are fine.
    const Row rows[] = {
        {"Browse:CLI", true}, {cp("Иванов И.И."), true}, {"a b", true},
        {"", false},          {"   ", false},           {"a]b", false},
        {"[a", false},        {"a=b", false},          {"a\nb", false},
        {"a\rb", false},      {";a", false},           {"  ;a", false},
    };
    for (const Row& r : rows) EXPECT_EQ(rt::isSafeProfileName(r.name), r.safe) << r.name;

    write("[S]\nk=1\n");
    // One refusal for each of the three parts, key, section and value. A value with a line break
    // would become two lines of the file. The file must stay as it was after all of them.
    EXPECT_FALSE(rt::putProfileString(kIni, "S", "a=b", "x"));
    EXPECT_FALSE(rt::putProfileString(kIni, "S]", "k", "x"));
    EXPECT_FALSE(rt::putProfileString(kIni, "S", "k", "two\nlines"));
    EXPECT_EQ(read(), "[S]\nk=1\n");
}

TEST_F(Profile, WriteReplacesTheFileWhole) {
    write("[S]\nk=1\n");
    ::chmod("quelt.ini", 0640);
    // The old file still exists while its replacement is being written, so the two can't share an
    // inode number. That makes the number a reliable sign of a replacement.
    struct stat before;
    ASSERT_EQ(::stat("quelt.ini", &before), 0);
    ASSERT_TRUE(rt::putProfileString(kIni, "S", "k", "2"));
    struct stat after;
    ASSERT_EQ(::stat("quelt.ini", &after), 0);
    // A new file renamed over the old one, never the old one rewritten in place.
    EXPECT_NE(before.st_ino, after.st_ino);
    // A new file would normally get its mode from the umask, so 0640 shows that the old file's
    // permissions were carried over.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(read(), "[S]\nk=2\n");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"quelt.ini"});
}

TEST_F(Profile, FailedWriteLeavesNoTrace) {
    // A missing folder is not created for the caller: the write fails and the working directory
    // stays empty.
    EXPECT_FALSE(rt::putProfileString(".\\missing\\quelt.ini", "S", "k", "1"));
    EXPECT_TRUE(folderEntries().empty());

    // The rename fails: the temporary file must not stay behind.
    fs::create_directory("quelt.ini");
    EXPECT_FALSE(rt::putProfileString(kIni, "S", "k", "1"));
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"quelt.ini"});
}

TEST_F(Profile, ReadOnlyFolderKeepsTheOldFile) {
    // The superuser passes permission checks, so the write would succeed and the test would prove
    // nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    write("[S]\nk=1\n");
    ::chmod(".", 0555);
    // The result is kept and the folder made writable again before anything is checked, so that
    // TearDown can delete the folder even when an expectation fails.
    const bool written = rt::putProfileString(kIni, "S", "k", "2");
    ::chmod(".", 0755);
    EXPECT_FALSE(written);
    EXPECT_EQ(read(), "[S]\nk=1\n");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"quelt.ini"});
}

TEST_F(Profile, ChangesByOthersAreSeenByTheNextRead) {
    write("[S]\nk=1\n");
    // This first read gives the reader something it could hold on to. The later values grow by a
    // digit each, so each change also shows in the file's size.
    EXPECT_EQ(rt::getProfileString(kIni, "S", "k"), "1");
    // Another program replaces the file.
    write("[S]\nk=22\n", "other.ini");
    fs::rename("other.ini", "quelt.ini");
    EXPECT_EQ(rt::getProfileString(kIni, "S", "k"), "22");
    // ... or rewrites it in place.
    write("[S]\nk=333\n");
    EXPECT_EQ(rt::getProfileString(kIni, "S", "k"), "333");
    // Once the file is gone the caller's default must come back, not the last value read.
    fs::remove("quelt.ini");
    EXPECT_EQ(rt::getProfileString(kIni, "S", "k", "gone"), "gone");
}

TEST_F(Profile, FileNameFoundWithoutCase) {
    // Needs a file system that tells case apart. The write has to go to the name found on disk: a
    // second file called quelt.ini would show up in the folder listing.
    write("[S]\nk=1\n", "QUELT.INI");
    EXPECT_EQ(rt::getProfileString(kIni, "S", "k"), "1");
    ASSERT_TRUE(rt::putProfileString(kIni, "S", "k", "2"));
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"QUELT.INI"});
    EXPECT_EQ(read("QUELT.INI"), "[S]\nk=2\n");
}

}  // namespace

namespace {

// Settings at paths that name no regular file: read as a missing file at once (never a wait),
// and never written over: what the path names stays as it was, and no temporary file stays.
TEST_F(Profile, OnlyARegularFileIsReadOrWritten) {
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* name;
        bool needsRoot;
        void (*make)();
    };
    // Each maker is a lambda without captures, so it converts to a plain function pointer. An
    // ASSERT that fails inside one leaves just that lambda, not the test. Opening a FIFO for
    // reading normally blocks until a writer comes, so a reader that opened it without care would
    // hang the test here.
    const Case cases[] = {
        {"a FIFO", false, [] { ASSERT_EQ(::mkfifo("quelt.ini", 0666), 0); }},
        {"a folder", false, [] { fs::create_directory("quelt.ini"); }},
        {"a character device", true, [] { ASSERT_EQ(::mknod("quelt.ini", S_IFCHR | 0666, makedev(1, 3)), 0); }},
        {"a link to a device", true,
         [] {
             ASSERT_EQ(::mknod("zero", S_IFCHR | 0666, makedev(1, 5)), 0);
             fs::create_symlink("zero", "quelt.ini");
         }},
        {"a link to a FIFO", false,
         [] {
             ASSERT_EQ(::mkfifo("pipe", 0666), 0);
             fs::create_symlink("pipe", "quelt.ini");
         }},
        {"a link to nothing", false, [] { fs::create_symlink("nowhere.ini", "quelt.ini"); }},
        {"a link loop", false,
         [] {
             fs::create_symlink("other.ini", "quelt.ini");
             fs::create_symlink("quelt.ini", "other.ini");
         }},
    };
    for (const Case& c : cases) {
        if (c.needsRoot && !root) continue;
        // Clears what the previous row made, since the rows share the name quelt.ini. Links are
        // removed themselves, not what they point to.
        for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
        // Without this, an answer remembered from the row before could hide how the new object is
        // handled.
        rt::profile::forgetCache();
        c.make();
        // Uses lstat so that a link is recorded as a link, even one that leads nowhere, and sorts
        // because the folder's order is unspecified. Comparing the lists before and after shows
        // both a replaced object and an extra file.
        auto kinds = [] {
            std::vector<std::pair<std::string, mode_t>> k;
            for (const auto& e : fs::directory_iterator(".")) {
                struct stat st;
                ::lstat(e.path().c_str(), &st);
                k.emplace_back(e.path().filename(), st.st_mode & S_IFMT);
            }
            std::sort(k.begin(), k.end());
            return k;
        };
        const auto kindsBefore = kinds();
        EXPECT_EQ(rt::getProfileString(kIni, "S", "k", "default"), "default") << c.name;
        EXPECT_FALSE(rt::putProfileString(kIni, "S", "k", "1")) << c.name;
        EXPECT_EQ(kinds(), kindsBefore) << c.name;
    }
    // Comes after the loop, so a run without root still checks the other rows and is then reported
    // as skipped, unless one of them failed.
    if (!root) GTEST_SKIP() << "devices need root: the other rows ran";
}

// A settings file that is a link to a regular file is written through it.
TEST_F(Profile, ALinkToARegularFileIsWrittenThrough) {
    write("[S]\nk=1\n", "real.ini");
    fs::create_symlink("real.ini", "quelt.ini");
    // The replacement has to land on real.ini: renaming over quelt.ini would turn the link into a
    // regular file and leave the old value in real.ini.
    EXPECT_TRUE(rt::putProfileString(kIni, "S", "k", "2"));
    EXPECT_TRUE(fs::is_symlink("quelt.ini"));
    EXPECT_EQ(rt::getProfileString(kIni, "S", "k", ""), "2");
    EXPECT_EQ(read("real.ini"), "[S]\nk=2\n");
}

}  // namespace
