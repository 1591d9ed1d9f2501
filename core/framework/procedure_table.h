#pragma once
// The procedures the main window starts, and the neighbours' procedures the other lists and
// forms call, by name. Until its subsystem is built, an entry is a placeholder that shows
// standard message 6 with the procedure's name and returns (ResponseCode 2); a subsystem
// puts its real procedure in at program start:
//
//     core::setNamedProcedure(core::Proc::Browse_CLI, [] { core::callProcedure<ClientList>(0); });
//     core::startNamed(core::Proc::Browse_CLI);  // a menu entry: a thread of its own
//     core::callNamed(core::Proc::Update_KAS);   // on this thread, RequestCode already set
//
// The names are in core/names/procedure_names.h. One table for all threads.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

using NamedProcedure = std::function<void()>;

// Replaces the entry (empty: the placeholder again). The name need not be in the list above.
void setNamedProcedure(std::string_view name, NamedProcedure procedure);
// Every entry back to the placeholder (tests).
void clearNamedProcedures();
// True while the entry is the placeholder.
bool isPlaceholder(std::string_view name);
// The names with an entry, in name order.
std::vector<std::string> namedProcedures();

// Runs the entry on this thread; a name without an entry runs the placeholder.
void callNamed(std::string_view name);
// Starts the entry on a new program thread (stack 25000) and goes on at once: the thread's
// number, 0 when none could be started.
int startNamed(std::string_view name);

// The placeholder: standard message 6 with the name, then ResponseCode 2.
void procedureNotBuilt(std::string_view name);

}  // namespace core
