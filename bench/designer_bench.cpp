// The report designer under the Qt face (offscreen unless QT_QPA_PLATFORM names another
// platform) over a report of 500 frames in ten bands: the open, from the start of the
// designer's thread to its surface painted for the first time, and a drag of one frame across
// the band, from the mouse's move to the surface painted again. Goals: under 200 ms to open
// and under 16 ms a drag step.
#include "bench/ratio_reporter.h"
#include "designer/model/surface_geometry.h"
#include "designer/window/designer_window.h"
#include "platform/qtface/qt_event_pump.h"
#include "platform/qtface/qt_face.h"
#include "platform/text/cp1251.h"
#include "platform/thread/scheduler.h"
#include "platform/window/face.h"
#include "platform/window/window.h"
#include "reportengine/model/builder_settings.h"
#include "reportengine/model/report_model.h"

#include <QAbstractScrollArea>
#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace rt::literals;
using namespace reportengine;
using Clock = std::chrono::steady_clock;

// Ten bands of 50 give the 500 frames that the report at the end prints as the product of these
// two.
constexpr int kBands = 10, kFramesPerBand = 50;

// Ten Detail-like bands of five rows of ten framed texts, one in three of them wrapped.
Report bigReport() {
    Report r = newReport(1);
    r.REPORTTYPE = "TVK:Bench";
    r.REPORTNAME = "Накладная"_cp;
    for (int b = 0; b < kBands; ++b) {
        ReportBand band;
        // Band 0 is the page header and band 9 the page footer, so bands 1 to 8 are Detail, among
        // them the one whose frame is dragged.
        band.BANDTYPE = b == 0 ? BandType::PageHeader : b == kBands - 1 ? BandType::PageFooter : BandType::Detail;
        band.WIDTH = 350;
        band.HEIGHT = 60;
        for (int i = 0; i < kFramesPerBand; ++i) {
            ReportFrame f;
            // Column and row come from i: frame 49 lands at x 306, y 48 and ends at 338 by 58,
            // inside the 350 by 60 band. Steps of 34 and 12 against a size of 32 by 10 leave a gap
            // of 2, so no frames overlap.
            f.XPOSITION = (i % 10) * 34;
            f.YPOSITION = (i / 10) * 12;
            f.WIDTH = 32;
            f.HEIGHT = 10;
            f.SPLITENABLE = i % 3 == 0;
            f.ALIGNMENTH = rt::Byte(1 + i % 3);
            // Odd frames carry literal text with a number, 207 for frame 7 of band 2; even ones
            // carry the same expression.
            f.CONTENTS = i % 2 ? std::string("Товар номер "_cp) + std::to_string(b * 100 + i)
                               : "=STV:Name";
            band.frames.push_back(f);
        }
        r.bands.push_back(band);
    }
    return r;
}

QApplication& application() {
    // Must come before the QApplication is constructed, since Qt picks its platform then. A value
    // already in the environment wins.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Static because QApplication keeps references to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "designer_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);  // kept to the end, as gui_app.h does
    return *app;
}

// The Qt face and its event pump, the application made first.
struct Qt {
    Qt() {
        rt::setWindowFace(&face);
        rt::setEventPump(&pump);
    }
    // The body runs before the members are destroyed, so both pointers are cleared while face and
    // pump still exist.
    ~Qt() {
        rt::setEventPump(nullptr);
        rt::setWindowFace(nullptr);
    }
    // Members are constructed in declaration order, so this has to stay above face and pump.
    QApplication& app = application();
    rt::QtFace face;
    rt::QtEventPump pump;
};

// Finds the designer by its surface control; null means it is not open yet or has already closed,
// and the benchmark waits on both.
rt::Window* designerWindow() {
    for (rt::Window* w : rt::openWindows())
        if (w->find(designer::kSurfaceControl)) return w;
    return nullptr;
}

// Yields between checks so that the other scheduler threads can make the condition true. There is
// no time limit: done has to come true eventually.
template <class Done>
void turnUntil(Done done) {
    while (!done()) rt::yield();
}

// Null until the window has a widget with a scroll area inside it, which is why the opening wait
// polls it.
QWidget* viewportOf(Qt& qt, const rt::Window& w) {
    QWidget* top = qt.face.widgetOf(w);
    auto* view = top ? top->findChild<QAbstractScrollArea*>() : nullptr;
    return view ? view->viewport() : nullptr;
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Filled by the benchmark and printed by GoalReporter after the runs. Zero in firstOpenMs means
// that no open has been recorded yet.
double firstOpenMs = 0, openMs = 0, dragMs = 0, worstDragMs = 0;
int worstStep = 0;
int shownW = 0, shownH = 0;

void DesignerOpenAndDrag(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quelt_designer_bench";
    std::filesystem::create_directories(folder);
    setBuilderSettingsFile((folder / "report_builder.ini").string());
    Qt qt;
    for (auto _ : state) {
        ReportDocument doc;
        doc.report = bigReport();
        double open = 0, drag = 0, worst = 0;
        int steps = 0, worstAt = 0;
        // The thread captures the iteration's locals by reference and does its work under
        // runScheduler below, so the results are read only after that call.
        rt::start([&] {
            const auto t0 = Clock::now();
            const int designer = rt::start([&] { designer::runDesignerWindow(doc); });
            (void)designer;
            rt::Window* w = nullptr;
            turnUntil([&] {
                w = designerWindow();
                return w && w->find(designer::kSurfaceControl) && w->find(designer::kSurfaceControl)->drawing &&
                       viewportOf(qt, *w);
            });
            QWidget* viewport = viewportOf(qt, *w);
            // repaint() paints before it returns, unlike update(), so the clock stops after the
            // pixels are drawn.
            viewport->repaint();
            open = ms(Clock::now() - t0);
            shownW = viewport->width(), shownH = viewport->height();

            // the second band's first frame, dragged right across its band and back
            const int id = w->id();
            const auto& surface = *w->find(designer::kSurfaceControl);
            const designer::Box box = designer::frameBox(doc.report, {1, 0});
            const int x0 = int(box.x) + 2, y0 = int(box.y) + 2;
            // A copy taken before the press, while surface is a reference to the live control; the
            // wait ends when the two differ.
            const auto unpressed = surface.drawing;
            rt::face::mouse(id, designer::kSurfaceControl, rt::Ev::MouseDown, x0, y0, rt::Key::MouseLeft);
            turnUntil([&] { return surface.drawing != unpressed; });  // selected and painted again
            viewportOf(qt, *w)->repaint();
            for (int i = 1; i <= 60; ++i) {
                const auto before = surface.drawing;
                const auto s0 = Clock::now();
                // Out and back in steps of 4: 120 at step 30, 116 at step 31, 0 at step 60, so
                // every move changes the position.
                const int dx = i <= 30 ? i * 4 : (60 - i) * 4;
                rt::face::mouse(id, designer::kSurfaceControl, rt::Ev::MouseMove, x0 + dx, y0 + (i % 3),
                                rt::Key::MouseLeft);
                turnUntil([&] { return surface.drawing != before; });
                viewportOf(qt, *w)->repaint();
                const double step = ms(Clock::now() - s0);
                drag += step;
                if (step > worst) worst = step, worstAt = i;
                ++steps;
            }
            rt::face::mouse(id, designer::kSurfaceControl, rt::Ev::MouseUp, x0, y0, rt::Key::MouseLeft);
            rt::yield();
            rt::face::report(id, rt::Ev::CloseDown);
            // The next iteration looks the designer up by its control, so this window must be gone
            // first.
            turnUntil([&] { return designerWindow() == nullptr; });
        });
        rt::runScheduler();
        if (firstOpenMs == 0) firstOpenMs = open;
        openMs = open, dragMs = drag / steps, worstDragMs = worst, worstStep = worstAt;
        // Only the open counts as the benchmark's time, given in seconds; the drag is reported
        // separately.
        state.SetIterationTime(open / 1000);
    }
    setBuilderSettingsFile({});
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(DesignerOpenAndDrag)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

class GoalReporter : public bench::TimesReporter {
public:
    // A ratio below 1 meets the goal: an open of 150 ms gives 0.75. The "again" figures and the
    // drag come from the last iteration.
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nopen of %d frames to the first painted surface (%dx%d pixels shown): first %.1f ms, ratio to "
                    "the goal %.2f; again %.1f ms, ratio %.2f (goal under 200 ms)\n",
                    kBands * kFramesPerBand, shownW, shownH, firstOpenMs, firstOpenMs / 200, openMs, openMs / 200);
        std::printf("drag step: %.2f ms on average, worst %.2f ms (step %d of 60), ratio to the goal %.2f (goal under "
                    "16 ms)\n",
                    dragMs, worstDragMs, worstStep, dragMs / 16);
    }
};

}  // namespace

int main(int argc, char** argv) {
    GoalReporter reporter;
    return bench::runBenchmarks(argc, argv, reporter);
}
