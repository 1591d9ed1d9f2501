#pragma once
// Reports, data and run outcomes for the engine's tests: bands of one frame, records
// numbered in "N" and grouped by letters in "G" (and "H"), the texts each page shows.

#include <functional>
#include <string>
#include <vector>

#include "platform/report/page_dump.h"
#include "platform/report/page_file.h"
#include "platform/report/text_measure.h"
#include "reportengine/model/report_model.h"
#include "reportengine/run/print_engine.h"
#include "reportengine/run/run_fonts.h"
#include "reportengine/source/scripted_source.h"

namespace reportengine::testing_run {

// At 20 report units a design unit: a character is 3 design units wide, a line 10 high.
inline const rt::FixedTextMeasure& measure() {
    static const rt::FixedTextMeasure m(60, 160, 40);
    return m;
}

inline ReportFrame textFrame(std::string contents, rt::Long x = 0, rt::Long width = 300) {
    ReportFrame f;
    f.XPOSITION = x;
    f.WIDTH = width;
    f.HEIGHT = 10;
    f.TOPBORDER = f.BOTTOMBORDER = f.LEFTBORDER = f.RIGHTBORDER = 0;
    f.ALIGNMENTH = 1;
    f.OFFSETLEFT = -1;  // lines start at the frame's left edge
    f.CONTENTS = contents;
    return f;
}

inline ReportBand band(BandType type, std::string contents, rt::Byte level = 0) {
    ReportBand b;
    b.BANDTYPE = type;
    b.BREAKLEVEL = level;
    b.WIDTH = 420;
    b.HEIGHT = 10;
    if (type == BandType::GroupBreak)
        b.BANDEXPRESSION = contents;
    else if (!contents.empty())
        b.frames.push_back(textFrame(contents));
    return b;
}

inline ReportVariable variable(std::string name, TotalType type, std::string expression,
                               rt::Long evaluateOn, rt::Long resetOn) {
    ReportVariable v;
    v.FIELDNAME = name;
    v.TOTALTYPE = type;
    v.FIELDTOTOTAL = expression;
    v.EVALUATEON = evaluateOn;
    v.RESETON = resetOn;
    return v;
}

// A4 across, `height` design units high, no margins.
inline Report report(std::vector<ReportBand> bands, std::vector<ReportVariable> variables = {},
                     rt::Long height = 100) {
    Report r;
    r.REPORTTYPE = "TVK:Test";
    r.REPORTNAME = "Test";
    r.PAPERHEIGHT = height;
    r.LEFTINDENT = r.RIGHTINDENT = r.TOPINDENT = r.BOTTOMINDENT = 0;
    r.bands = std::move(bands);
    for (ReportVariable& v : variables) insertVariable(r.variables, std::move(v));
    return r;
}

// Records N = 1.. with G the letters of groups ("AAB": two in A, one in B).
inline ScriptedSource lettered(std::string_view groups) {
    std::vector<ScriptedSource::Record> records;
    for (std::size_t i = 0; i < groups.size(); ++i)
        records.push_back({std::to_string(i + 1), std::string(1, groups[i])});
    return ScriptedSource({"N", "G"}, records);
}

using Texts = std::vector<std::vector<std::string>>;

inline Texts pageTexts(const std::vector<std::string>& files) {
    Texts out;
    for (const std::string& file : files) {
        out.emplace_back();
        if (const auto page = rt::readPageFile(file))
            for (const rt::PageItem& item : page->items)
                if (const auto* t = std::get_if<rt::PageText>(&item)) out.back().push_back(t->text);
    }
    return out;
}

// The baseline of the first text on the page that reads so, in report units; -1 when none.
inline double baselineOf(const std::string& file, const std::string& text) {
    if (const auto page = rt::readPageFile(file))
        for (const rt::PageItem& item : page->items)
            if (const auto* t = std::get_if<rt::PageText>(&item); t && t->text == text)
                return t->baseline / kMetricDotsPerReportUnit;
    return -1;
}

// A source that keeps what its preview was shown: the texts and the dumps of the pages.
class KeepingSource : public ScriptedSource {
public:
    using ScriptedSource::ScriptedSource;
    explicit KeepingSource(ScriptedSource s) : ScriptedSource(std::move(s)) {}
    void printPreview(const rt::PageList& pages, bool landscape) override {
        ScriptedSource::printPreview(pages, landscape);
        texts = pageTexts(pages.entries());
        dumps.clear();
        for (const std::string& p : pages.entries()) dumps.push_back(rt::dumpPageFile(p));
        if (keep) keep(pages);
    }
    Texts texts;
    std::vector<std::string> dumps;
    std::function<void(const rt::PageList&)> keep;
};

// The options of a test run: the fixed measure, expression errors let pass (or stop), and
// every message kept.
struct Quiet {
    std::vector<std::string> told;
    std::vector<std::string> failed;
    bool stopOnError = false;
    RunOptions options(bool fixedMeasure = true) {
        RunOptions o;
        o.window = false;
        o.units = UnitFactors{};
        if (fixedMeasure) o.measure = &measure();
        o.expressionFailed = [this](std::string_view e, int code) {
            failed.push_back(std::string(e) + " " + std::to_string(code));
            return stopOnError;
        };
        o.tell = [this](std::string_view text, std::string_view) { told.emplace_back(text); };
        return o;
    }
};

}  // namespace reportengine::testing_run
