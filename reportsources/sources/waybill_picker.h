#pragma once
// Select:Nakl, the waybill picker ("Выбор накладной") of the waybill reports, always in select
// mode: the waybills by number, by sender, by recipient and by date (the client tabs list the
// waybills of the client chosen in their drop list, none until one is), each row with its
// number, date, total and both parties (a client's name, else the warehouse's). "&Выбрать" (or
// a double click) leaves the highlighted waybill with its parties in the buffers and
// ResponseCode 1; "Закрыть" leaves it with ResponseCode 2; an empty list leaves HN blank.

#include <string>
#include <vector>

#include "core/framework/list_template.h"
#include "platform/numeric/types.h"
#include "platform/text/fixed_string.h"

namespace reportsources {

class WaybillPicker : public core::ListTemplate {
public:
    static constexpr int kList = 1, kSelect = 2, kClose = 3, kHelp = 4, kSheet = 10, kByNumber = 11,
                         kNumberPrompt = 12, kNumber = 13, kBySender = 14, kSender = 15, kByRecipient = 16,
                         kRecipient = 17, kByDate = 18, kDatePrompt = 19, kDate = 20;

    WaybillPicker();

private:
    void layout(rt::Window& w) override;
    void setup() override;
    void onEvent(const rt::WindowEvent& ev) override;
    std::string popupText(bool anyRows) const override;
    int popupButton(int item) const override;
    void closeHighlighted();
    void chooseClient(int list, rt::Long& client);

    rt::Long Ft = 0, Fr = 0;
    rt::String<40> senderName_, recipientName_;
    std::vector<std::string> names_;
    std::vector<rt::Long> ids_;
};

// Runs the picker on this thread; the HN:ID the buffer holds when it closed.
rt::Long Select_Nakl();

}  // namespace reportsources
