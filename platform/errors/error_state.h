#pragma once
// The error state of a program thread: the code and text of the last failing runtime call and,
// for a file driver's error (code 90), the driver's own code and text. Each program thread has
// its own state (rt::perThread<ErrorState>()).

#include "platform/errors/error_codes.h"

#include <string>

namespace rt {

struct ErrorState {
    int code = 0;
    std::string text;         // cp1251
    std::string driverCode;   // set only by setDriverError
    std::string driverText;
};

// The current program thread's state.
ErrorState& errorState();

// Sets code with its text from the table (errorTextFor); clears the driver's code and text.
void setError(int code);
// Sets code with its own text; clears the driver's code and text.
void setError(int code, std::string text);
// A driver's error: code (normally err::DriverError) with the table's text, plus the driver's
// own code and text.
void setDriverError(int code, std::string driverCode, std::string driverText);
// No error: code 0, all texts empty.
void clearError();

int errorCode();
std::string errorText();
std::string fileErrorCode();
std::string fileErrorText();

}  // namespace rt
