#pragma once
// The group break of the goods reports: goods come in the order of their type, and a new
// type prints the group header; the footer of the group before it is printed only when that
// group's amount is not 0 (so a group whose goods all came to 0 has a header and no footer).

#include "platform/numeric/decimal.h"

#include <functional>

namespace printing::reports {

class TypeGroups {
public:
    std::function<void(long type)> header;              // reads the type, prints its header
    std::function<void(const rt::Decimal& amount)> footer;

    void reset() {
        previous_ = -1;
        amount_ = rt::Decimal(0);
    }
    // Before a reported goods item of that type.
    void enter(long type) {
        if (type == previous_) return;
        close();
        previous_ = type;
        if (header) header(type);
        amount_ = rt::Decimal(0);
    }
    void add(const rt::Decimal& v) { amount_ += v; }
    // The footer of the open group when its amount is not 0.
    void close() {
        if (!amount_.isZero() && footer) footer(amount_);
        amount_ = rt::Decimal(0);
    }
    const rt::Decimal& amount() const { return amount_; }

private:
    long previous_ = -1;
    rt::Decimal amount_;
};

}  // namespace printing::reports
