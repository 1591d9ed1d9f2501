/*
 * Reads the payment types into a vector and serves drop lists from it. Element i is row i + 1 both
 * in paymentTypeRows and in paymentTypeRow, so the two must be given the same unchanged vector.
 * Reading moves the thread's STP position and overwrites its buffer.
 */
#include "core/params/payment_types.h"

#include "core/data/records/parameters.h"
#include "core/standard_message.h"
#include "platform/errors/error_codes.h"
#include "platform/text/clip.h"
#include "platform/window/queue_rows.h"

namespace core {

using core::STP;

namespace {

// id & (id - 1) clears the lowest set bit: 64 & 63 is 0 and passes, 6 & 5 is 4 and fails. The test
// for id > 0 keeps out 0, which would pass otherwise.
bool isBitType(rt::Long id) { return id > 0 && id <= 128 && (id & (id - 1)) == 0; }

}  // namespace

bool readPaymentTypes(std::vector<PaymentType>& out, bool bitTypesOnly) {
    out.clear();
    STP.clear();
    if (STP.setOrder("BY_ID") != 0) {
        core::StandardMessageNoText(36);
        return true;
    }
    for (;;) {
        const int rc = STP.next();
        if (rc == rt::err::RecordNotAvailable) break;
        if (rc != 0) {
            core::StandardMessageWithText(35, "STP");
            return false;
        }
        // Records come in ascending identifier order, so no payment type can follow the first
        // identifier of 256 or more.
        if (STP->ID >= 256) break;
        if (bitTypesOnly && !isBitType(STP->ID)) continue;
        out.push_back({STP->ID, std::string(rt::clip(STP->Data.view())), STP->No});
    }
    return true;
}

std::shared_ptr<rt::RowSource> paymentTypeRows(const std::vector<PaymentType>& types, std::size_t width) {
    std::vector<std::string> texts;
    for (const PaymentType& t : types) texts.push_back(t.name.substr(0, width));
    return rt::textRows(std::move(texts));
}

// With the identifiers 1, 2, 8 in the vector, 8 gives row 3 and 4 gives 0.
int paymentTypeRow(const std::vector<PaymentType>& types, rt::Long id) {
    for (std::size_t i = 0; i < types.size(); ++i)
        if (types[i].id == id) return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace core
