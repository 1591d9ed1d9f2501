/*
 * Ties a report in memory to its file. Reading leaves a stamp of the file's rows in the document,
 * Save hands that stamp to the writer to detect a file changed meanwhile, and a completed write
 * renews it. Save falls back to Save As when there is no name, and both end in the same helper, so
 * the flags and the stamp change only after success.
 */
#include "reportengine/file/report_document.h"

#include <filesystem>
#include <system_error>

#include "platform/fs/dos_path.h"
#include "reportengine/file/default_extension.h"
#include "reportengine/model/builder_texts.h"

namespace reportengine {

namespace {

// The report folder without a trailing "\"; empty for none, ".", ".." and "\".
std::string reportFolder(const ReportDocument& doc) {
    std::string folder = doc.SEARCHPATH.clip();
    if (folder.empty() || folder == "." || folder == ".." || folder == "\\") return {};
    // "C:\Reports\" becomes "C:\Reports"; the lone "\" was sorted out above, so it is not cut to
    // nothing here.
    if (folder.back() == '\\') folder.pop_back();
    return folder;
}

bool makeFolder(const std::string& folder) {
    const std::filesystem::path p(rt::resolvePath(folder));
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec)) return true;
    std::filesystem::create_directories(p, ec);
    // Asks again instead of using the result of create_directories(), which is false also when the
    // folder already exists, for instance because another process made it in between. The
    // error_code forms keep these calls from throwing.
    return std::filesystem::is_directory(p, ec);
}

// The document as its file now holds it.
void saved(ReportDocument& doc) {
    doc.MODIFIEDFLAG = false;
    doc.partlyRead = false;
    // Taken from the report in memory, not from the file, so it is right only directly after a
    // completed write.
    doc.stamp = rowsImage(toRows(doc.report));
}

void tell(const FileMessages& messages, std::string_view text) {
    if (messages.notice) messages.notice(text);
}

}  // namespace

SaveDialog saveDialogFor(const ReportDocument& doc) {
    SaveDialog d;
    d.title = std::string(NlsText(Nls::SaveReportCaption)) + " \"" + doc.report.REPORTTYPE.clip() + "\" " +
              std::string(NlsText(Nls::SaveReportAs));
    d.fileTypes = std::string(NlsText(Nls::ReportFiles)) + "|*.rpt";
    d.folder = reportFolder(doc);
    d.fileName = doc.FILENAME.clip();
    return d;
}

bool SaveAs(ReportDocument& doc, const ChooseSaveName& choose, const FileMessages& messages) {
    const SaveDialog dialog = saveDialogFor(doc);
    // Made before the dialog opens, since the dialog starts in it.
    if (!dialog.folder.empty() && !makeFolder(dialog.folder)) {
        tell(messages, "Invalid path " + dialog.folder);
        return false;
    }
    const std::optional<std::string> chosen = choose ? choose(dialog) : std::nullopt;
    if (!chosen || rt::clip(*chosen).empty()) return false;
    const std::string name = AddDefaultExtension(*chosen, "rpt");
    // Tested after the extension is added: 141 characters without one become 145 and no longer fit
    // the 144 of FILENAME, where the name would be cut.
    if (name.size() > doc.FILENAME.size()) {
        tell(messages, std::string(NlsText(Nls::NameTooLong)) + " " + name);
        return false;
    }
    if (!writeReportFile(name, doc.report, messages, true)) return false;
    doc.FILENAME = name;
    saved(doc);
    return true;
}

bool Save(ReportDocument& doc, const ChooseSaveName& choose, const FileMessages& messages) {
    if (doc.FILENAME.blank()) return SaveAs(doc, choose, messages);
    // Without a confirm callback the answer counts as no, so nothing is written.
    if (doc.partlyRead &&
        !(messages.confirm && messages.confirm(std::string(NlsText(Nls::SaveOverPartlyRead)) + " " + doc.FILENAME.clip(), {})))
        return false;
    // A document without a stamp passes null, which leaves the writer nothing to compare with.
    WriteOutcome written = writeReport(doc.FILENAME.clipped(), doc.report, messages,
                                       {.unchangedSince = doc.stamp ? &*doc.stamp : nullptr});
    if (written == WriteOutcome::ChangedElsewhere && messages.confirm &&
        messages.confirm(std::string(NlsText(Nls::SaveOverChangedElsewhere)) + " " + doc.FILENAME.clip(), {}))
        written = writeReport(doc.FILENAME.clipped(), doc.report, messages);
    // Also reached with ChangedElsewhere when the user declined; the document then keeps its old
    // stamp, and the next Save asks again.
    if (written != WriteOutcome::Written) return false;
    saved(doc);
    return true;
}

ReadStatus readDocument(ReportDocument& doc, const FileMessages& messages, rt::Byte metricUnits) {
    ReadOutcome read = readReportFile(doc.FILENAME.clipped(), messages, metricUnits);
    doc.report = std::move(read.report);
    // A failed read counts as partly read too, so a later Save asks before it writes over that
    // file.
    doc.partlyRead = read.status != ReadStatus::Whole;
    doc.MODIFIEDFLAG = false;
    // Cleared first, so that a failed read does not leave the stamp of an earlier one. A partial
    // read does keep its stamp.
    doc.stamp.reset();
    if (read.status != ReadStatus::Failed) doc.stamp = std::move(read.stamp);
    return read.status;
}

}  // namespace reportengine
