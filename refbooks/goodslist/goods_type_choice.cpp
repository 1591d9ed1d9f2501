/*
 * Reads the goods types into memory once and serves them to a drop list, translating between its
 * rows and the type ids. Rows is only a view of the vector that fill rebuilds, and idAt and nameOf
 * search the same vector.
 */
#include "refbooks/goodslist/goods_type_choice.h"

#include "core/names/messages.h"
#include "core/standard_message.h"
#include "platform/errors/error_codes.h"
#include "platform/text/clip.h"

namespace refbooks {

using core::TTV;

class GoodsTypeChoice::Rows : public rt::RowSource {
public:
    explicit Rows(const std::vector<Type>& types) : types_(types) {}
    std::size_t count() const override { return types_.size(); }
    rt::ListCell cell(std::size_t row, std::size_t column) const override {
        // Rows count from 1, so row 1 is element 0; there is one column, numbered 0.
        if (row < 1 || row > types_.size() || column != 0) return {};
        return rt::ListCell(types_[row - 1].name);
    }

private:
    const std::vector<Type>& types_;
};

// Rows keeps a reference to types_, so a later fill shows without a new source, and the source
// must not be used after this object is gone.
GoodsTypeChoice::GoodsTypeChoice() : rows_(std::make_shared<Rows>(types_)) {}

bool GoodsTypeChoice::fill() {
    const core::GoodsType kept = *TTV;
    types_.clear();
    TTV.clear();
    int rc = TTV.setOrder("BY_NAME");
    while (rc == 0 && (rc = TTV.next()) == 0) types_.push_back({std::string(rt::clip(TTV->Name.view())), TTV->ID});
    *TTV = kept;
    // Running out of records is the normal end; an error from setOrder or next is reported.
    if (rc == rt::err::RecordNotAvailable) return true;
    core::StandardMessage(core::Msg::ReadFailed, "TTV");
    return false;
}

rt::Long GoodsTypeChoice::idAt(int row) const {
    if (row < 1 || row > count()) return 0;
    return types_[static_cast<std::size_t>(row - 1)].id;
}

std::string GoodsTypeChoice::nameOf(rt::Long id) const {
    for (const Type& t : types_)
        if (t.id == id) return t.name;
    return {};
}

}  // namespace refbooks
