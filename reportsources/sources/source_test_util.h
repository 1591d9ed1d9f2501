#pragma once
// The data sources' test fixture: the stock fixture with report files in "Reports", a face
// that records what a source shows, and an engine that reads the records through the source
// in the run's order (reportengine/source/record_steps.h), logging every call and keeping the
// values of chosen expressions for each record it prints.

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/framework/procedure_codes.h"
#include "core/params/parameter_globals.h"
#include "core/service_globals.h"
#include "platform/eval/expression.h"
#include "platform/text/clip.h"
#include "reportengine/file/report_file.h"
#include "reportengine/source/record_steps.h"
#include "reportsources/frame/source_face.h"
#include "reportsources/frame/source_frame.h"
#include "reportsources/sources/cash_operations_source.h"
#include "reportsources/sources/goods_book_source.h"
#include "reportsources/sources/goods_movements_source.h"
#include "stock/stock_test_util.h"

namespace reportsources::testing {

using namespace rt::literals;
using rt::Decimal;
using rt::Long;

// The calls of the engine through the source, as record_steps_test names them.
class LoggedSource : public reportengine::ReportDataSource {
public:
    explicit LoggedSource(reportengine::ReportDataSource& s) : s_(s) { MAXPROCESSEDRECORDS = s.MAXPROCESSEDRECORDS; }
    void printPreview(const rt::PageList& p, bool l) override { log("printPreview"), s_.printPreview(p, l); }
    long showMessage(long n, std::string_view t) override { return log("showMessage"), s_.showMessage(n, t); }
    void openData(std::string_view o, std::string_view f) override { log("openData"), s_.openData(o, f); }
    rt::Long nextRecord() override {
        const rt::Long rc = s_.nextRecord();
        log("nextRecord=" + std::to_string(rc));
        return rc;
    }
    void closeData() override { log("closeData"), s_.closeData(); }
    void saveRecord() override { log("saveRecord"), s_.saveRecord(); }
    void restoreCurrent() override { log("restoreCurrent"), s_.restoreCurrent(); }
    void restorePrevious() override { log("restorePrevious"), s_.restorePrevious(); }
    std::vector<std::string> calls;

private:
    void log(std::string c) { calls.push_back(std::move(c)); }
    reportengine::ReportDataSource& s_;
};

// The engine's calls through a source over n records (reportengine/source/record_steps.h).
inline std::vector<std::string> protocolCalls(std::size_t n) {
    if (n == 0) return {"openData", "nextRecord=33", "closeData"};
    std::vector<std::string> c = {"openData", "nextRecord=0", "saveRecord"};
    for (std::size_t i = 1; i < n; ++i)
        c.insert(c.end(), {"restoreCurrent", "nextRecord=0", "saveRecord", "restorePrevious"});
    c.insert(c.end(), {"restoreCurrent", "nextRecord=33", "restoreCurrent", "saveRecord", "restorePrevious",
                       "closeData"});
    return c;
}

// The names the source's dictionary offers are the names it bound, none bound twice.
inline void expectOffersWhatItBinds(const SourceFrame& source) {
    const std::vector<std::string> offered = offeredNames(parseDictionary(source.dictionaryText()));
    const std::vector<std::string>& bound = source.boundNames();
    const std::set<std::string> boundOnce(bound.begin(), bound.end());
    EXPECT_EQ(std::set<std::string>(offered.begin(), offered.end()), boundOnce) << source.kind();
    EXPECT_EQ(boundOnce.size(), bound.size()) << source.kind();
}

// The sources with their parameter windows' answers given, and the card sources with the
// test's card window.
class GivenMovements : public GoodsMovementsSource {
public:
    GivenMovements(SourceFace face, MovementChoices c) : GoodsMovementsSource(std::move(face)), given_(c) {}

private:
    bool askChoices() override {
        choices = given_;
        return true;
    }
    MovementChoices given_;
};

// The cash-operations source with its criteria given instead of the window.
class GivenCriteria : public CashOperationsSource {
public:
    GivenCriteria(SourceFace face, KassaCriteria c) : CashOperationsSource(std::move(face)), given_(c) {}

private:
    void askCriteria() override {
        criteria = given_;
        vars_.Type_Doc = "Все"_cp;
    }
    KassaCriteria given_;
};

class GivenChoices : public GoodsBookSource {
public:
    GivenChoices(SourceFace face, PriceListChoices c, bool accept)
        : GoodsBookSource(std::move(face)), given_(c), accept_(accept) {}
    int asked = 0;

private:
    bool askChoices() override {
        ++asked;
        choices = given_;
        return accept_;
    }
    PriceListChoices given_;
    bool accept_;
};

// A card source whose card window is the test's.
template <class Source>
class WithCard : public Source {
public:
    WithCard(SourceFace face, std::function<void()> card) : Source(std::move(face)), card_(std::move(card)) {}

private:
    void openCard() override { card_(); }
    std::function<void()> card_;
};

class SourcesTest : public stock::testing::StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        createFiles({&core::CLI, &core::HN, &core::NData, &core::STP, &core::STV, &core::KAS});
        std::filesystem::create_directories(path("Reports"));
        core::ReportFolder = "Reports";
        core::ReportFileName = "";
        core::ReportDesignMode = 0;
        core::DesignerThread = 0;
        core::FirmName = "ООО \"Вектор\""_cp;
        core::FirmPhone = "4951234567";
    }
    void TearDown() override {
        core::blankParameterGlobals();
        core::ReportFolder = "";
        core::ReportFileName = "";
        core::DesignerThread = 0;
        StockTest::TearDown();
    }

    void goodsItem(Long id, std::string_view name) {
        core::Goods g{};
        g.ID = id;
        g.Name = name;
        add(core::STV, g);
    }
    // The waybills' parties, goods and payment type: a supplier 130, a buyer 250, goods 500
    // and 501, payment type 2.
    void waybillParties() {
        client(130, "Поставщик"_cp);
        client(250, "Покупатель"_cp);
        goodsItem(500, "Гвозди"_cp);
        goodsItem(501, "Шурупы"_cp);
        payType(2, 7, "Безнал"_cp);
    }

    // A report file of the kind with the filter, handed over for the next start.
    void report(std::string_view kind, std::string_view filter, std::string_view name = "r.rpt") {
        reportengine::Report r = reportengine::newReport(1);
        r.REPORTTYPE = kind;
        r.REPORTNAME = "Тест"_cp;
        r.FILTER = filter;
        r.bands.push_back({});
        ASSERT_TRUE(reportengine::writeReportFile("Reports\\" + std::string(name), r, fileMessages(face()), true));
        core::ReportFileName = name;
    }

    // The face of the tests: every box recorded, the engine reading through the source.
    SourceFace face() {
        SourceFace f;
        f.standard = [this](long n, std::string_view t) {
            told.emplace_back(std::to_string(n) + " " + std::string(t));
            return long(rt::Button::Ok);
        };
        f.stop = [this](std::string_view t, std::string_view c) { stops.push_back(std::string(c) + ": " + std::string(t)); };
        f.yesCancel = [this](std::string_view t, std::string_view) {
            stops.emplace_back(t);
            return answerYes;
        };
        f.notice = [this](std::string_view t) { notices.emplace_back(t); };
        f.beep = [this] { ++beeps; };
        f.run = [this](reportengine::ReportDataSource& s, const reportengine::ReportDocument& doc) {
            ++runs;
            filename = doc.FILENAME.clip();
            LoggedSource logged(s);
            reportengine::RecordSteps steps(logged, doc.report.REPORTTYPE.clip());
            long response = 2;
            try {
                if (steps.first(order, doc.report.FILTER.clip())) {
                    for (bool more = true; more;) {
                        more = steps.fetch();
                        steps.settle();
                        printed.push_back(values());
                    }
                }
                response = 1;
            } catch (...) {
                calls = logged.calls;
                throw;
            }
            steps.close();
            calls = logged.calls;
            return response;
        };
        f.design = [this](reportengine::ReportDocument& doc, std::string_view dictionary) {
            designed.push_back(doc.report.REPORTTYPE.clip() + " " + doc.report.REPORTNAME.clip());
            designedDictionary = std::string(dictionary);
            return 1L;
        };
        f.preview = [](reportengine::ReportDataSource&, const rt::PageList&, bool, bool) {};
        return f;
    }

    // The columns of a printed record, "|"-separated.
    std::string values() const {
        std::string row;
        for (const std::string& c : columns) {
            if (!row.empty()) row += "|";
            row += rt::clip(rt::evaluate(c));
        }
        return row;
    }

    std::vector<std::string> columns;  // expressions kept for every printed record
    std::string order;                  // the order the engine asks for
    bool answerYes = false;

    std::vector<std::string> told, stops, notices, designed, calls, printed;
    std::string designedDictionary;  // the dictionary string the designer was given last
    std::string filename;
    int beeps = 0, runs = 0;
};

}  // namespace reportsources::testing
