#pragma once
// The goods-type drop list of the goods lists: every goods type by name (TTV:BY_NAME), read
// once when the list's window opens, each row holding the type's name and id.
//
//   types.fill();                              // false: a read failed, message 35 "TTV" shown
//   w.dropList(n, rt::bind(text), types.rows(), "160L(2)~Тип товара~@s40@");
//   id = types.idAt(w.selected(n));
//
// TTV must be open; its record buffer is left as it was.

#include "core/data/records/goods_types.h"
#include "platform/numeric/types.h"
#include "platform/window/control.h"

#include <memory>
#include <string>
#include <vector>

namespace refbooks {

class GoodsTypeChoice {
public:
    GoodsTypeChoice();

    bool fill();
    std::shared_ptr<rt::RowSource> rows() const { return rows_; }
    int count() const { return static_cast<int>(types_.size()); }
    // The id of the row (1-based); 0 outside the rows.
    rt::Long idAt(int row) const;
    // The name of the first row with the id, blank when none has it.
    std::string nameOf(rt::Long id) const;

private:
    struct Type {
        std::string name;
        rt::Long id;
    };
    class Rows;

    std::vector<Type> types_;
    std::shared_ptr<rt::RowSource> rows_;
};

}  // namespace refbooks
