#pragma once
// View:OOP ("Просмотр данных критичной операции"): one log record, read-only. Expects the
// record in the OOP buffer and, for the name line, the client (CLI) or the goods item (STV)
// in theirs. A goods record shows the goods tab only, a client record the settlement tab
// only. Writes nothing; ResponseCode is always 2.

namespace admin {

struct OplogViewControl {
    static constexpr int kSheet = 1, kClientTab = 2, kClientPrompt = 3, kClient = 4, kSettlements = 5,
                         kGoodsTab = 6, kGoodsPrompt = 7, kGoods = 8, kStock = 9, kDatePrompt = 10, kDate = 11,
                         kTimePrompt = 12, kTime = 13, kPlacePrompt = 14, kPlace = 15, kManPrompt = 16, kMan = 17,
                         kClose = 18;
};

void View_OOP();

}  // namespace admin
