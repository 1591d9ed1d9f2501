/*
 * Looks procedures up by name, so that callers need not know the code that implements them. A
 * missing entry is what makes a name a placeholder: nothing is stored for it, and storing an empty
 * function erases the entry.
 */
#include "core/framework/procedure_table.h"

#include "core/framework/procedure.h"
#include "core/framework/procedure_codes.h"
#include "core/names/messages.h"
#include "core/standard_message.h"
#include "platform/thread/scheduler.h"

#include <map>

namespace core {

namespace {

// Created on first use, so entries can be registered during static initialisation. std::less<>
// lets find() take a string_view without building a string.
std::map<std::string, NamedProcedure, std::less<>>& table() {
    static std::map<std::string, NamedProcedure, std::less<>> entries;
    return entries;
}

}  // namespace

void procedureNotBuilt(std::string_view name) {
    StandardMessage(Msg::NotBuilt, name);
    ResponseCode() = Response::Cancelled;
}

void setNamedProcedure(std::string_view name, NamedProcedure procedure) {
    auto& t = table();
    if (procedure)
        t.insert_or_assign(std::string(name), std::move(procedure));
    else if (auto it = t.find(name); it != t.end())
        t.erase(it);
}

void clearNamedProcedures() { table().clear(); }

bool isPlaceholder(std::string_view name) { return table().find(name) == table().end(); }

std::vector<std::string> namedProcedures() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : table()) names.push_back(name);
    return names;
}

void callNamed(std::string_view name) {
    const auto& t = table();
    if (auto it = t.find(name); it != t.end()) {
        const NamedProcedure p = it->second;  // the table may change while it runs
        p();
    } else {
        procedureNotBuilt(name);
    }
}

int startNamed(std::string_view name) {
    // The name is copied because the caller's view may be gone before the new thread runs.
    return rt::start([n = std::string(name)] { callNamed(n); }, kProcedureStack);
}

}  // namespace core
