// Every registered procedure started headless: no window shows a UTF-8 text read as cp1251.
// Every registered form (Update:…) opened for insert, its numeric entries typed with the largest
// value their pictures admit: a value the bound field cannot hold is refused where it is typed,
// nothing throws (no program thread ends with an error), the form stays open and no data file
// gains or loses a record.

#include "app/program_procedures.h"
#include "core/framework/procedure_table.h"
#include "core/thread_choices.h"
#include "platform/qtface/test_application.h"
#include "platform/thread/scheduler.h"
#include "platform/window/window.h"
#include "stock/stock_test_util.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace app::testing {
namespace {

using namespace rt::literals;
using stock::testing::StockTest;
using core::HN;
using rt::Decimal;
namespace Request = core::Request;

// The largest positive number the picture reads: as many nines as it admits before the point
// and its places after; empty when it reads none.
std::string largestTyped(const rt::Picture& p) {
    for (int digits = rt::Decimal::maxDigits; digits >= 1; --digits) {
        std::string t(static_cast<std::size_t>(digits), '9');
        if (p.places() > 0) t += "." + std::string(static_cast<std::size_t>(p.places()), '9');
        if (p.parse(t)) return t;
    }
    return {};
}

class FormEntries : public StockTest {
protected:
    // The reports' text layout reads fonts: an application without windows of its own.
    static void SetUpTestSuite() { rt::test::TestApplication::start(); }
    static void TearDownTestSuite() { rt::test::TestApplication::stop(); }
    void SetUp() override {
        StockTest::SetUp();
        for (const core::DataFile& d : core::dataFiles())
            if (d.counter && d.file->open(rt::FileBase::kReadWriteDenyNone, true) == 0) {
                d.file->close();
                files_.push_back(&d);
            }
        app::registerProgramProcedures();
        payType(1, 5, "Ручная оплата"_cp);
        client(100, "Покупатель"_cp);
        core::Goods g{};
        g.ID = 10;
        g.Name = "Лук"_cp;
        g.Ost[1] = Decimal(10);
        g.Ost[9] = Decimal(10);
        add(core::STV, g);
        waybill(50, 1, 1, 100);
        waybill(51, 2, 100, 1);
        waybill(52, 3, 1, 2);
        rt::setErrorReporter([this](int thread, std::string_view what) {
            failures.push_back(std::to_string(thread) + ": " + std::string(what));
        });
        ui->face.onFailure = [](const std::string&) {};  // the forms' own messages are answered by default
    }
    void TearDown() override {
        rt::setErrorReporter({});
        StockTest::TearDown();
    }
    std::map<std::string, long> counts() {
        std::map<std::string, long> n;
        for (const core::DataFile* d : files_) {
            // The identifier counter advances when a new record's form opens.
            if (n.count(*d->name) || d->file == &core::IDAUTO) continue;
            core::FileUse use{*d->file};
            n[*d->name] = static_cast<long>(d->file->records());
        }
        return n;
    }
    std::vector<std::string> failures;
    std::vector<const core::DataFile*> files_;
};

TEST_F(FormEntries, NoNumericEntryOfAnyFormThrowsOrWrites) {
    // The buffers a form needs from its caller; other forms start from cleared ones.
    const std::map<std::string, std::function<void()>> primed = {
        {"Update:OutData", [this] { *HN = stored(HN, 50); }},
        {"Update:InData", [this] { *HN = stored(HN, 51); }},
        {"Update:Move:STV:Data", [this] { *HN = stored(HN, 52); }},
    };
    int forms = 0, entries = 0;
    for (const std::string& name : core::namedProcedures()) {
        if (name.rfind("Update:", 0) != 0) continue;
        SCOPED_TRACE(name);
        std::map<std::string, long> before;
        try {
            before = counts();
        } catch (...) {
            throw;
        }
        const auto prime = primed.count(name) ? primed.at(name) : std::function<void()>([] {});
        const int thread = rt::start([name, prime] {
            core::No_Quelt() = 1;
            prime();
            core::RequestCode() = Request::Insert;
            core::callNamed(name);
        });
        ui->settle();
        rt::Window* w = rt::topWindow(thread);
        if (!w) continue;  // a form that needs more than a cleared buffer to open
        ++forms;
        rt::test::WindowDriver form(*ui, w->id());
        for (const rt::Control* c : w->controls()) {
            if (c->type != rt::ControlType::Entry || c->readOnly || !c->enabled || c->hidden || !c->picture ||
                c->picture->kind() != rt::Picture::Kind::Numeric || !c->binding.bound() || c->binding.isText())
                continue;
            const std::string typed = largestTyped(*c->picture);
            if (typed.empty() || !form.exists() || !w->takesInput()) continue;
            ++entries;
            form.type(c->number, typed);
            ui->settle();
            EXPECT_TRUE(failures.empty()) << "entry " << c->number << " " << typed << ": " << failures.front();
            failures.clear();
            const auto open = rt::openWindows();
            EXPECT_NE(std::find(open.begin(), open.end(), w), open.end()) << "entry " << c->number << " " << typed;
            // A look-up the entry opened (an unknown party) is closed again.
            for (int n = 0; n < 5 && rt::topWindow(thread) && rt::topWindow(thread) != w; ++n) {
                rt::test::WindowDriver(*ui, rt::topWindow(thread)->id()).close();
                ui->settle();
            }
        }
        rt::cancel(thread);
        ui->settle();
        EXPECT_EQ(counts(), before);
    }
    EXPECT_GE(forms, 10);
    EXPECT_GE(entries, 20);
}

// A UTF-8 text shown without its conversion reads as "Р"Р°С‚Р°" in cp1251: a capital Р or С
// followed by a byte no Russian word has after it.
bool looksLikeMojibake(std::string_view t) {
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        const auto a = static_cast<unsigned char>(t[i]), b = static_cast<unsigned char>(t[i + 1]);
        if ((a == 0xD0 || a == 0xD1) && b >= 0x80 && b <= 0xBF) return true;
    }
    return false;
}

// Every text a window shows: its caption, its controls' texts and tooltips, list headings and
// the rows of drop lists and lists.
std::vector<std::string> shownTexts(const rt::Window& w) {
    std::vector<std::string> out{w.caption()};
    for (const rt::Control* c : w.controls()) {
        out.push_back(c->text);
        out.push_back(c->tooltip);
        for (const rt::ListColumn& col : c->format.columns) out.push_back(col.heading);
        if (c->rows)
            for (std::size_t r = 1; r <= std::min<std::size_t>(c->rows->count(), 20); ++r)
                for (std::size_t k = 0; k < std::max<std::size_t>(c->format.columns.size(), 1); ++k)
                    out.push_back(c->rows->cell(r, k).text);
    }
    return out;
}

// Every registered procedure started as the menu starts it: no window it opens shows a text
// that is UTF-8 read as cp1251.
TEST_F(FormEntries, NoWindowShowsUnconvertedText) {
    int windows = 0;
    for (const std::string& name : core::namedProcedures()) {
        SCOPED_TRACE(name);
        const int thread = rt::start([name] {
            core::No_Quelt() = 1;
            core::RequestCode() = name.rfind("Update:", 0) == 0 ? Request::Insert : Request::None;
            core::callNamed(name);
        });
        ui->settle();
        for (rt::Window* w : rt::openWindows()) {
            if (w->thread() != thread) continue;
            ++windows;
            for (const std::string& t : shownTexts(*w))
                EXPECT_FALSE(looksLikeMojibake(t)) << rt::toUtf8(w->caption()) << ": " << rt::toUtf8(t);
        }
        rt::cancel(thread);
        ui->settle();
    }
    EXPECT_GE(windows, 30);
}

}  // namespace
}  // namespace app::testing
