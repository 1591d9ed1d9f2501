/*
 * Packs a clock reading into one number and splits it again. The added 1 keeps midnight apart from
 * 0.
 */
#include "platform/datetime/time_of_day.h"

namespace rt {

Long timeOf(int hour, int minute, int second, int hundredth) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        hundredth < 0 || hundredth > 99)
        return 0;
    // 17:30 gives 1050 minutes, 63000 seconds, 6300000 hundredths, and so 6300001.
    return ((hour * 60 + minute) * 60 + second) * 100 + hundredth + 1;
}

bool isValidTime(Long time) { return time >= 1 && time <= kTimeOfDayMax; }

int hourOf(Long time) { return isValidTime(time) ? (time - 1) / 360000 : 0; }
// For 6300001: 6300000 / 6000 is 1050 minutes, and % 60 leaves 30.
int minuteOf(Long time) { return isValidTime(time) ? (time - 1) / 6000 % 60 : 0; }
int secondOf(Long time) { return isValidTime(time) ? (time - 1) / 100 % 60 : 0; }
int hundredthOf(Long time) { return isValidTime(time) ? (time - 1) % 100 : 0; }

}  // namespace rt
