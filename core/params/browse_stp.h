#pragma once
// Browse:STP, the list of the program parameters ("Настройка параметров"). Parameters are only
// changed here (Get:Constants creates every record): the change goes to Update:STP, and after
// the editor returns Get:Constants runs again, so that the globals loaded from the parameters
// follow at once; the list then stands where it stood.

#include "core/framework/list_template.h"

namespace core {

class ParameterList : public ListTemplate {
public:
    // Controls, for the list's own routines and for tests.
    static constexpr int kList = 1, kChange = 2, kSelect = 3, kSheet = 4, kFirstTab = 5, kClose = 20,
                         kHelp = 21;

    ParameterList();

private:
    void layout(rt::Window& w) override;
    // Only "&Изменить" and a disabled "&Выбрать": parameters are neither added nor deleted.
    std::string popupText(bool anyRows) const override;
    int popupButton(int item) const override { return item == 1 ? kChange : 0; }
};

// Puts Browse:STP and Update:STP into the procedure table.
void registerParameterList();

}  // namespace core
