#pragma once
// Change:ACC: raises (direction 1) or lowers (any other value, not below 1) by one the level
// of the disposal priority in the ACC buffer, which must be ACC's current record. The whole
// file is locked around the single write (1-second waits, at most 11 attempts; then the
// program ends). Other entries of the goods are not renumbered, so two entries may share a
// level. Leaves ResponseCode 1, or 2 when the write failed (reported with message 15).

#include "core/framework/procedure.h"

namespace refbooks {

class PriorityLevelChange : public core::Procedure {
public:
    static constexpr int kIcon = 1, kText = 2;

    explicit PriorityLevelChange(rt::Byte direction);

private:
    void layout(rt::Window& w) override;
    void setup() override;

    rt::Byte direction_;
};

// Runs Change:ACC on this thread; gives ResponseCode.
rt::Long Change_ACC(rt::Byte direction);

}  // namespace refbooks
