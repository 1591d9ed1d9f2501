#pragma once
// The order of a layout's bands as the designer builds it: Page Header, Report Header, the
// groups from the outermost in, each Group Break followed by its Group Header, the Detail
// bands, the Group Footers from the innermost out, Report Footer, Page Footer. A band names
// its Group Break by its number (PARENTID, the position plus 1); break levels count from the
// outermost group.

#include <array>
#include <cstddef>
#include <optional>

#include "reportengine/model/report_model.h"

namespace designer {

using reportengine::BandType;
using reportengine::Report;

// The file keeps a band's number in one byte.
inline constexpr std::size_t kMaxBands = 255;
inline constexpr rt::Long kNewBandHeight = 48;

// Which band types Band / New offers, by type 1..8 (index type - 1).
std::array<bool, 8> newBandEnable(const Report& r);

// Group types are placed against a target band.
bool needsTarget(BandType type);
// The band the new band of the type is placed against when the user points at `band`; none
// when that band cannot take it.
std::optional<std::size_t> insertTarget(const Report& r, BandType type, std::size_t band);

// Inserts a new band of the type (a group type against its target) and renumbers; the new
// band's index. The band is as wide as the paper within its margins and 48 high.
std::size_t insertBand(Report& r, BandType type, std::optional<std::size_t> target);

// Removes the band with its frames; bands of a deleted group move to its outer group.
void removeBand(Report& r, std::size_t band);

// Whether a Group Break has a Group Header or Footer (it cannot be deleted then).
bool hasGroupChildren(const Report& r, std::size_t band);
// A Detail band is deleted only beside another Detail band.
bool deletable(const Report& r, std::size_t band);

// Parents renumbered after a band left, and the break levels counted again.
void renumberBands(Report& r);

}  // namespace designer
