/*
 * Lists the report files of a folder as tree rows and acts on the selected one. Refresh saves the
 * folder states, scans the folder, reads the files' properties, then rebuilds and sorts the rows.
 * DeleteReport removes the selected file and runs Refresh again. current is an index into rows, so
 * it is brought back into range after rows are replaced.
 */
#include "reportengine/tree/report_tree.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/datetime/date.h"
#include "platform/datetime/time_of_day.h"
#include "platform/fs/dos_path.h"
#include "platform/text/charcase.h"
#include "platform/text/cp1251.h"
#include "reportengine/file/report_file.h"
#include "reportengine/model/builder_texts.h"

namespace reportengine {

namespace fs = std::filesystem;

namespace {

bool isReportFile(const fs::directory_entry& e) {
    std::error_code ec;
    const std::string ext = e.path().extension().string();
    // The extension matches in either case, and an entry whose status cannot be read counts as no
    // report file, without an exception.
    return e.is_regular_file(ec) && rt::upper(ext) == ".RPT";
}

// The entry's date and time of change, local, as day number and time of day.
std::pair<rt::Long, rt::Long> changedAt(const fs::directory_entry& e) {
    std::error_code ec;
    const auto written = e.last_write_time(ec);
    // A file whose time cannot be read still gets listed, with day 0 and time 0.
    if (ec) return {0, 0};
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
    std::tm local{};
    localtime_r(&t, &local);
    // std::tm counts years from 1900 and months from 0, so tm_mon 0 becomes month 1.
    return {rt::calendarDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
            rt::timeOf(local.tm_hour, local.tm_min, local.tm_sec)};
}

}  // namespace

std::string ReportTree::folder() const {
    std::string f = FINDPATH.clip();
    // fileIn adds its own "\", so a trailing one here would be doubled.
    if (!f.empty() && f.back() == '\\') f.pop_back();
    return f;
}

std::string ReportTree::fileIn(const std::string& name) const {
    const std::string f = folder();
    return f.empty() ? name : f + "\\" + name;
}

bool ReportTree::Refresh(const FileMessages& messages) {
    const std::string f = folder();
    const fs::path where(f.empty() ? fs::path(".") : fs::path(rt::resolvePath(f)));
    std::error_code ec;
    bool found = fs::is_directory(where, ec);
    // create_directories also gives false when the folder is there already, so its presence is
    // tested once more before the path is called invalid.
    if (!found && !f.empty()) found = fs::create_directories(where, ec) || fs::is_directory(where, ec);
    if (!found && messages.notice) messages.notice("Invalid path: " + rt::upper(f));

    // Must come before rows is replaced below, as the open or closed states are taken from the old
    // rows.
    if (!rows.empty()) keepFolderStates(rows, REPORTTYPES);
    std::vector<ListedReport> listed;
    if (found) {
        std::vector<fs::directory_entry> entries;
        for (const fs::directory_entry& e : fs::directory_iterator(where, ec))
            if (isReportFile(e)) entries.push_back(e);
        // Directory order is unspecified; sorting by path gives treeRows the same order at each
        // refresh.
        std::sort(entries.begin(), entries.end());
        for (const fs::directory_entry& e : entries) {
            ListedReport r;
            r.fileName = rt::fromUtf8(e.path().filename().string());
            if (r.fileName.size() > ReportTreeRow{}.FILENAME.size()) continue;  // a cut name would name another file
            std::tie(r.date, r.time) = changedAt(e);
            // Capped at 0x7FFFFFFF, so a larger file does not turn into a negative size.
            r.size = static_cast<rt::Long>(std::min<std::uintmax_t>(e.file_size(ec), 0x7FFFFFFF));
            if (auto p = readReportProperties(fileIn(r.fileName)))
                r.titleAndType = {p->REPORTNAME.clip(), p->REPORTTYPE.clip()};
            listed.push_back(std::move(r));
        }
    }
    rows = treeRows(listed, REPORTTYPES, ROOTLEVELNAME.clipped(), FINDPATH.clipped());
    Sort();
    // With 4 rows a current of 6 becomes 3. The test for empty rows keeps size() - 1 from wrapping
    // round.
    current = std::min(current, rows.empty() ? 0 : rows.size() - 1);
    return found;
}

std::string ReportTree::selectedFile() const {
    if (current >= rows.size() || rows[current].FILENAME.blank()) return {};
    return fileIn(rows[current].FILENAME.clip());
}

bool ReportTree::DeleteReport(const FileMessages& messages) {
    const std::string file = selectedFile();
    if (file.empty()) return false;
    const std::string question =
        std::string(NlsText(Nls::DeleteFileQuestion)) + " " + rows[current].FILENAME.clip() + " ?";
    // Without a confirm callback nothing is deleted.
    if (!messages.confirm || !messages.confirm(question, NlsText(Nls::DeleteFileCaption))) return false;
    std::error_code ec;
    if (!fs::remove(rt::resolvePath(file), ec)) return false;
    // Worked out before Refresh, which may change current itself. Deleting at row 5 selects row 4,
    // or the last row if fewer remain.
    const std::size_t above = current > 0 ? current - 1 : 0;
    Refresh(messages);
    current = std::min(above, rows.empty() ? 0 : rows.size() - 1);
    return true;
}

}  // namespace reportengine
