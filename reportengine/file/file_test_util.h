/*
 * Small builders fill in the fields the sample needs, and sampleReport() joins their results into
 * one report that tests write, read back and compare as a whole. The fixture hands the file
 * routines callbacks that record what was told and give prepared answers, so no box is needed.
 * sqlNumber() looks into the file past the report reader, which lets a test check the stored rows
 * themselves.
 */
#pragma once
// A report with every kind of band, frame and variable, and a temporary folder with recording
// file messages, for the tests of the report file.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/fs/dos_path.h"
#include "platform/store/store_test_util.h"
#include "platform/store/wait_hook.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"
#include "reportengine/file/file_messages.h"
#include "reportengine/file/report_dump.h"
#include "reportengine/model/report_model.h"

namespace reportengine::testing {

using namespace rt::literals;

// The parent is the place of a group break band in the report's band list, counted from 1; the
// bands without one keep 0.
inline ReportBand band(BandType type, rt::Long height, rt::Long parent = 0, rt::Byte level = 0) {
    ReportBand b;
    b.BANDTYPE = type, b.HEIGHT = height, b.PARENTID = parent, b.BREAKLEVEL = level, b.WIDTH = 340;
    return b;
}

inline ReportFrame textFrame(rt::Long x, const char* contents) {
    ReportFrame f;
    f.XPOSITION = x, f.YPOSITION = 2, f.WIDTH = 60, f.HEIGHT = 8, f.CONTENTS = contents;
    return f;
}

// The evaluate and reset numbers are break levels as given to band(); see the list in
// sampleReport().
inline ReportVariable variable(const char* name, TotalType type, const char* expr, rt::Long evaluate,
                               rt::Long reset, const char* picture = "") {
    ReportVariable v;
    v.FIELDNAME = name, v.TOTALTYPE = type, v.FIELDTOTOTAL = expr, v.EVALUATEON = evaluate, v.RESETON = reset;
    v.FIELDPICTURE = picture;
    return v;
}

// Two group levels, totals reset by each, a calculated field, trailing texts, an image.
inline Report sampleReport() {
    Report r = newReport(1);
    r.REPORTTYPE = "TVK:PrintNakl", r.REPORTNAME = "Продажи по клиентам"_cp, r.LANDSCAPEFLAG = 1;
    r.FONT = {"Arial Cyr", 9, 0, 400};
    r.FILTER = "HN:Total > 0 AND CLI:Name <> ''";

    // Frames are changed by index after the list is assigned, so the indexes must follow the order
    // of the list.
    ReportBand pageHeader = band(BandType::PageHeader, 20);
    pageHeader.frames = {textFrame(0, "Лист"_cp.data()), textFrame(300, "=Page_Counter")};
    pageHeader.frames[1].PICTURE = "@n3";
    pageHeader.frames[1].ALIGNMENTH = 3;

    ReportBand reportHeader = band(BandType::ReportHeader, 30);
    // The title sets fields that no other frame here touches, such as the fill colour, the borders
    // and the offsets, so that a write and read that loses one can show in the comparison.
    ReportFrame title = textFrame(10, "=Report_Title");
    title.FONT = {"Times New Roman Cyr", 14, 0xFF, 700};
    title.SPLITENABLE = 1, title.ALIGNMENTH = 2, title.ALIGNMENTV = 2, title.FILLCOLOR = 0xC0C0C0;
    title.TOPBORDER = title.BOTTOMBORDER = 0, title.LINEWIDTH = "2";
    title.OFFSETLEFT = 2, title.OFFSETRIGHT = 2, title.OFFSETTOP = 1, title.OFFSETBOTTOM = 1, title.OFFSETBETWEEN = 3;
    ReportFrame logo = textFrame(280, "logo.bmp");
    logo.IMAGEFRAME = 1, logo.ALIGNMENTH = 4, logo.ALIGNMENTV = 4;
    reportHeader.frames = {title, logo};
    reportHeader.PAGEAFTER = 1;

    // A group break has no height and no frames; it carries the expression and the level, and the
    // group's header and footer refer to it by its place.
    ReportBand byManager = band(BandType::GroupBreak, 0, 0, 1);
    byManager.BANDEXPRESSION = "HN:Visa_Man";
    // Parent 3 is byManager, third in r.bands after the page and report headers. In the same way
    // byClient is fifth, which gives the client bands parent 5. Moving a band in that list means
    // renumbering these.
    ReportBand managerHeader = band(BandType::GroupHeader, 12, 3, 1);
    managerHeader.WITHNEXT = 1;
    managerHeader.frames = {textFrame(0, "=HN:Visa_Man")};
    ReportBand byClient = band(BandType::GroupBreak, 0, 0, 2);
    byClient.BANDEXPRESSION = "CLI:Name";
    ReportBand clientHeader = band(BandType::GroupHeader, 10, 5, 2);
    clientHeader.FONT = {"", 0, 0, 700};
    clientHeader.frames = {textFrame(10, "=CLI:Name")};

    // Level 3, one below the two groups; the variables use the same number as their evaluation
    // level.
    ReportBand detail = band(BandType::Detail, 8, 0, 3);
    detail.BANDEXPRESSION = "HN:Total <> 0";
    detail.TRAILINGTEXT = "'--- ' & HN:Dop_Data";
    detail.frames = {textFrame(10, "=HN:No"), textFrame(80, "=HN:Date_N"), textFrame(160, "=HN:Total")};
    detail.frames[1].PICTURE = "@d6";
    detail.frames[2].PICTURE = "@n12.2", detail.frames[2].ALIGNMENTH = 3;

    ReportBand clientFooter = band(BandType::GroupFooter, 10, 5, 2);
    clientFooter.WITHPRIOR = 1;
    clientFooter.frames = {textFrame(160, "=ClientSum")};
    ReportBand managerFooter = band(BandType::GroupFooter, 10, 3, 1);
    managerFooter.PAGEBEFORE = 0, managerFooter.PAGEAFTER = 1;
    managerFooter.frames = {textFrame(160, "=ManagerSum")};
    ReportBand reportFooter = band(BandType::ReportFooter, 14);
    reportFooter.TRAILINGTEXT = "'Итого записей: '"_cp.data();  // a trailing text under an empty expression
    reportFooter.frames = {textFrame(160, "=GrandSum"), textFrame(240, "=Lines")};
    ReportBand pageFooter = band(BandType::PageFooter, 10);
    pageFooter.frames = {textFrame(250, "='Всего листов: ' & Total_Of_Pages"_cp.data())};

    // The order counts: parent numbers are places in this list, and tests rely on its 11 bands.
    r.bands = {pageHeader,   reportHeader, byManager,     managerHeader, byClient,     clientHeader,
               detail,       clientFooter, managerFooter, reportFooter,  pageFooter};

    // All are evaluated at 3, the detail's level. ClientSum resets at 2, the client group's level,
    // and ManagerSum at 1, the manager group's. GrandSum, Lines and Largest have 0, which is no
    // group's level, and Tax, a calculated value and not a total, has -1.
    r.variables = {
        variable("ClientSum", TotalType::Sum, "HN:Total", 3, 2, "@n12.2"),
        variable("ManagerSum", TotalType::Sum, "HN:Total", 3, 1, "@n14.2"),
        variable("GrandSum", TotalType::Sum, "HN:Total", 3, 0),
        variable("Lines", TotalType::Count, "", 3, 0),
        variable("Largest", TotalType::Maximum, "HN:Total", 3, 0, "@n12.2"),
        variable("Tax", TotalType::Evaluate, "HN:Total * 20 / 120", 3, -1, "@n10.2"),
    };
    return r;
}

// One integer of the report file, by SQL.
inline long long sqlNumber(const std::string& file, const std::string& query) {
    // Gives -1 when the file cannot be opened, the query does not compile or it yields no row, so
    // a test expecting a count fails instead of crashing. Opening read-only also keeps a missing
    // file from being created.
    sqlite3* db = nullptr;
    long long v = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, query.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_int64(st, 0);
        // Finalized before the close, because SQLite refuses to close a connection with a live
        // statement. Both calls accept null, so the failure paths need no branch of their own.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return v;
}

// A fresh folder per test and the messages the file routines told.
class ReportFileTest : public rt::store::testing::StoreTest {
protected:
    // The short wait lets a test that meets a locked file fail after 200 ms. The setting is not
    // held by the fixture, so TearDown() has to put the longer one back for the tests that follow.
    void SetUp() override {
        StoreTest::SetUp();
        rt::store::setBusyTimeout(std::chrono::milliseconds(200));
    }
    void TearDown() override {
        rt::store::setBusyTimeout(std::chrono::milliseconds(5000));
        StoreTest::TearDown();
    }

    // The report file's name in the program's form.
    std::string rpt(const std::string& name) const { return rt::toDosPath(path(name)); }

    // The callbacks hold this, so the result must not be used after the fixture is gone.
    FileMessages messages() {
        return {.standard =
                    [this](long number, std::string_view) {
                        told.push_back(number);
                        // Prepared answers are used from the front, one for each standard message;
                        // once they run out, the answer is Ok. With one answer queued, the second
                        // message already gets Ok.
                        if (answers.empty()) return long(rt::Button::Ok);
                        const long a = answers.front();
                        answers.pop_front();
                        return a;
                    },
                .notice = [this](std::string_view text) { notices.emplace_back(text); },
                .confirm =
                    [this](std::string_view text, std::string_view caption) {
                        // Questions are recorded among the notices too, so notices.size() counts
                        // both, while captions grows only with questions.
                        notices.emplace_back(text);
                        captions.emplace_back(caption);
                        return confirmAnswer;
                    }};
    }

    std::vector<long> told;  // standard message numbers
    std::deque<long> answers;
    std::vector<std::string> notices;   // notices and questions
    std::vector<std::string> captions;  // of the questions
    bool confirmAnswer = true;
};

}  // namespace reportengine::testing
