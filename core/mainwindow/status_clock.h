#pragma once
// The date and time zones of the main window's status bar.

#include "platform/numeric/types.h"

#include <string>

namespace core {

// "Понедельник, 05.03.2001": the weekday of the day number (modulo 7, 0 Sunday), a comma
// and a blank, then dd.mm.yyyy (cp1251).
std::string statusDateText(rt::Long date);
// "17:05": hours and minutes of the time value.
std::string statusTimeText(rt::Long time);

}  // namespace core
