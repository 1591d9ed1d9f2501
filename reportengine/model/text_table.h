#pragma once
// What every table of the builder's and designer's texts shares: one entry per id, in the
// order of the ids (checked at compile time), each with its English and Russian wording.

#include <cstddef>
#include <string_view>

#include "reportengine/model/builder_texts.h"

namespace reportengine {

// True when texts[i].id is the i-th id and there is one entry for each of `count` ids.
template <class Entry, std::size_t N>
constexpr bool textsInIdOrder(const Entry (&texts)[N], std::size_t count) {
    if (N != count) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(texts[i].id) != i) return false;
    return true;
}

// The entry's wording in the builder's language.
template <class Entry>
std::string_view wordingOf(const Entry& e) {
    return russianTexts() ? e.russian : e.english;
}

}  // namespace reportengine
