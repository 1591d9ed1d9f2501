#pragma once
// Make:Cli:Card: the client card window serving the custom reports of the type "Карточка
// клиента". Its print button writes the rows shown into its own temporary file _T and calls
// TVK:Cli:Make, which prints the chosen report over them.

#include "printing/cards/client_card_window.h"
#include "printing/cards/temp_card_file.h"

namespace printing::cards {

class ClientCardMaker : public ClientCardWindow {
public:
    ClientCardMaker();
    const TempCardFile& file() const { return file_; }

private:
    bool beforeOpen() override;
    void print() override;

    TempCardFile file_;
};

// The entry of Make:Cli:Card: in report design mode TVK:Cli:Make at once, else the window.
void makeClientCard();

}  // namespace printing::cards
