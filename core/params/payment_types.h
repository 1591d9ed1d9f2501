#pragma once
// The payment types of the parameter file: STP records with an identifier below 256, read in
// STP:BY_ID order (STP open on this thread). A read that cannot start shows standard message
// 36, a failed read standard message 35 ("STP"); the reading then gives false.

#include "platform/numeric/types.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {
class RowSource;
}

namespace core {

struct PaymentType {
    rt::Long id = 0;
    std::string name;  // STP:Data
    rt::Long no = 0;   // STP:No: the first counter of the type's pair
};

// bitTypesOnly: only the types 1, 2, 4, ..., 128.
bool readPaymentTypes(std::vector<PaymentType>& out, bool bitTypesOnly = false);

// The rows of a one-column drop list (the names cut to `width` characters).
std::shared_ptr<rt::RowSource> paymentTypeRows(const std::vector<PaymentType>& types, std::size_t width);

// The 1-based row of the type with this identifier, 0 when none has it.
int paymentTypeRow(const std::vector<PaymentType>& types, rt::Long id);

}  // namespace core
