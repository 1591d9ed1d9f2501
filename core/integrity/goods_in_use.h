#pragma once
// What keeps goods from being deleted: the first of the waybill lines (NData), reservations
// (RES) and selection lines (Sel) that name them. The files must be open; inside the
// caller's transaction over them the answer holds until it ends.

#include <string_view>

#include "platform/numeric/types.h"

namespace core {

struct GoodsHolder {
    std::string_view file;    // the holder's file as the messages name it; empty: none
    bool readFailed = false;  // reading `file` failed
};

GoodsHolder goodsHeldBy(rt::Long goods);

}  // namespace core
