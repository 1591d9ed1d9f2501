#pragma once
// The frame of every data source: a source states its kind, files, records (the views of a
// RecordWalk), dictionary, bound names, look-ups and preparation; the frame runs the rest.
//
//   start():  the hand-over copied (the design flag cleared), the builder's language set to
//             Russian, a bind scope opened; the source's preparation; then the design path or
//             the print path; every way out closes the files by their use counters, removes
//             what the source made, closes the scope and leaves ResponseCode (1 when the run
//             completed or the designer saved, else 2).
//   print:    the files opened and the names bound, the report read whole and of the source's
//             kind (or a message, and nothing printed), the record count for the progress,
//             the engine's run.
//   design:   one designer in the program (a second request does nothing); names bound,
//             files closed; an existing report read, one of another kind designed as this
//             kind only when the user says Yes; a new report named "Новый отчет".
//
// The engine's operations: openData opens the walk with the report's order and filter;
// nextRecord reads the next record, counts it (onRecord) and runs the look-ups; saveRecord,
// restoreCurrent and restorePrevious move whole-record copies of every fed file (memos
// included) and the source's variables (VariableCopies); restoreCurrent redoes the look-ups
// where the source asks for it. A look-up that cannot read its record (lookUpFailed) shows the
// runtime's error text and the file's name and abandons the run: nothing is printed.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/file_use.h"
#include "core/framework/record_file.h"
#include "reportengine/file/report_document.h"
#include "reportengine/source/report_data_source.h"
#include "reportsources/frame/hand_over.h"
#include "reportsources/frame/record_walk.h"
#include "reportsources/frame/source_face.h"
#include "reportsources/names/dictionary_shape.h"
#include "reportsources/names/name_binder.h"

namespace reportsources {

class SourceFrame : public reportengine::ReportDataSource {
public:
    ~SourceFrame() override;

    // The whole procedure; its response (also left in ResponseCode).
    long start();

    const std::string& kind() const { return kind_; }
    const std::string& dictionaryText() const { return dictionary_; }
    // The names bound by the last start (for tests against the dictionary).
    const std::vector<std::string>& boundNames() const { return binder_.names(); }
    const reportengine::ReportDocument& document() const { return doc_; }

    void printPreview(const rt::PageList& pages, bool landscape) override;
    long showMessage(long number, std::string_view text) override;
    void openData(std::string_view order, std::string_view filter) override;
    rt::Long nextRecord() override;
    void closeData() override;
    void saveRecord() override;
    void restoreCurrent() override;
    void restorePrevious() override;

protected:
    SourceFrame(std::string_view kind, SourceFace face);

    // --- what a source states ---
    // Its data files in the order they are opened and closed.
    virtual std::vector<core::RecordFile> files() = 0;
    // The files whose records are copied per record, in their order.
    virtual std::vector<core::RecordFile> fedFiles() = 0;
    // The file whose record count scales the progress.
    virtual rt::FileBase& countedFile() = 0;
    virtual DictionaryShape dictionaryShape() = 0;
    // Binds every name of the dictionary (the files through their tables).
    virtual void bindNames(NameBinder& binder) = 0;
    // The views of its records; called once, before the first openData.
    virtual void buildWalk(std::unique_ptr<RecordWalk>& walk) = 0;
    // Before the print or design path; false ends the procedure (response 2).
    virtual bool prepare(bool /*design*/) { return true; }
    // After each record read: its counters, then its look-ups.
    virtual void onRecord() {}
    virtual void lookUps() {}
    // Whether restoreCurrent redoes the look-ups.
    virtual bool lookUpsOnRestore() const { return false; }
    // The copies of the source's variables: the current into the previous and the live values
    // into the current; the current or the previous back into the live values.
    virtual void saveVariables() {}
    virtual void restoreVariables(bool current) { (void)current; }
    // Whether pages go to the preview: PreviewReports unless the source always previews.
    virtual bool previewFlag() const;
    // After the files are open, before the names are bound and the report is read (the
    // temporary files are built here); false ends the report.
    virtual bool afterFilesOpened() { return true; }
    // Whether the preview hands the pages to the word processor first (when ExportWord is on).
    virtual bool exportsToWord() const { return true; }
    // What the source removes on every way out (its temporary files).
    virtual void cleanUp() {}
    // The hand-over this start works with: the starter's, taken now (a nested start takes
    // the one of the start it serves).
    virtual HandOver takeOver() { return takeHandOver(); }

    // --- for the sources ---
    // A look-up failed: the message, then the run is abandoned.
    [[noreturn]] void lookUpFailed(std::string_view fileLabel);
    const SourceFace& face() const { return face_; }
    const HandOver& handOver() const { return handOver_; }

private:
    void printPath();
    void designPath();
    bool composeName();
    void bindAll();

    std::string kind_;
    SourceFace face_;
    HandOver handOver_;
    std::string dictionary_;
    NameBinder binder_;
    std::unique_ptr<RecordWalk> walk_;
    std::optional<core::FileUse> files_;
    std::vector<core::RecordFile> fed_;
    std::vector<core::RecordImage> current_, previous_;
    reportengine::ReportDocument doc_;
    long response_ = 2;
};

// The copies of a source's variables, current and previous, kept for the frame.
template <class Vars>
class VariableCopies {
public:
    void save(const Vars& live) {
        previous_ = current_;
        current_ = live;
    }
    void restore(Vars& live, bool current) const { live = current ? current_ : previous_; }
    void clear() { current_ = previous_ = Vars{}; }

private:
    Vars current_{}, previous_{};
};

}  // namespace reportsources
