// Start-up to the login window, each run a fresh process: the program's start (settings,
// file names, constants, the frame, the login procedure; the title window left out, since it
// waits for a click) in a data folder of the default installation with one user, with no
// goods and with a million, each without and with a data-file password, beside a process
// that only shows a bare Qt window. Each child prints the time from before its exec to the
// window shown; the parent prints the medians, the load before and after, and each case's
// distance from the bare window.
//
//     startup_bench [runs] [goods]                 (defaults: 9 runs, 1000000 goods)
//     startup_bench --make FOLDER goods [password] (a folder to profile a start in by hand:
//                                                   cd FOLDER && startup_bench --child program 0)

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/program_procedures.h"
#include "bench/bench_support.h"
#include "core/data/data_hooks.h"
#include "core/data/file_names.h"
#include "core/data/records.h"
#include "core/data/stretch_ahead.h"
#include "core/login/login_state.h"
#include "core/login/password.h"
#include "core/mainwindow/frame_actions_qt.h"
#include "core/mainwindow/main_window.h"
#include "core/mainwindow/program_start.h"
#include "core/params/get_constants.h"
#include "core/start_settings.h"
#include "platform/qtface/qt_event_pump.h"
#include "platform/qtface/qt_face.h"
#include "platform/thread/scheduler.h"
#include "platform/window/face.h"

namespace {

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

long long started = 0;

// Ends the process with the elapsed time when a window with the given title is shown.
class ShownWatch : public QObject {
public:
    explicit ShownWatch(QString title) : title_(std::move(title)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && w->isWindow() && (title_.isEmpty() || w->windowTitle() == title_)) {
                std::printf("%.1f\n", (nowNs() - started) / 1e6);
                std::fflush(stdout);
                std::_Exit(0);
            }
        }
        return false;
    }

private:
    QString title_;
};

int childBare(int argc, char** argv) {
    QApplication application(argc, argv);
    ShownWatch watch{QString()};
    application.installEventFilter(&watch);
    QWidget w;
    w.setWindowTitle("bare");
    w.show();
    return application.exec();
}

int childProgram(int argc, char** argv) {
    core::loadFileNames(core::kIniFile);  // as the program's main
    core::stretchDataKeysAhead();
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    ShownWatch watch{QString::fromUtf8("Проверка имени и пароля")};
    application.installEventFilter(&watch);
    rt::QtFace face;
    rt::setWindowFace(&face);
    rt::QtEventPump pump;
    rt::setEventPump(&pump);
    core::installQtFrameActions(face);
    app::registerProgramProcedures();
    rt::runScheduler([] { core::ProgramStart(core::MainSteps{core::Get_Constants, nullptr, core::Verify_Password, nullptr}); });
    std::fprintf(stderr, "the login window was never shown\n");
    return 1;
}

// A copy of the default installation with one user, `goods` goods and the data-file
// password `password`; the first start of the program then makes the files still missing.
void makeFolder(const std::filesystem::path& to, rt::Long goods, const std::string& password) {
    std::filesystem::copy(QUELT_DEFAULT_DATA, to);
    std::filesystem::current_path(to);
    std::ofstream("quelt.ini", std::ios::trunc) << "[DATABASE]\r\nPASSWORD=" << password
                                                << "\r\n\r\n[Consol]\r\nCurrent=1\r\n";
    core::loadFileNames(core::kIniFile);
    core::Usr = "Bench";
    for (rt::FileBase* f : std::vector<rt::FileBase*>{&core::USR_, &core::STV}) {
        f->open(rt::FileBase::kReadWriteDenyNone, true);
        f->close();
    }
    core::USR_.open();
    core::USR_.clear();
    core::USR_->FAMILY = "Bench";
    core::USR_->PASSWORD = core::protectPassword("bench");
    core::USR_.add();
    core::USR_.close();
    core::STV.open();
    bench::addGoods(core::STV, goods);
    core::STV.close();
}

// One child run in `folder`: its time in ms, or -1.
double run(const char* self, const char* kind, const std::filesystem::path& folder) {
    int out[2];
    if (pipe(out) != 0) return -1;
    const std::string t0 = std::to_string(nowNs());
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        if (const int quiet = ::open("/dev/null", O_WRONLY); quiet >= 0) dup2(quiet, 2);
        std::filesystem::current_path(folder);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        execl(self, self, "--child", kind, t0.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    close(out[1]);
    char buf[64] = {};
    const ssize_t n = read(out[0], buf, sizeof buf - 1);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return n > 0 ? std::atof(buf) : -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::string load() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

struct Case {
    const char* name;
    rt::Long goods;
    std::string password;
    std::filesystem::path folder;
    std::vector<double> times;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == "--child") {
        started = std::atoll(argv[3]);
        return std::string(argv[2]) == "bare" ? childBare(argc, argv) : childProgram(argc, argv);
    }
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    if (argc >= 4 && std::string(argv[1]) == "--make") {
        const std::filesystem::path to = std::filesystem::absolute(argv[2]);
        makeFolder(to, std::atol(argv[3]), argc > 4 ? argv[4] : "");
        run(self.c_str(), "program", to);
        return 0;
    }
    const int runs = argc > 1 ? std::atoi(argv[1]) : 9;
    const rt::Long goods = argc > 2 ? std::atol(argv[2]) : 1000000;
    bench::TempFolder folder{"startup_bench_XXXXXX"};
    std::vector<Case> cases = {{"no goods, no password", 0, "", {}, {}},
                               {"goods, no password", goods, "", {}, {}},
                               {"no goods, a password", 0, "bench-pw", {}, {}},
                               {"goods, a password", goods, "bench-pw", {}, {}}};
    std::printf("filling %ld goods...\n", static_cast<long>(goods));
    std::fflush(stdout);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cases[i].folder = folder.path / ("case" + std::to_string(i));
        makeFolder(cases[i].folder, cases[i].goods, cases[i].password);
    }
    std::filesystem::current_path(folder.path);
    for (Case& c : cases) run(self.c_str(), "program", c.folder);
    const std::string loadBefore = load();
    std::vector<double> bare;
    for (int i = 0; i < runs; ++i) {
        bare.push_back(run(self.c_str(), "bare", folder.path));
        for (Case& c : cases) c.times.push_back(run(self.c_str(), "program", c.folder));
    }
    const double b = median(bare);
    std::printf("median of %d starts (load %s before, %s after)\n", runs, loadBefore.c_str(), load().c_str());
    std::printf("  %-28s %7.1f ms\n", "bare Qt window", b);
    for (const Case& c : cases) {
        const double m = median(c.times);
        std::printf("  %-28s %7.1f ms   %+7.1f ms beside the bare window (goal at most 100)\n",
                    (std::string(c.name) + (c.goods ? " (" + std::to_string(c.goods) + ")" : "")).c_str(), m, m - b);
    }
    std::printf("  goods / no goods: %.2f without a password, %.2f with one (goal 1.0)\n",
                median(cases[1].times) / median(cases[0].times), median(cases[3].times) / median(cases[2].times));
    return 0;
}
