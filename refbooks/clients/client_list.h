#pragma once
// Browse:CLI, the reference book of clients ("Справочник клиентов"), two lines a client:
// name and telephone, then the overall debit ("Остаток") and credit ("Задолженность"). The
// user works on the tab "По названию" (entry locator and thumb stops on the name); the tab
// "По подчиненности" with its head-organisation filter is built hidden and never shown.
// Clients are added, changed and deleted through Update:CLI.
//
// It is the client picker of the system: a caller on its own thread sets RequestCode 4.
//
//   CLI->ID = HN->To; CLI.get("BY_ID");   // the list opens at the caller's client: the one
//                                         // with the buffer's ID when it is stored, else the
//                                         // first not before the buffer's name
//   core::RequestCode() = core::Request::Select;
//   core::callNamed(core::Proc::Browse_CLI);
//   if (core::ResponseCode() == core::Response::Completed) HN->To = CLI->ID;
//
// Response 1 only with a stored client in the CLI buffer (on an empty list nothing can be
// chosen); response 2 gives the CLI buffer back as the caller left it. The ACLI buffer of a
// caller is kept either way.

#include "core/data/records/clients.h"
#include "core/framework/list_template.h"
#include "platform/text/fixed_string.h"
#include "refbooks/clients/organisations.h"

#include <optional>
#include <string>
#include <vector>

namespace refbooks {

class ClientList : public core::ListTemplate {
public:
    // Controls, for tests.
    static constexpr int kList = 1, kSelect = 2, kInsert = 3, kChange = 4, kDelete = 5, kSheet = 6, kTabTree = 7,
                         kHeadShown = 8, kHeadLabel = 9, kHeadDrop = 10, kFilter = 11, kTabName = 12,
                         kLocatorPrompt = 13, kLocator = 14, kClose = 15, kHelp = 16;

    ClientList();

private:
    void layout(rt::Window& w) override;
    bool beforeOpen() override;
    void setup() override;
    void onOpened() override;
    void onEvent(const rt::WindowEvent& ev) override;
    void onListEvent() override;
    void onReturn() override;

    void fillHeads();
    void showHead();
    void filterChanged();

    rt::String<20> Filter_On{};
    rt::Long Head_ID = 0;
    rt::String<40> headChoice_{};   // the drop list's value
    rt::String<100> headShown_{};   // the highlighted client's organisation
    std::vector<Organisation> heads_;
    std::optional<core::Client> callerClient_;
    std::optional<core::Client> callerAlias_;
};

}  // namespace refbooks
