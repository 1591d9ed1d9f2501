#pragma once
// Browse:TTV, the goods types by name ("Типы товара"). A menu entry opens it as a plain list;
// a caller on its own thread may open it in select mode (RequestCode 4) as a picker:
//
//   TTV->Name = current;                 // the list opens at the first type not before it
//                                        // (a blank name and an id: at that type)
//   core::RequestCode() = core::Request::Select;
//   core::callNamed(core::Proc::Browse_TTV);
//   if (core::ResponseCode() == core::Response::Completed) use(TTV->ID, TTV->Name);
//
// A picker answers 1 only with a type in the TTV buffer: on an empty list the select action
// is disabled, and a list closed without a type answers 2. Types are added, changed and
// deleted through Update:TTV.

#include "core/framework/list_template.h"

#include <string>

namespace refbooks {

class GoodsTypeList : public core::ListTemplate {
public:
    // Controls, for tests.
    static constexpr int kList = 1, kSelect = 2, kInsert = 3, kChange = 4, kDelete = 5, kSheet = 6, kTab = 7,
                         kLocatorPrompt = 8, kLocator = 9, kClose = 10, kHelp = 11;

    GoodsTypeList();

private:
    void layout(rt::Window& w) override;
    bool beforeOpen() override;
    std::string popupSelectItem(bool selectMode) const override;
};

}  // namespace refbooks
