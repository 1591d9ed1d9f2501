#pragma once
// The client card window "Карточка клиента": the period, the client and the payment types on
// the first page; "Выполнить" gathers the card once (client_card_gathering.h), a step at each
// timer event, so that the other windows stay usable and the progress bar moves; meanwhile
// the buttons of the results do nothing, and closing the window ends the gathering with its
// locks; the second page shows the rows of the chosen kind tab with the balances or the
// turnover, opens each row's form and the client's form. What its print button does is the
// particular of Print:Cli:Card (the built-in report) and Make:Cli:Card (the custom reports).

#include "core/params/payment_types.h"
#include "platform/queue/queue.h"
#include "printing/cards/card_window.h"
#include "printing/cards/client_card.h"
#include "printing/cards/client_card_gathering.h"

#include <optional>
#include <string>
#include <vector>

namespace printing::cards {

class ClientCardWindow : public CardWindow {
public:
    enum Control {
        kStartLabel = 1, kStart, kEndLabel, kEnd, kClientLabel, kPick, kClientName, kSheet,
        kTabParams, kWarning1, kWarning2, kProgress, kPhase, kTypes, kType1,
        kRun = kType1 + 8, kCancel,
        kTabResults, kTurnoverLabel, kTurnover, kClientForm, kPrint, kList, kDetails, kKinds,
        kKindAll, kKindLast = kKindAll + 6, kOpeningLabel, kOpening, kClosingLabel, kClosing
    };

protected:
    ClientCardWindow(std::string name, std::vector<core::RecordFile> extraFiles = {});

    // The print button: the rows shown (of the chosen kind).
    virtual void print() = 0;

    CardKind kind() const { return kind_; }
    const rt::Queue<ClientCardRow>& shown() const { return shown_; }
    const rt::Decimal& opening() const { return opening_; }
    const rt::Decimal& closing() const { return closing_; }
    const rt::Decimal& turnover() const { return turnover_; }
    // The card is gathered and shown: its rows may be printed and opened.
    bool ready() const { return card_.has_value() && !gathering_; }

private:
    void layout(rt::Window& w) override;
    void onOpened() override;
    void onEvent(const rt::WindowEvent& ev) override;
    void onReturn() override;

    void pickClient();
    void start();
    void gatherStep();
    void showKind(CardKind kind);
    void openRow();
    void openClient();

    std::vector<core::PaymentType> types_;
    rt::Long typeValue_[8] = {};
    std::string phase_;
    std::optional<ClientCard> card_;
    std::optional<ClientCardGathering> gathering_;  // under way: refers to card_
    rt::Queue<ClientCardRow> shown_;
    CardKind kind_ = CardKind::All;
    rt::Decimal opening_, closing_, turnover_;
};

}  // namespace printing::cards
