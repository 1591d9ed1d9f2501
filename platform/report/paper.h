#pragma once
// A sheet of paper in millimetres, as the sheet stands.

#include "platform/report/page_file.h"

namespace rt {

struct Paper {
    double width = 210;  // millimetres, as the sheet stands (landscape: the long side across)
    double height = 297;
    Orientation orientation = Orientation::Portrait;

    static Paper a4(Orientation o = Orientation::Portrait) {
        return o == Orientation::Portrait ? Paper{210, 297, o} : Paper{297, 210, o};
    }
};

}  // namespace rt
