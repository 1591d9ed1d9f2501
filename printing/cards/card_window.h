#pragma once
// What the client and goods card windows share: their files, the period entries, the first
// page's warning with the progress bar and phase text, the reset when the window opens, and
// the budget of each step of the gathering (one step a timer event).

#include "core/framework/procedure.h"
#include "printing/cards/card_steps.h"
#include "platform/numeric/types.h"
#include "platform/window/window.h"

#include <string>
#include <vector>

namespace printing::cards {

class CardWindow : public core::Procedure {
protected:
    // files: the card's own; extraFiles: its particular's, after them.
    CardWindow(std::string name, std::vector<core::RecordFile> files, const std::vector<core::RecordFile>& extraFiles);

    rt::Long startDate() const { return startDate_; }
    rt::Long endDate() const { return endDate_; }

    // "Начальная дата" and "Конечная дата", numbered first .. first + 3.
    void layoutPeriod(rt::Window& w, int first);
    // The warning that goods operations wait, the hidden progress bar and the phase text,
    // numbered first .. first + 3.
    void layoutWarning(rt::Window& w, int first, std::string& phase);
    // On opening: the waybill, goods, lines and operation buffers cleared, the period from the
    // beginning to today.
    void resetPeriod();

    // Tests take smaller steps to stand between two of them.
    void setStepBudget(StepBudget budget) { stepBudget_ = budget; }
    const StepBudget& stepBudget() const { return stepBudget_; }

    rt::Long startDate_ = 0, endDate_ = 0;

private:
    StepBudget stepBudget_ = kWindowStep;
};

}  // namespace printing::cards
