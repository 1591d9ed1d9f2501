/*
 * Builds the dictionary tree as a flat list in which the size of LEVEL is a row's depth and a
 * negative sign marks a closed folder. dictionaryHead makes the part that comes from the data
 * source and the standard lists; wholeDictionary copies it and appends a row for each row of the
 * totals tree. shownRows then reduces the list to the indexes of the visible rows, leaving the
 * list itself whole.
 */
#include "designer/dictionary/dictionary_tree.h"

#include <cstdlib>

#include "designer/model/designer_texts.h"
#include "platform/text/clip.h"
#include "reportengine/expressions/standard_dictionary.h"
#include "reportengine/model/builder_texts.h"
#include "reportsources/dictionary/dictionary_string.h"

namespace designer {

using reportengine::LevelIcon;

namespace {

LevelQueueRow entry(std::string_view display, LevelIcon icon, rt::Long level, std::string_view name = {},
                    std::string_view picture = {}) {
    LevelQueueRow r;
    r.DISPLAY = display;
    r.ICON = icon;
    r.LEVEL = level;
    r.FIELDNAME = name;
    r.FIELDPICTURE = picture;
    return r;
}

std::string_view headingText(TreeRowKind kind) {
    switch (kind) {
    case TreeRowKind::UserVariables: return designerText(DText::UserVariables);
    case TreeRowKind::CalcFields: return designerText(DText::CalcFields);
    case TreeRowKind::GatherTotals: return designerText(DText::GatherTotals);
    case TreeRowKind::GroupFolder: return designerText(DText::GroupTotals);
    case TreeRowKind::GrandTotals: return designerText(DText::GrandTotals);
    case TreeRowKind::PageTotals: return designerText(DText::PageTotals);
    case TreeRowKind::Variable: break;
    }
    return {};
}

}  // namespace

std::string nameToBindId(std::string_view text) {
    std::string out(rt::clip(text));
    // Each blank gives its own underscore: "Page  No " becomes "Page__No".
    for (char& c : out)
        if (c == ' ') c = '_';
    return out;
}

LevelQueue loadDictionary(std::string_view levelString) {
    LevelQueue q;
    const bool russian = reportengine::russianTexts();
    for (const reportsources::DictionaryItem& item : reportsources::parseDictionary(levelString))
        q.push_back(entry(reportsources::displayText(item.text, russian), static_cast<LevelIcon>(item.icon),
                          item.level, item.name, item.picture));
    return q;
}

LevelQueue dictionaryHead(std::string_view levelString) {
    LevelQueue q = loadDictionary(levelString);
    // Level -1 makes this folder start closed, with its variables at level 2 hidden below it.
    q.push_back(entry(designerText(DText::BuiltInVariables), LevelIcon::Folder, -1, reportengine::kFolderLabel));
    const std::pair<DText, std::string_view> builtIns[] = {
        {DText::ReportTitle, ""}, {DText::RecordCounter, "@N_6"}, {DText::PageCounter, "@N3"}, {DText::TotalOfPages, ""}};
    // The name is made from the displayed text, so it follows the wording in force when the head
    // is built.
    for (const auto& [text, picture] : builtIns)
        q.push_back(entry(designerText(text), LevelIcon::Name, 2, nameToBindId(designerText(text)), picture));
    reportengine::AddStandardDictionary(q);
    return q;
}

std::string variableDisplay(const reportengine::ReportVariable& v) {
    return std::string(reportengine::totalTypeName(v.TOTALTYPE)) + "(" + v.FIELDTOTOTAL.clip() + ")";
}

LevelQueueRow ownRow(const TreeRow& row) {
    if (row.kind == TreeRowKind::Variable) {
        LevelQueueRow r = entry(variableDisplay(row.variable), LevelIcon::Name, row.level, row.variable.FIELDNAME.clip(),
                                row.variable.FIELDPICTURE.clip());
        // The row owns a copy, so later edits in the totals tree reach it only when the list is
        // built again. MEMORYALLOCATED = 1 is the mark by which the dictionary window knows a
        // variable of the report.
        r.USERVARIABLE = std::make_shared<reportengine::ReportVariable>(row.variable);
        r.MEMORYALLOCATED = 1;
        return r;
    }
    const LevelIcon icon = row.kind == TreeRowKind::UserVariables ? LevelIcon::Root : LevelIcon::Folder;
    // A closed heading at level 2 goes out as -2.
    return entry(headingText(row.kind), icon, row.closed ? -row.level : row.level, row.name);
}

LevelQueue wholeDictionary(const LevelQueue& head, const TotalsTree& tree) {
    LevelQueue q = head;
    for (const TreeRow& row : tree.rows()) q.push_back(ownRow(row));
    return q;
}

std::vector<std::size_t> shownRows(const LevelQueue& rows) {
    std::vector<std::size_t> out;
    rt::Long closedAt = -1;  // the depth of the closed folder whose rows are skipped, -1 none
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const rt::Long depth = std::labs(rows[i].LEVEL);
        // Rows inside a closed folder are passed over before their own sign is looked at, so a
        // closed folder within it cannot end the skipping early. With levels 1, -2, 3, 3, 2 the
        // result is 0, 1, 4: the closed folder itself is shown, and the last row, no deeper than
        // it, ends the skipping.
        if (closedAt >= 0 && depth > closedAt) continue;
        closedAt = rows[i].LEVEL < 0 ? depth : -1;
        out.push_back(i);
    }
    return out;
}

}  // namespace designer
