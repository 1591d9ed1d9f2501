#pragma once
// The report managers: TVK:Manager (every report kind), TVK:Manager:Nakl and TVK:Manager:Kas
// (the waybill or the cash documents alone). A manager lists the report files of the report
// folder as a tree (reportengine/tree), a folder per kind, and hands a report to the data
// source of its kind, started on a thread of its own: to print (a folder row opens or closes
// instead), to design it (Change) or a new one of the row's kind (New); it deletes a report
// file once the user confirms. After a design it takes the tree again when the user comes back
// and makes the newest file's row current when the number of rows changed. The list is the
// report tree's (reportengine/tree/report_tree_list.h): a closed folder's reports are not
// shown, a press on a column heading sorts the reports inside their folders. The column
// widths, the selected row (a row of the tree, shown or not) and the sort are kept in the
// settings file's section of its name.
//
// A single-kind manager opened with ReportSelectMode set serves as a file chooser: "Выбрать"
// hands the row's file name and the folder back in ReportFileName and ReportFolder and closes.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/framework/procedure.h"
#include "reportengine/tree/report_tree.h"
#include "reportengine/tree/report_tree_list.h"
#include "reportsources/managers/manager_rules.h"

namespace reportsources {

class ReportManager : public core::Procedure {
public:
    enum Control {
        kSheet = 1, kTab, kList, kPrint, kExpand, kContract, kSelect, kNew, kChange, kDelete, kClose
    };
    static constexpr std::size_t kPrintStack = 25000, kDesignStack = 50000;

    ReportManager(std::string name, std::vector<ManagerKind> kinds);

    const reportengine::ReportTree& tree() const { return tree_; }

private:
    void layout(rt::Window& w) override;
    void setup() override;
    void toolbarSetup() override;
    void onOpened() override;
    void onEvent(const rt::WindowEvent& ev) override;
    void onReturn() override;

    bool single() const { return kinds_.size() == 1; }
    bool handles(std::string_view type) const;
    const reportengine::ReportTreeRow* currentRow() const;
    void show();
    void refresh(bool redisplay = true);
    void print();
    void design(bool change);
    void remove();
    void choose();
    void popup();
    void toolbar(int button);
    // The file name and the folder into the hand-over; false (told) for a name that would be cut.
    bool handedOver(const std::string& file);
    void startSource(const std::string& kind, const std::string& file, bool design);
    std::string setting(std::string_view key, std::string_view fallback) const;
    void saveSettings();

    std::vector<ManagerKind> kinds_;
    reportengine::ReportTree tree_;
    std::unique_ptr<reportengine::ReportTreeList> list_;  // the tree in the window's list
    bool selectMode_ = false;
    std::array<std::string, 5> widthsRead_;
    long selectedRead_ = 1;
    reportengine::TreeSort sortRead_;
    int pending_ = 0;  // 1 a new report, 2 a changed one
    std::size_t rowsAtAction_ = 0, rowAtAction_ = 0;
};

void TVK_Manager();
void TVK_Manager_Nakl();
void TVK_Manager_Kas();

}  // namespace reportsources
