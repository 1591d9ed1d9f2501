#pragma once
// What the cash operations list (Browse:Kas) and the cash operation picker (Select:Kas) share:
// the operations of one kind (Nal: 0 cash "Наличные", 1 non-cash "Безналичные"; view filter
// "(Nal = KAS:Nal)") in four orders, two lines a row (entry date with the posting icon, time,
// payment date, signed amount; the payer's and the receiver's names), and the running totals
// beside "Итого:" (all) and "Наличными:" / "Безналичными:" (the kind).
//
// Orders: "По дате создания" (newest entry first, locator on the entry date), "По дате
// операции" (newest payment date first, locator on it), "По получателю" (the operations
// received by the receiver last chosen with "Получатель" or last read by a cash operation form
// on this thread), "По плательщику" (those paid by Current_Cli, chosen with "Плательщик").
//
// The view joins the payer into ACLI and the receiver into CLI (blank when the party is no
// client). A party of 8 or below is a station: "Консоль 03". Update:KAS is the form; after it
// the totals are shown again and the list is rebuilt around the operation.
//
// A total record that cannot be read is told in a message box and the totals show 0.

#include "core/framework/list_template.h"
#include "platform/numeric/decimal.h"
#include "platform/numeric/types.h"

#include <string>
#include <vector>

namespace cash {

// The name a list shows for a party identifier (ACLI or CLI holds the client when it is one).
std::string partyName(rt::Long id, std::string_view clientName, bool clientFound);

class CashBookList : public core::ListTemplate {
public:
    // Controls shared by both windows, for tests.
    static constexpr int kList = 1, kKind = 11, kCash = 12, kNonCash = 13, kAllPrompt = 14, kAll = 15,
                         kKindPrompt = 16, kKindTotal = 17, kSheet = 20, kTabCreated = 21, kCreatedPrompt = 22,
                         kCreated = 23, kTabDate = 24, kDatePrompt = 25, kDateEntry = 26, kTabIn = 27,
                         kReceiverButton = 28, kTabOut = 29, kPayerButton = 30, kClose = 31, kHelp = 32;

    // files: what the window uses besides ACLI, AKAS, CLI and KAS.
    explicit CashBookList(std::string name, std::vector<core::RecordFile> files = {});

    // After the form: the party it read into CLI becomes the receiver of "По получателю", and
    // the totals are shown again.
    void formReturned();

protected:
    // The controls of both windows: list, kind, totals, sheet; the buttons are the derived's.
    void layoutBook(rt::Window& w, std::string_view caption);
    void setup() override;
    void onOpened() override;
    void onEvent(const rt::WindowEvent& ev) override;
    void onHelp() override;

    void ShowCashTotals();
    void rebuild();

    rt::Byte Nal = 0;
    rt::Long Current_Cli = 0;
    rt::Long receiver_ = 0;

private:
    void kindChanged();
    void chooseReceiver();
    void choosePayer();
    void chooseClient(rt::Long& client);  // the client list for selection, on the client; the one chosen

    rt::Decimal allTotal_{0}, kindTotal_{0};
    bool totalsTold_ = false;
};

}  // namespace cash
