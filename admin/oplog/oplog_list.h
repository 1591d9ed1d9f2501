#pragma once
// Browse:OOP ("Просмотр списка критичных операций"): the log of critical operations, newest
// first, or the goods records by goods item, or the client records by client. "&Изменить"
// opens View:OOP for the highlighted record; nothing here writes. With RequestCode 4 it is a
// picker: "&Выбрать" leaves the record in the OOP buffer and ResponseCode 1.

#include "core/framework/list_template.h"

#include <string>

namespace admin {

class OplogList : public core::ListTemplate {
public:
    // Controls, for tests.
    static constexpr int kList = 1, kSelect = 2, kChange = 3, kClose = 4, kHelp = 5, kSheet = 6, kByDate = 7,
                         kByGoods = 8, kByClient = 9;

    OplogList();

private:
    void layout(rt::Window& w) override;
    void setup() override;
    std::string popupText(bool anyRows) const override;
    int popupButton(int item) const override;
};

}  // namespace admin
