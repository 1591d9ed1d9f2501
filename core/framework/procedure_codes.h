#pragma once
// The request, response and navigation codes that procedures of one program thread pass to
// each other. Each program thread has its own three codes, 0 when the thread starts.
//
//   core::RequestCode() = core::Request::Change;   // the record is in the file's buffer
//   runForm();
//   if (core::ResponseCode() == core::Response::Completed) ...

#include "platform/numeric/types.h"

namespace core {

namespace Request {
inline constexpr rt::Long None = 0;
inline constexpr rt::Long Insert = 1;
inline constexpr rt::Long Change = 2;
inline constexpr rt::Long Delete = 3;
inline constexpr rt::Long Select = 4;
}  // namespace Request

namespace Response {
inline constexpr rt::Long Completed = 1;  // saved, deleted, selected
inline constexpr rt::Long Cancelled = 2;  // cancelled or closed
}  // namespace Response

namespace Navigation {
inline constexpr rt::Long None = 0;        // plain save, or cancel
inline constexpr rt::Long AddAnother = 2000;  // saved from toolbar button 2000
}  // namespace Navigation

struct ProcedureCodes {
    rt::Long RequestCode = 0;     // handed to the next procedure called
    rt::Long ResponseCode = 0;    // left by the last procedure that returned
    rt::Long NavigationCode = 0;  // how an update form was completed from the toolbar
};

// The calling program thread's codes.
ProcedureCodes& procedureCodes();

inline rt::Long& RequestCode() { return procedureCodes().RequestCode; }
inline rt::Long& ResponseCode() { return procedureCodes().ResponseCode; }
inline rt::Long& NavigationCode() { return procedureCodes().NavigationCode; }

}  // namespace core
