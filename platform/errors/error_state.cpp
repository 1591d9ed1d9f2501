/*
 * Records the last error of the current program thread. Each setter writes all four fields, so
 * driver details of an earlier error cannot linger beside a new code.
 */
#include "platform/errors/error_state.h"

#include "platform/errors/error_texts.h"
#include "platform/thread/per_thread.h"

namespace rt {

ErrorState& errorState() { return perThread<ErrorState>(); }

void setError(int code) { setError(code, errorTextFor(code)); }

// The text arrives by value, so even the state's own text may be passed in.
void setError(int code, std::string text) {
    ErrorState& s = errorState();
    s.code = code;
    s.text = std::move(text);
    s.driverCode.clear();
    s.driverText.clear();
}

void setDriverError(int code, std::string driverCode, std::string driverText) {
    ErrorState& s = errorState();
    s.code = code;
    // The text is fixed now; a later language switch does not change a recorded error.
    s.text = errorTextFor(code);
    s.driverCode = std::move(driverCode);
    s.driverText = std::move(driverText);
}

void clearError() {
    ErrorState& s = errorState();
    s.code = 0;
    s.text.clear();
    s.driverCode.clear();
    s.driverText.clear();
}

int errorCode() { return errorState().code; }
std::string errorText() { return errorState().text; }
std::string fileErrorCode() { return errorState().driverCode; }
std::string fileErrorText() { return errorState().driverText; }

}  // namespace rt
