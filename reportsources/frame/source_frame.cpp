/*
 * Takes a report from the starter's request to its end, either printing it or opening it in the
 * designer. start() copies the request, lets the source prepare, follows one of the two paths and
 * then cleans up. Both paths compose the file name, bind the names and load the report. On the
 * print path the engine gets this object as its data source and calls back to open, read, save and
 * restore records, which come from one RecordWalk. The answer stays 2 unless a path reaches the
 * engine or the designer.
 */
#include "reportsources/frame/source_frame.h"

#include "core/framework/procedure_codes.h"
#include "core/names/messages.h"
#include "core/preview_reports.h"
#include "core/service_globals.h"
#include "core/standard_message.h"
#include "platform/eval/bind_scope.h"
#include "platform/text/cp1251.h"
#include "platform/thread/scheduler.h"
#include "reportengine/model/builder_settings.h"
#include "reportengine/model/builder_texts.h"
#include "reportengine/source/load_for_run.h"
#include "reportsources/engine_entry.h"
#include "reportsources/frame/folders.h"

namespace reportsources {

using namespace rt::literals;

namespace {

std::string join(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (std::string_view p : parts) s += p;
    return s;
}

// Frees the designer's place on every way out of the design path.
struct DesignerSeat {
    // Take the seat only after checking that it is free: its destructor writes 0 and would
    // otherwise release a designer open elsewhere.
    DesignerSeat() { core::DesignerThread = rt::currentThread(); }
    ~DesignerSeat() { core::DesignerThread = 0; }
};

}  // namespace

SourceFrame::SourceFrame(std::string_view kind, SourceFace face) : kind_(kind), face_(std::move(face)) {}

SourceFrame::~SourceFrame() = default;

bool SourceFrame::previewFlag() const { return core::PreviewReports != 0; }

long SourceFrame::start() {
    reportengine::ReportLanguage = "Russian";
    handOver_ = takeOver();
    // Set first, so each early return from a path reports the report as not done.
    response_ = 2;
    binder_ = NameBinder();
    {
        rt::BindScope scope;
        try {
            if (prepare(handOver_.design)) handOver_.design ? designPath() : printPath();
        } catch (const RunAbandoned&) {
            // lookUpFailed ends up here from deep inside a run, and the clean-up below still
            // follows.
            response_ = 2;
        }
        // The walk's views are closed before the files under them are let go, and the source's own
        // clean-up comes last.
        if (walk_) walk_->close();
        files_.reset();
        cleanUp();
    }
    core::ResponseCode() = response_;
    return response_;
}

// Must run before the designer is called, which is given LEVELSTRING.
void SourceFrame::bindAll() {
    dictionary_ = printDictionary(dictionaryItems(dictionaryShape()));
    LEVELSTRING = dictionary_;
    bindNames(binder_);
}

bool SourceFrame::composeName() {
    // A fresh document, so nothing of an earlier start of this source remains.
    doc_ = reportengine::ReportDocument();
    // The search path may be cut to 127 characters, whereas a file name that is too long is
    // refused below.
    doc_.SEARCHPATH = programFolder(handOver_.folder).substr(0, 127);
    const std::optional<std::string> name = composeFileName(handOver_.folder, handOver_.fileName);
    if (!name) {
        // Shows the folder as the starter gave it, not the mapped one.
        face_.stop(join({reportengine::NlsText(reportengine::Nls::NameTooLong), " ", handOver_.folder, "\\",
                         handOver_.fileName}),
                   {});
        return false;
    }
    doc_.FILENAME = *name;
    return true;
}

void SourceFrame::printPath() {
    PRINTPREVIEWFLAG = previewFlag() ? 1 : 0;
    if (!composeName()) return;
    std::vector<rt::FileBase*> open;
    for (const core::RecordFile& f : files()) open.push_back(&f.file());
    // Kept in a member because the files are needed during the whole run; start() lets them go.
    files_.emplace(open);
    if (!afterFilesOpened()) return;
    bindAll();
    // Printing needs an existing report, whereas the design path takes a blank name as a new one.
    if (doc_.FILENAME.blank()) {
        face_.standard(core::Msg::OpenFailed, {});
        return;
    }
    switch (reportengine::loadReportForRun(doc_, kind_, fileMessages(face_), reportengine::MetricUnits)) {
    case reportengine::LoadForRun::NotRead: return;
    case reportengine::LoadForRun::OtherType:
        face_.beep();
        face_.stop(join({doc_.FILENAME.clip(), " Файл содержит отчет вида \""_cp, doc_.report.REPORTTYPE.clip(),
                         "\". Требуемый вид отчета: \""_cp, kind_, "\"!"}),
                   "Другой вид отчета"_cp);
        return;
    case reportengine::LoadForRun::Ready: break;
    }
    const rt::Long count = countedFile().records();
    // A negative count would turn into a huge number as an unsigned one, so it becomes 0.
    MAXPROCESSEDRECORDS = count > 0 ? static_cast<rt::ULong>(count) : 0;
    // The three lists run in parallel: entry i of current_ and previous_ holds images of the
    // buffer of fed_[i]. They must be built before the run, whose saves and restores go by that
    // index.
    fed_ = fedFiles();
    current_.clear();
    previous_.clear();
    for (const core::RecordFile& f : fed_) {
        current_.emplace_back(f.layout());
        previous_.emplace_back(f.layout());
    }
    response_ = face_.run(*this, doc_);
}

void SourceFrame::designPath() {
    // The answer stays 2 when a designer is open already.
    if (core::DesignerThread != 0) return;
    DesignerSeat seat;
    bindAll();
    if (!composeName()) return;
    if (!doc_.FILENAME.blank()) {
        switch (reportengine::loadReportForRun(doc_, kind_, fileMessages(face_), reportengine::MetricUnits)) {
        case reportengine::LoadForRun::NotRead: return;
        case reportengine::LoadForRun::OtherType:
            if (!face_.yesCancel(join({"Файл "_cp, doc_.FILENAME.clip(), " содержит отчет вида \""_cp,
                                       doc_.report.REPORTTYPE.clip(),
                                       "\". Хотите ли Вы изменить вид отчета на \""_cp, kind_, "\"?"}),
                                 "Другой вид отчета"_cp))
                return;
            // Changes the loaded document only; nothing is written to the file here.
            doc_.report.REPORTTYPE = kind_;
            break;
        case reportengine::LoadForRun::Ready: break;
        }
    } else {
        doc_.report = reportengine::newReport(reportengine::MetricUnits);
        doc_.report.REPORTTYPE = kind_;
        doc_.report.REPORTNAME = "Новый отчет"_cp;
    }
    response_ = face_.design(doc_, LEVELSTRING);
}

// Does not return: after the notice it throws, so a caller needs no handling of its own after a
// failed look-up.
void SourceFrame::lookUpFailed(std::string_view fileLabel) {
    face_.notice(core::takeErrorText() + std::string(fileLabel));
    throw RunAbandoned{};
}

void SourceFrame::printPreview(const rt::PageList& pages, bool landscape) {
    // The export needs both a source that supports it and the user's setting.
    face_.preview(*this, pages, landscape, exportsToWord() && core::ExportWord != 0);
}

long SourceFrame::showMessage(long number, std::string_view text) { return face_.standard(number, text); }

void SourceFrame::openData(std::string_view order, std::string_view filter) {
    // Built at the first opening and reused by later ones within the same source, as open() closes
    // and resets the walk itself.
    if (!walk_) buildWalk(walk_);
    // The look-ups are passed in so that sort keys can use their fields. A filter that does not
    // compile is reported by the first nextRecord.
    walk_->open(order, filter, [this] { lookUps(); });
}

rt::Long SourceFrame::nextRecord() {
    // Without a walk the data counts as empty.
    const int rc = walk_ ? walk_->next() : reportengine::kFetchEnd;
    if (rc == reportengine::kFetchRecord) {
        // Called only for records handed to the run, not while they are read for sorting, so
        // totals kept here would count a record once. It comes before the look-ups, which see what
        // it sets.
        onRecord();
        lookUps();
    }
    return rc;
}

void SourceFrame::closeData() {
    if (walk_) walk_->close();
}

void SourceFrame::saveRecord() {
    for (std::size_t i = 0; i < fed_.size(); ++i) {
        // The old current image has to move to previous before the buffer replaces it. After
        // records A and B are saved, current_ holds B and previous_ holds A; the other order would
        // leave B in both.
        previous_[i].take(current_[i].data());
        current_[i].take(fed_[i].buffer());
    }
    saveVariables();
}

void SourceFrame::restoreCurrent() {
    for (std::size_t i = 0; i < fed_.size(); ++i) current_[i].restore(fed_[i].buffer());
    restoreVariables(true);
    // The images cover only the fed files, so a source whose look-up files are not among them can
    // have them read again. This may throw RunAbandoned.
    if (lookUpsOnRestore()) lookUps();
}

void SourceFrame::restorePrevious() {
    for (std::size_t i = 0; i < fed_.size(); ++i) previous_[i].restore(fed_[i].buffer());
    // False asks for the variables saved with the previous record. No look-ups are repeated on
    // this path.
    restoreVariables(false);
}

}  // namespace reportsources
