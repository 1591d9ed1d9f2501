#pragma once
// Update:Memo, the form of one note ("Запись в блокноте"). Called by the note list with
// RequestCode 1 (insert: a cleared MEM buffer), 2 (change) or 3 (delete: a confirmation and
// the delete, no window); leaves ResponseCode 1 when it added, changed or deleted the note.
// A note must name an existing client: OK beeps and saves nothing until one is chosen.

#include "core/framework/update_form.h"
#include "platform/numeric/types.h"
#include "platform/queue/queue.h"
#include "platform/text/fixed_string.h"

namespace admin {

class NoteForm : public core::UpdateForm {
public:
    // Controls, for tests.
    static constexpr int kSheet = 1, kDetails = 2, kDatePrompt = 3, kDate = 4, kAction = 5, kReceive = 6,
                         kPay = 7, kOther = 8, kAmountPrompt = 9, kAmount = 10, kClientPrompt = 11,
                         kClient = 12, kMore = 13, kMemo = 14, kOk = 15, kCancel = 16, kHelp = 17;

    NoteForm();

private:
    void layout(rt::Window& w) override;
    bool beforeOpen() override;
    void onOpened() override;
    void onEvent(const rt::WindowEvent& ev) override;
    bool onOk() override;
    int helpButton() const override { return kHelp; }
    int firstControl() const override { return kDate; }

    bool removeNote();
    void fillClients();

    struct ClientRow {
        rt::String<40> name;
        rt::Long id = 0;
    };
    rt::Queue<ClientRow> clients_;
    rt::String<40> clientName_;
};

}  // namespace admin
