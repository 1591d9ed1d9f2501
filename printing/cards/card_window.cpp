/*
 * Builds the common parts of the card windows: the joined file list handed to Procedure, the
 * period entries, the warning and the starting values. Both layout methods count their controls
 * upward from first, so a caller keeps four numbers free for each. The period entries are bound to
 * startDate_ and endDate_, which resetPeriod fills.
 */
#include "printing/cards/card_window.h"

#include "core/data/records.h"
#include "platform/datetime/date.h"
#include "platform/text/cp1251.h"

namespace printing::cards {

using namespace rt::literals;

CardWindow::CardWindow(std::string name, std::vector<core::RecordFile> files,
                       const std::vector<core::RecordFile>& extraFiles)
    : Procedure(std::move(name), [&] {
          // Runs before the base is constructed, so it may touch only the parameters, not the
          // members.
          files.insert(files.end(), extraFiles.begin(), extraFiles.end());
          return std::move(files);
      }()) {
    keepNoPosition();
    keepDesignedMinimum();
}

void CardWindow::layoutPeriod(rt::Window& w, int first) {
    w.prompt(first, "Начальная дата"_cp);
    w.entry(first + 1, rt::bind(startDate_), "@d6");
    w.prompt(first + 2, "Конечная дата"_cp);
    w.entry(first + 3, rt::bind(endDate_), "@d6");
}

void CardWindow::layoutWarning(rt::Window& w, int first, std::string& phase) {
    w.prompt(first, "Внимание! На время составления отчета операции с товаром"_cp);
    w.prompt(first + 1, "будут запрещены"_cp);
    w.progress(first + 2, 0, 50).hidden = true;
    w.readOnlyEntry(first + 3, rt::bind(phase), "@s60");
}

void CardWindow::resetPeriod() {
    core::HN.clear();
    core::STV.clear();
    core::NData.clear();
    core::OOP.clear();
    startDate_ = 0;
    endDate_ = rt::today();
}

}  // namespace printing::cards
