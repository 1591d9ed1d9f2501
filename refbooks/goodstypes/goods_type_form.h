#pragma once
// Update:TTV, the form of one goods type. Called with RequestCode 1, 2 or 3 (for change and
// delete the type in the TTV buffer, current in its file) by Browse:TTV and by the goods
// form; leaves ResponseCode 1 when the type was saved or deleted, the saved type in the TTV
// buffer. An insert takes its identifier from Get:NewID before the window opens (a cancelled
// insert leaves a gap). A type that goods still refer to is not deleted.

#include "core/framework/update_form.h"

namespace refbooks {

class GoodsTypeForm : public core::UpdateForm {
public:
    // Controls, for tests.
    static constexpr int kSheet = 1, kTab = 2, kName = 3, kOk = 4, kCancel = 5, kHelp = 6;

    GoodsTypeForm();

private:
    void layout(rt::Window& w) override;
    void primeInsert() override;
    bool onOk() override;
    int helpButton() const override { return kHelp; }
};

// True when a goods record refers to the type id: the first goods at or after the id's text
// in STV:BY_TTV holds that number. STV must be open; its buffer is kept.
bool goodsOfTypeExist(rt::Long typeId);

}  // namespace refbooks
