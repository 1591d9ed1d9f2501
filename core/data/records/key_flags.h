#pragma once
// The key property sets that the record files use.

#include "platform/store/record_decl.h"

namespace core::keys {

// unique, primary, left out when blank, case ignored
inline constexpr rt::KeyFlags Primary{.unique = true, .primary = true, .optional = true, .noCase = true};
inline constexpr rt::KeyFlags Unique{.unique = true, .optional = true, .noCase = true};
inline constexpr rt::KeyFlags UniqueCase{.unique = true, .optional = true};
inline constexpr rt::KeyFlags Dup{.optional = true, .noCase = true};
inline constexpr rt::KeyFlags DupCase{.optional = true};
// as Dup and DupCase, the index holding the whole record: the orders of lists over large
// files, whose pages then cost the same at any size
inline constexpr rt::KeyFlags DupListed{.optional = true, .noCase = true, .covering = true};
inline constexpr rt::KeyFlags DupCaseListed{.optional = true, .covering = true};
// every record listed, blank values included
inline constexpr rt::KeyFlags DupAll{.noCase = true};

}  // namespace core::keys
