#pragma once
// Update:CLI, one client inserted, changed or deleted (RequestCode 1, 2, 3; for change and
// delete the client in the CLI buffer). A new client gets its identifier by the
// organisation-and-subdivision rule (client_ids.h) when OK or toolbar 2000 is pressed: a
// subdivision of the head organisation chosen in "Головная структура", or, once the user
// confirms it, a new organisation. Deleting an organisation with subdivisions is refused.
// Users with right 6 open the settlement terms (Update:Cli:Dop:Many) from "Дополнительно ...".
// A completed insert or delete, and a change that altered a counter, add a record to the
// critical-operations log OOP: ChangeM[i] = counter at opening - counter saved (a delete
// logs the counters the client had).

#include "core/framework/update_form.h"
#include "platform/numeric/types.h"
#include "platform/text/fixed_string.h"
#include "refbooks/clients/organisations.h"

#include <vector>

namespace refbooks {

class ClientForm : public core::UpdateForm {
public:
    // Controls, for tests.
    static constexpr int kSheet = 1, kTabFirm = 2, kName = 4, kHead = 6, kAddress = 8, kPhone = 10, kMemo = 12,
                         kTabBank = 13, kBCheck = 15, kBName = 17, kBKcheck = 19, kBic = 21, kCity = 23, kInn = 25,
                         kOkonh = 27, kOkpo = 29, kTabSettle = 30, kSaldo = 31, kDebit = 35, kMaxDebit = 36,
                         kStopDebit = 37, kCredit = 39, kMaxCredit = 40, kStopCredit = 41, kMore = 50, kOk = 51,
                         kCancel = 52, kHelp = 53;

    ClientForm();

private:
    void layout(rt::Window& w) override;
    bool beforeOpen() override;
    void setup() override;
    void onOpened() override;
    void onEvent(const rt::WindowEvent& ev) override;
    bool onOk() override;
    void onCompleted() override;

    bool deleteAllowed();
    void fillHeads();
    bool newIdentifier();
    void moreTerms();
    void writeLog();

    rt::String<40> headName_{};
    std::vector<Organisation> heads_;
    rt::Long chosenHead_ = 0;
    bool asked_ = false;
};

}  // namespace refbooks
