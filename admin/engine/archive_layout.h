#pragma once
// The two BLOBs of an archived waybill (BN), built from and read back into the fixed record
// images of the store (rt::FileBase::image, setImage), so a restore gives back the records
// byte for byte.
//
//   HN_DATA  1204 bytes: byte 0 a blank (not read), bytes 1 to 1188 the HN record, 15 blanks.
//   DND      NND slots of 50 bytes, slot k from (k - 1) * 50: the 34 bytes of the NData
//            record, 16 blanks; one blank after the last slot (a waybill without lines: the
//            blank alone).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace admin::engine {

inline constexpr std::size_t kHeaderImage = 1188, kHeaderBlob = 1204;
inline constexpr std::size_t kLineImage = 34, kLineSlot = 50;

std::string headerBlob(std::string_view headerImage);
std::string linesBlob(const std::vector<std::string>& lineImages);

// The header's image; nullopt when the BLOB is too short.
std::optional<std::string> headerOf(std::string_view blob);
// Line k (1-based) of the lines BLOB; nullopt when the BLOB has no such slot.
std::optional<std::string> lineOf(std::string_view blob, std::size_t k);

}  // namespace admin::engine
