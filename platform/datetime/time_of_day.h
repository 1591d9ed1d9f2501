#pragma once
// Times of day: hundredths of a second since midnight plus 1 (1 is 00:00:00.00, 8640000 is
// 23:59:59.99); 0 means "no time".

#include "platform/numeric/types.h"

namespace rt {

inline constexpr Long kTimeOfDayMax = 8640000;  // 23:59:59.99
inline constexpr Long kHundredthsPerDay = 8640000;

// The time value of a clock reading; 0 when a part is out of range (hour 0..23, minute and
// second 0..59, hundredth 0..99).
Long timeOf(int hour, int minute, int second = 0, int hundredth = 0);

bool isValidTime(Long time);  // 1..kTimeOfDayMax

// Parts of a time; 0 for 0 and for any value outside 1..kTimeOfDayMax.
int hourOf(Long time);       // 0..23
int minuteOf(Long time);     // 0..59
int secondOf(Long time);     // 0..59
int hundredthOf(Long time);  // 0..99

}  // namespace rt
