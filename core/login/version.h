#pragma once
// The version data that the splash and the About window show.

#include <string>
#include <string_view>

namespace core {

inline constexpr std::string_view kVersionText = "1.00";
inline constexpr int kBuildNumber = 602;

// The build number with four digits: "0602".
std::string buildNumberText();

// The build's date and time as the About window shows them, "dd.mm.yy hh:mm", from texts in
// the form of __DATE__ ("Mmm dd yyyy", the day blank-padded) and __TIME__ ("hh:mm:ss").
// A date it cannot read is given as it is.
std::string buildStamp(std::string_view date, std::string_view time);

}  // namespace core
