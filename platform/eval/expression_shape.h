#pragma once
// What a compiled expression reads, for a reader of records that wants to do less work for a
// filter: test it before filling buffers it does not read.
//
//   const ExpressionShape s(filter);
//   if (!s.reads(joinedBuffer, joinedSize)) ... test the filter before the join
//
// Reads are known when every name read is a variable whose storage the compiled program
// holds: a bound function or a getter may read anything.

#include "platform/eval/expression.h"
#include "platform/eval/var_ref.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt {

class ExpressionShape {
public:
    explicit ExpressionShape(const Expression& x);

    // Some variable of the expression lies in [begin, begin + size); true when reads are not known.
    bool reads(const void* begin, std::size_t size) const;
    // The variable when the whole expression is one name of a scalar ("Goods", not "Ost[9]"
    // or "Goods & ''"), for a reader that takes its value without evaluating; else nullptr.
    // It lasts as long as the expression.
    const VarRef* soleVariable() const { return sole_; }

private:
    bool known_ = false;
    const VarRef* sole_ = nullptr;
    std::vector<const void*> addresses_;
};

}  // namespace rt
