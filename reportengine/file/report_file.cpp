/*
 * Moves a report between the model and the tables of its file, using the shared records PRO, BAN,
 * OBJ and VAR. For reading, the tables are opened, their rows collected in a ReportRows, and the
 * report and its stamp both made from those rows. For writing, the rows are made first, then one
 * transaction removes the old rows and adds the new ones. Every helper reports failure as false,
 * which stops the chain of steps at that point.
 */
#include "reportengine/file/report_file.h"

#include <chrono>
#include <string>

#include "core/names/messages.h"
#include "platform/errors/error_codes.h"
#include "platform/store/transaction.h"
#include "reportengine/file/report_tables.h"
#include "reportengine/model/builder_texts.h"

namespace reportengine {

namespace {

// The rows of one table from where the order stands, while `ours` holds; false on a read
// error (the end of the table is none).
template <class T, class Keep>
bool readRows(rt::FileRef<T>& file, std::vector<T>& out, Keep ours) {
    for (;;) {
        const int rc = file.next();
        if (rc == rt::err::RecordNotAvailable) return true;
        if (rc != 0) return false;
        // In key order the rows of a page stand together, so the first row that fails the test
        // ends the page; that row is not kept.
        if (!ours(*file)) return true;
        out.push_back(*file);
    }
}

template <class T>
bool ofPage(const T& row) { return row.PAGEID == kPageId; }
template <class T>
bool any(const T&) { return true; }

// Reads the rows; false at the first read error (the rows read so far stay).
bool readTables(ReportRows& rows) {
    PRO.setStoredOrder();
    // The end of the table counts as a failure here too, so a file without a properties row yields
    // no bands, frames or variables either.
    if (PRO.next() != 0) return false;
    rows.properties.push_back(*PRO);

    // The key fields in the record say where the order starts: with the rest cleared and PAGEID
    // set, it starts at the first band of the page.
    BAN.clear();
    BAN->PAGEID = kPageId;
    if (BAN.setOrderAt("KEYBANDID") != 0 || !readRows(BAN, rows.bands, ofPage<BandRow>)) return false;
    OBJ.clear();
    OBJ->PAGEID = kPageId;
    if (OBJ.setOrderAt("KEYOBJECTID") != 0 || !readRows(OBJ, rows.objects, ofPage<ObjectRow>)) return false;
    return VAR.setStoredOrder() == 0 && readRows(VAR, rows.variables, any<VariableRow>);
}

// Deletes the rows of page 1 of a keyed table.
template <class T>
bool erasePage(rt::FileRef<T>& file, std::string_view key) {
    file.clear();
    file->PAGEID = kPageId;
    if (file.setOrderAt(key) != 0) return false;
    // Positions are collected first and the rows deleted afterwards, so the walk along the key is
    // not disturbed by its own deletions.
    std::vector<std::string> positions;
    for (;;) {
        const int rc = file.next();
        if (rc == rt::err::RecordNotAvailable || (rc == 0 && file->PAGEID != kPageId)) break;
        if (rc != 0) return false;
        positions.push_back(file.position());
    }
    for (const std::string& p : positions)
        if (file.getAt(p) != 0 || file.erase() != 0) return false;
    return true;
}

template <class T>
bool addRows(rt::FileRef<T>& file, const std::vector<T>& rows) {
    for (const T& row : rows) {
        *file = row;
        if (file.add() != 0) return false;
    }
    return true;
}

// The order matters: old rows go before new ones with the same keys are added, since both keys are
// unique. Without asNew only the bands and frames of page 1 are removed, while properties and
// variables, which have no PAGEID, are emptied whole.
bool writeTables(const ReportRows& rows, bool asNew) {
    if (asNew && (BAN.empty() != 0 || OBJ.empty() != 0)) return false;
    return PRO.empty() == 0 && addRows(PRO, rows.properties) &&  //
           erasePage(BAN, "KEYBANDID") && erasePage(OBJ, "KEYOBJECTID") &&
           addRows(BAN, rows.bands) && addRows(OBJ, rows.objects) &&  //
           VAR.empty() == 0 && addRows(VAR, rows.variables);
}

}  // namespace

ReadOutcome readReportFile(std::string_view fileName, const FileMessages& messages, rt::Byte metricUnits) {
    ReadOutcome out;
    // Set before opening, so that a caller gets a usable report even when the status stays Failed.
    out.report = newReport(metricUnits);
    ReportTables tables(fileName, TableAccess::Read, false, messages);
    if (!tables) return out;
    ReportRows rows;
    const bool whole = readTables(rows);
    if (!whole && messages.standard) messages.standard(core::Msg::LoadFailed, fileName);
    out.report = fromRows(rows, &out.skipped, metricUnits);
    out.stamp = rowsImage(rows);
    out.status = whole ? ReadStatus::Whole : ReadStatus::Partly;
    return out;
}

std::optional<PropertiesRow> readReportProperties(std::string_view fileName) {
    // PRO is shared, so when it is already open this gives up before touching its path or its
    // position.
    if (PRO.isOpen()) return std::nullopt;
    PropertiesTable = std::string(fileName) + "\\!Properties";
    if (PRO.open(static_cast<int>(TableAccess::Read)) != 0) return std::nullopt;
    std::optional<PropertiesRow> row;
    if (PRO.setStoredOrder() == 0 && PRO.next() == 0) row = *PRO;
    // PRO was opened directly, without a ReportTables object, so it has to be closed here whether
    // or not a row was found.
    PRO.close();
    return row;
}

WriteOutcome writeReport(std::string_view fileName, const Report& report, const FileMessages& messages,
                         const WriteOptions& options) {
    if (framesPastBandLimit(report) != 0) {
        if (messages.notice) messages.notice(std::string(NlsText(Nls::TooManyBands)) + " " + std::string(fileName));
        return WriteOutcome::Failed;
    }
    ReportTables tables(fileName, TableAccess::Write, options.asNew, messages);
    if (!tables) return WriteOutcome::Failed;
    const ReportRows rows = toRows(report);
    // Declared after tables, so it is destroyed before tables on every return.
    rt::store::Transaction tx(ReportTables::files(), {.timeout = std::chrono::seconds(1)});
    if (tx && options.unchangedSince) {
        ReportRows now;
        readTables(now);
        if (rowsImage(now) != *options.unchangedSince) return WriteOutcome::ChangedElsewhere;
    }
    // Each step runs only if the one before succeeded, and only a commit returning 0 counts as
    // written.
    if (tx && writeTables(rows, options.asNew) && tx.commit() == 0) return WriteOutcome::Written;
    tx.rollback();
    if (messages.standard) messages.standard(core::Msg::TransactionFailed, fileName);
    return WriteOutcome::Failed;
}

}  // namespace reportengine
