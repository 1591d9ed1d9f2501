// A waybill printed through the print support onto a real queue: a private print daemon in
// the test's own folder (its own configuration, a local socket, a raw queue that keeps each
// job's document in its spool), never the machine's own daemon. Skipped where no daemon can run.

#include "platform/report/page_list.h"
#include "platform/report/pdf_test_util.h"
#include "platform/report/print_sink.h"
#include "platform/report/report_run.h"
#include "platform/report/waybill_test_util.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program; the daemon is spawned with the test's own
// environment.
extern char** environ;

namespace rt {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Polls until done() holds or the bound passes; the bound is generous for a loaded machine.
bool waitFor(const std::function<bool()>& done, std::chrono::seconds bound = std::chrono::seconds(120)) {
    // The condition is tested before the clock, so one that already holds returns at once. A slow
    // done() can run past the bound, since the time is checked only between calls.
    const auto until = Clock::now() + bound;
    while (!done()) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// The stream closes on return, so the text is in the file before the caller changes its mode or
// starts the daemon.
void write(const fs::path& file, const std::string& text) {
    std::ofstream out(file);
    out << text;
}

// A file that cannot be opened reads as an empty string, so the log can be asked for before the
// daemon has made one.
std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The daemon with its folder; stopped and its folder removed on every way out.
class PrintDaemon {
public:
    static constexpr const char* kQueue = "quelt_test";

    // Builds the folder and its three configuration files first and spawns the daemon last,
    // because cupsd reads them as it starts. If the folder or the spawn fails, pid_ is 0 and
    // started() is false.
    PrintDaemon() {
        char tmpl[] = "/tmp/qcups_XXXXXX";  // short: the socket's path has a small limit
        if (!::mkdtemp(tmpl)) return;
        dir_ = tmpl;
        ::chmod(dir_.c_str(), 0755);
        for (const char* sub : {"spool", "tmp", "cache", "state", "ssl"}) fs::create_directory(dir_ / sub);
        ::chmod((dir_ / "spool").c_str(), 0777);
        ::chmod((dir_ / "tmp").c_str(), 01777);
        const std::string d = dir_.string();
        write(dir_ / "cups-files.conf",
              "ServerRoot " + d + "\nRequestRoot " + d + "/spool\nTempDir " + d + "/tmp\nCacheDir " + d +
                  "/cache\nStateDir " + d + "/state\nServerKeychain " + d +
                  "/ssl\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\nErrorLog " + d +
                  "/error_log\nAccessLog " + d + "/access_log\nPageLog " + d +
                  "/page_log\nPrintcap " + d + "/printcap\nFileDevice Yes\nSystemGroup root\n");
        // Job history and files are preserved because the test lists the job and reads its
        // document after it has completed.
        write(dir_ / "cupsd.conf",
              "LogLevel info\nListen " + socket() +
                  "\nBrowsing No\nBrowseLocalProtocols none\nDefaultAuthType None\nWebInterface No\n"
                  "MaxJobs 0\nPreserveJobHistory Yes\nPreserveJobFiles Yes\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
        write(dir_ / "printers.conf",
              std::string("<DefaultPrinter ") + kQueue + ">\nInfo Test queue\nDeviceURI file://" + output() +
                  "\nState Idle\nType 4\nAccepting Yes\nShared No\nJobSheets none none\nOpPolicy default\n"
                  "ErrorPolicy abort-job\n</DefaultPrinter>\n");
        ::chmod((dir_ / "printers.conf").c_str(), 0600);

        const std::string conf = (dir_ / "cupsd.conf").string(), files = (dir_ / "cups-files.conf").string();
        // The option -f keeps cupsd in the foreground, so pid_ is the daemon itself and can be
        // signalled and waited for.
        std::vector<std::string> args = {"cupsd", "-f", "-c", conf, "-s", files};
        std::vector<char*> argv;
        // These pointers lead into the strings of args, so args must not change or go away before
        // the spawn call.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // posix_spawn returns an error number and may leave pid_ unspecified on failure, hence the
        // reset.
        if (::posix_spawn(&pid_, "/usr/sbin/cupsd", nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
    }

    ~PrintDaemon() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            // The daemon gets 30 seconds to end by itself. After that it is killed and waited for
            // without a bound, so no process still uses the folder when it is removed.
            const bool ended = waitFor([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; },
                                       std::chrono::seconds(30));
            if (!ended) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
            }
        }
        if (!dir_.empty()) {
            // With an error code, a folder that cannot be removed does not throw out of the
            // destructor.
            std::error_code ec;
            fs::remove_all(dir_, ec);
        }
    }

    bool started() { return running(); }
    bool running() {
        // waitpid gives 0 while the child lives. Once it is reaped its number may be reused, so
        // pid_ is cleared and the destructor will not signal a stranger.
        if (pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) != 0) pid_ = 0;  // ended and reaped
        return pid_ > 0;
    }
    std::string socket() const { return (dir_ / "cups.sock").string(); }
    // The document of the first job, as the queue received it.
    std::string output() const { return (dir_ / "spool" / "d00001-001").string(); }
    std::string log() const { return readAll(dir_ / "error_log"); }
    // A client command against this daemon only.
    std::string client(const std::string& args) const {
        // Error output is merged in, so a failed lpstat gives text, not an empty answer that could
        // pass for an empty job list.
        return testing_pdf::run("lpstat -h '" + socket() + "' " + args + " 2>&1");
    }

private:
    fs::path dir_;
    pid_t pid_ = 0;
};

// Counts line ends, so a last line without one is left out: "a\nb" gives 1.
int lineCount(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

TEST(PrintQueue, WaybillArrivesAsOneJobWithItsPagesAndCopies) {
    // Both skips come before the daemon object, so a skipped run creates no folder and no process.
    if (::geteuid() != 0) GTEST_SKIP() << "no private print daemon: the test does not run as root";
    if (!fs::exists("/usr/sbin/cupsd") || !testing_pdf::haveTool("lpstat") || !testing_pdf::haveTool("pdftotext"))
        GTEST_SKIP() << "no private print daemon: cupsd, lpstat or pdftotext is not installed";

    PrintDaemon daemon;
    // Shows only that the process was spawned and has not ended yet; the wait below finds out
    // whether it answers.
    ASSERT_TRUE(daemon.started()) << "cupsd did not start";
    // The print support's client library reads the server on its first use.
    ::setenv("CUPS_SERVER", daemon.socket().c_str(), 1);
    // The wait also stops when the daemon dies, so up can be true without a queue. That is why
    // running() is checked before up.
    const bool up = waitFor([&] {
        return !daemon.running() ||
               daemon.client(std::string("-p ") + PrintDaemon::kQueue).find(PrintDaemon::kQueue) != std::string::npos;
    });
    if (!daemon.running()) GTEST_SKIP() << "no private print daemon: cupsd ended at its start\n" << daemon.log();
    ASSERT_TRUE(up) << "the queue did not come up\n" << daemon.log();

    // Two pages of a waybill (42 lines on the first), two collated copies, one job.
    testing_waybill::Waybill w;
    // 60 goods with 42 on the first page leave 18 for the second.
    PageList pages;
    ReportRun run;
    testing_waybill::runWaybill(run, pages, w, 60);
    ASSERT_EQ(pages.size(), 2u);
    setCurrentPrinter(PrintDaemon::kQueue);
    PrinterOptions options;
    options.copies = 2;
    options.collate = true;
    ASSERT_TRUE(QtPrintSink().print(pages.entries(), options, "waybill")) << daemon.log();
    setCurrentPrinter({});

    // Both lists are needed: an empty list of open jobs alone would also hold before the job is
    // known to the queue.
    ASSERT_TRUE(waitFor([&] {
        return daemon.client(std::string("-W not-completed -o ") + PrintDaemon::kQueue).empty() &&
               !daemon.client(std::string("-W completed -o ") + PrintDaemon::kQueue).empty();
    })) << "the job did not complete\n"
        << daemon.client("-W all -o") << daemon.log();
    // lpstat prints a line for each job, so copies sent as separate jobs would give 2 here.
    EXPECT_EQ(lineCount(daemon.client(std::string("-W all -o ") + PrintDaemon::kQueue)), 1)
        << daemon.client("-W all -o");

    ASSERT_TRUE(fs::exists(daemon.output())) << daemon.log();
    const std::string text = testing_pdf::run("pdftotext -enc UTF-8 '" + daemon.output() + "' -");
    std::vector<std::string> page;
    // pdftotext ends each page with a form feed; the text before each one becomes a page, and
    // anything after the last is dropped.
    for (std::size_t at = 0, ff; (ff = text.find('\f', at)) != std::string::npos; at = ff + 1)
        page.push_back(text.substr(at, ff - at));
    // Two pages times two copies: the copies are in the document itself.
    ASSERT_EQ(page.size(), 4u) << text;
    for (int copy = 0; copy < 2; ++copy) {
        // Collated order is 1, 2, 1, 2, so copy 1 starts at index 2. Uncollated pages (1, 1, 2, 2)
        // would fail the checks below.
        const std::string& first = page[2 * copy];
        const std::string& second = page[2 * copy + 1];
        // The line end keeps numbers 10 to 19 from matching as number 1.
        EXPECT_NE(first.find("Товар номер 1\n"), std::string::npos) << copy;
        EXPECT_NE(first.find("Товар номер 42"), std::string::npos) << copy;
        EXPECT_EQ(first.find("(продолжение)"), std::string::npos) << copy;
        EXPECT_NE(second.find("(продолжение)"), std::string::npos) << copy;
        EXPECT_NE(second.find("Товар номер 60"), std::string::npos) << copy;
        EXPECT_NE(second.find("Сумма накладной"), std::string::npos) << copy;
    }
}

}  // namespace
}  // namespace rt
