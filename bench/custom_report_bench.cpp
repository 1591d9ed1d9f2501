// A user-made report of 100,000 records in two group levels with totals (region, city, sums
// at both levels and overall, page number and page count), run by the report builder's
// engine over an in-memory data source into page files and then drawn to PDF; beside it the
// built-in engine's run of the same bands over the same records. The run's time ends when its
// pages are finished (the page-count patch included, the deletion of the files not). The engines
// run in turn, seven rounds; prints records per second and pages per second of each from its
// median run, and the median of the rounds' ratios (wall clock and CPU time). Goals: the builder's
// engine at least the built-in rate in records per second, and 1,000 pages per second to PDF. The
// records are made before the benchmarks start. With CUSTOM_REPORT_BENCH_NO_PDF set the pages are
// not drawn to PDF, so that an instruction count of one engine (valgrind --tool=callgrind
// --toggle-collect='*BuilderEngineToPageFilesAndPdf(*', or BuiltIn) holds its runs alone.
#include "bench/bench_support.h"
#include "bench/gui_app.h"
#include "platform/eval/bind_scope.h"
#include "platform/report/print_sink.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_run.h"
#include "platform/text/cp1251.h"
#include "platform/text/fixed_string.h"
#include "reportengine/model/report_model.h"
#include "reportengine/run/print_engine.h"
#include "reportengine/source/report_data_source.h"

#include <benchmark/benchmark.h>
#include <QFontDatabase>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace rt::literals;
using namespace reportengine;
using Clock = std::chrono::steady_clock;

constexpr int kRecords = 100'000;
constexpr int kCities = 100;  // ten regions of ten cities, 1,000 records each
constexpr int kRuns = 7;      // of each engine; the median run counts

struct Sale {
    std::string region, city, goods, amount;
};

const std::vector<Sale>& sales() {
    static const std::vector<Sale> s = [] {
        std::vector<Sale> out;
        out.reserve(kRecords);
        for (int i = 0; i < kRecords; ++i) {
            const int city = i / (kRecords / kCities);
            out.push_back(
                {std::string("Регион "_cp) + std::to_string(city / 10 + 1),
                 std::string("Город "_cp) + std::to_string(city + 1),
                 std::string("Товар номер "_cp) + std::to_string(i + 1),
                 std::to_string(100 + i * 37 % 900) + "." + std::to_string(i % 10) + "5"});
        }
        return out;
    }();
    return s;
}
const std::vector<Sale>& madeBeforeTheRuns = sales();

ReportFrame frame(std::string_view contents, rt::Long x, rt::Long width, rt::Byte align = 1) {
    ReportFrame f;
    f.XPOSITION = x;
    f.WIDTH = width;
    f.HEIGHT = 10;
    f.TOPBORDER = f.BOTTOMBORDER = f.LEFTBORDER = f.RIGHTBORDER = 0;
    f.ALIGNMENTH = align;
    f.CONTENTS = contents;
    return f;
}

ReportBand band(BandType type, rt::Byte level, std::vector<ReportFrame> frames,
                std::string_view expression = {}) {
    ReportBand b;
    b.BANDTYPE = type;
    b.BREAKLEVEL = level;
    b.WIDTH = 350;
    b.HEIGHT = 10;
    b.BANDEXPRESSION = expression;
    b.frames = std::move(frames);
    return b;
}

Report builderReport() {
    Report r = newReport(1);
    r.REPORTTYPE = "TVK:Bench";
    r.REPORTNAME = "Продажи"_cp;
    ReportFrame money = frame("=Amount", 250, 80, 3);
    money.PICTURE = "@n14.2";
    const auto total = [](std::string_view e) {
        ReportFrame f = frame(e, 250, 80, 3);
        f.PICTURE = "@n14.2";
        f.FONT.STYLE = 700;
        return f;
    };
    r.bands = {
        band(BandType::PageHeader, 0,
             {frame("Продажи"_cp, 0, 150), frame("=Page_Counter", 230, 120, 3)}),
        band(BandType::GroupBreak, 1, {}, "Region"),
        band(BandType::GroupHeader, 1, {frame("=Region", 0, 200)}),
        band(BandType::GroupBreak, 2, {}, "City"),
        band(BandType::GroupHeader, 2, {frame("=City", 10, 200)}),
        band(BandType::Detail, 3, {frame("=Goods", 20, 200), money}),
        band(BandType::GroupFooter, 2,
             {frame("='Итого по городу'"_cp, 20, 200), total("=CitySum")}),
        band(BandType::GroupFooter, 1,
             {frame("='Итого по региону'"_cp, 0, 200), total("=RegionSum")}),
        band(BandType::ReportFooter, 0, {frame("Всего"_cp, 0, 200), total("=GrandSum")}),
        band(BandType::PageFooter, 0, {frame("=Page_Counter", 0, 350, 2)}),
    };
    ReportVariable sum;
    sum.TOTALTYPE = TotalType::Sum;
    sum.FIELDTOTOTAL = "Amount";
    sum.EVALUATEON = 3;
    for (auto [name, reset] : {std::pair{"CitySum", 2}, {"RegionSum", 1}, {"GrandSum", 0}}) {
        sum.FIELDNAME = name;
        sum.RESETON = reset;
        insertVariable(r.variables, sum);
    }
    return r;
}

// The records of sales() one after the other, read into a record buffer of fixed-size fields
// (as a file's record buffer is) that is copied whole into its two copies, as a data source
// keeps them; the pages go to a callback instead of a preview.
class BenchSource : public ReportDataSource {
public:
    void bindFields() {
        rt::bindVariable("Region", rt::VarRef(&buffer_.region));
        rt::bindVariable("City", rt::VarRef(&buffer_.city));
        rt::bindVariable("Goods", rt::VarRef(&buffer_.goods));
        rt::bindVariable("Amount", rt::VarRef(&buffer_.amount));
    }
    void printPreview(const rt::PageList& pages, bool) override {
        if (preview) preview(pages);
    }
    long showMessage(long, std::string_view) override { return 1; }
    void openData(std::string_view, std::string_view) override { next_ = 0; }
    rt::Long nextRecord() override {
        if (next_ == sales().size()) return kFetchEnd;
        const Sale& s = sales()[next_++];
        buffer_.region = s.region;
        buffer_.city = s.city;
        buffer_.goods = s.goods;
        buffer_.amount = s.amount;
        return kFetchRecord;
    }
    void closeData() override {}
    void saveRecord() override {
        previous_ = current_;
        current_ = buffer_;
    }
    void restoreCurrent() override { buffer_ = current_; }
    void restorePrevious() override { buffer_ = previous_; }

    std::function<void(const rt::PageList&)> preview;

private:
    struct Record {
        rt::String<20> region, city;
        rt::String<24> goods;
        rt::String<12> amount;
    };
    std::size_t next_ = 0;
    Record buffer_, current_, previous_;
};

// Before either benchmark: the application and the system's font list, which the first run
// would pay for otherwise.
void prepare(const benchmark::State&) {
    bench::ensureGuiApp();
    QFontDatabase::families();
}

// The times of an engine's runs: to its finished page files (wall clock and CPU), to PDF.
struct Times {
    std::vector<double> run, cpu, pdf;
    int pages = 0;
    Clock::time_point t0;
    std::clock_t c0 = 0;

    void start() {
        t0 = Clock::now();
        c0 = std::clock();
    }
    // The run has finished these pages; they are drawn to PDF.
    void finished(const std::vector<std::string>& files, const std::string& pdfPath) {
        run.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        cpu.push_back(double(std::clock() - c0) / CLOCKS_PER_SEC);
        pages = static_cast<int>(files.size());
        if (std::getenv("CUSTOM_REPORT_BENCH_NO_PDF")) return;
        const auto t1 = Clock::now();
        rt::printPagesToPdf(files, pdfPath);
        pdf.push_back(std::chrono::duration<double>(Clock::now() - t1).count());
    }
};

// The median of the runs' times: a run slowed by other work on the machine does not count.
double median(std::vector<double> t) {
    if (t.empty()) return 0;
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// The printed lines of one engine, from its median runs.
void tellRates(const char* engine, const Times& t) {
    const double run = median(t.run), cpu = median(t.cpu), pdf = median(t.pdf);
    const double records = kRecords / run;
    const double toPdf = pdf > 0 ? t.pages / pdf : 0;  // 0: not drawn
    std::printf("%s: %.0f records per second of CPU time\n", engine, kRecords / cpu);
    std::printf("%s: %d pages, %.0f records/s, %.0f pages/s to page files, %.0f pages/s to PDF\n",
                engine, t.pages, records, t.pages / run, toPdf);
}

// One run of the builder's engine; false when it did not complete. Not inlined, so that an
// instruction count can name it (as the built-in engine's run below).
[[gnu::noinline]] bool BuilderEngineToPageFilesAndPdf(const Report& report, Times& times,
                                                      const std::string& pdf) {
    rt::BindScope scope;
    BenchSource src;
    src.MAXPROCESSEDRECORDS = kRecords;
    src.bindFields();
    RunOptions options;
    options.window = false;
    options.units = UnitFactors{};
    options.expressionFailed = [](std::string_view, int) { return true; };
    times.start();
    // after the page-count patch
    src.preview = [&](const rt::PageList& list) { times.finished(list.entries(), pdf); };
    PrintEngine engine(report, src, options);
    if (engine.start())
        while (engine.step()) {
        }
    return engine.finish().RESPONSE == 1;
}

// One run of the same bands as a built-in layout, the groups and sums computed by the caller.
[[gnu::noinline]] void BuiltInEngineToPageFilesAndPdf(Times& times, const std::string& pdf) {
    const Sale* row = nullptr;
    rt::Decimal amount, citySum, regionSum, grandSum;  // the amount read once a record
    rt::ReportLayout lay;
    lay.body = {20, 18, 175, 265};
    rt::ReportFont bold = lay.font;
    bold.bold = true;
    rt::ReportBand& head = lay.setPageHeader(20, 10, 175, 5);
    head.addText(0, 0, "Продажи"_cp);
    head.addPageNumber(115, 0, 60, "n5", rt::Align::Right);
    lay.setPageFooter(20, 287, 175, 5).addPageNumber(0, 0, 175, "n5", rt::Align::Center);
    // the texts as they are, as the builder's frames without a picture show them
    lay.addDetail(1, 5).addField(0, 0, 100, [&] { return row->region; });
    lay.addDetail(2, 5).addField(5, 0, 100, [&] { return row->city; });
    rt::ReportBand& line = lay.addDetail(3, 5);
    line.addField(10, 0, 100, [&] { return row->goods; });
    line.addField(
        125, 0, 40, [&] { return amount; }, "n14.2", rt::Align::Right);
    // the totals in bold, as the builder's report has them
    const auto total = [&](rt::ReportBand& b, const rt::Decimal& sum) {
        const rt::NumberGetter value = [&sum] { return sum; };
        b.addField(125, 0, 40, value, "n14.2", rt::Align::Right).font = bold;
    };
    rt::ReportBand& cityFoot = lay.addDetail(4, 5);
    cityFoot.addText(10, 0, "Итого по городу"_cp);
    total(cityFoot, citySum);
    rt::ReportBand& regionFoot = lay.addDetail(5, 5);
    regionFoot.addText(0, 0, "Итого по региону"_cp);
    total(regionFoot, regionSum);
    rt::ReportBand& end = lay.addDetail(6, 5);
    end.addText(0, 0, "Всего"_cp);
    total(end, grandSum);

    rt::PageList list;
    rt::ReportRun run;
    times.start();
    run.open(lay, list);
    const std::vector<Sale>& all = sales();
    for (std::size_t i = 0; i < all.size(); ++i) {
        row = &all[i];
        const bool newRegion = i == 0 || all[i - 1].region != row->region;
        const bool newCity = newRegion || all[i - 1].city != row->city;
        if (newRegion) run.printBand(1);
        if (newCity) run.printBand(2);
        amount = *rt::Decimal::parse(row->amount);
        citySum = citySum + amount, regionSum = regionSum + amount, grandSum = grandSum + amount;
        run.printBand(3);
        const bool last = i + 1 == all.size();
        if (last || all[i + 1].city != row->city) run.printBand(4), citySum = {};
        if (last || all[i + 1].region != row->region) run.printBand(5), regionSum = {};
    }
    run.printBand(6);
    run.endPage();
    times.finished(list.entries(), pdf);
    run.close();
}

// The two engines in turn, the first of a round changing from round to round, so that a
// stretch of a busier or quieter machine falls on both.
void BothEnginesInTurn(benchmark::State& state) {
    static const bench::TempFolder folder("custom_report_bench_XXXXXX");
    const std::string builderPdf = (folder.path / "builder.pdf").string(),
                      builtInPdf = (folder.path / "builtin.pdf").string();
    const Report report = builderReport();
    Times builder, builtIn;
    bool builderFirst = true;
    for (auto _ : state) {
        if (!builderFirst) BuiltInEngineToPageFilesAndPdf(builtIn, builtInPdf);
        if (!BuilderEngineToPageFilesAndPdf(report, builder, builderPdf))
            state.SkipWithError("the run did not complete");
        if (builderFirst) BuiltInEngineToPageFilesAndPdf(builtIn, builtInPdf);
        builderFirst = !builderFirst;
    }
    tellRates("builder engine", builder);
    tellRates("built-in engine", builtIn);
    // each round's ratio from the two runs of the round, which saw the same machine; by the
    // wall clock and by the CPU time (which a busy machine's other work does not lengthen)
    const auto ratio = [](const std::vector<double>& builtInTimes,
                          const std::vector<double>& builderTimes) {
        std::vector<double> r;
        for (std::size_t i = 0; i < builderTimes.size() && i < builtInTimes.size(); ++i)
            r.push_back(builtInTimes[i] / builderTimes[i]);
        return median(r);
    };
    std::printf(
        "builder engine / built-in engine, records per second: %.2f, of CPU time %.2f (median "
        "of %zu rounds)\n",
        ratio(builtIn.run, builder.run), ratio(builtIn.cpu, builder.cpu), builder.run.size());
    std::filesystem::remove(builderPdf);
    std::filesystem::remove(builtInPdf);
}
BENCHMARK(BothEnginesInTurn)->Setup(prepare)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

}  // namespace
