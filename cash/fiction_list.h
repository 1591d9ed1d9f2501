#pragma once
// Browse:Fiction, "Просмотр фиктивных операций": the log records of OOP with OOP:Fiction 1,
// with their client's name, on the tab "По дате операции" (newest first, a date locator and
// thumb stops) or "По клиенту" (the client chosen in "Фильтр:", oldest first; nothing until
// one is chosen). New operations are made, and existing ones shown, by Make:Fiction; its
// "&Удалить" only shows the operation too, so nothing is ever deleted here.

#include "core/framework/list_template.h"
#include "platform/numeric/types.h"
#include "stock/party_choice.h"

#include <string>
#include <vector>

namespace cash {

class FictionList : public core::ListTemplate {
public:
    static constexpr int kList = 1, kSelect = 2, kInsert = 3, kChange = 4, kDelete = 5, kClose = 6, kHelp = 7,
                         kSheet = 8, kTabDate = 9, kDatePrompt = 10, kDate = 11, kTabClient = 12,
                         kClientPrompt = 13, kClients = 14;

    FictionList();

private:
    void layout(rt::Window& w) override;
    void setup() override;
    void onOpened() override;
    void onEvent(const rt::WindowEvent& ev) override;
    void primeInsert() override;

    rt::Long ID_CLI = 0;
    std::string clientText_;
    std::vector<stock::Party> clients_;
};

}  // namespace cash
