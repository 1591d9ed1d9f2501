#include "core/mainwindow/procedure_table.h"

#include "core/framework/procedure.h"
#include "core/framework/procedure_codes.h"
#include "core/standard_message.h"
#include "platform/thread/scheduler.h"

#include <map>

namespace core {

namespace {

std::map<std::string, NamedProcedure, std::less<>>& table() {
    static std::map<std::string, NamedProcedure, std::less<>> entries;
    return entries;
}

}  // namespace

const std::vector<std::string_view>& namedProcedureNames() {
    static const std::vector<std::string_view> names = {
        // started from the main menu and toolbar
        "Browse:USR", "Change:Password", "Browse:STP", "Browse:CLI", "Browse:TTV", "Browse:STV",
        "Browse:In", "Browse:Out", "Browse:Kas", "Browse:Fac", "Move:STV", "Browse:Fiction",
        "Browse:Memo", "Browse:OOP", "Select:HS", "Print:PriceList", "Print:Ost", "Check:Out",
        "Check:In", "Check:Kassa:Day", "Reestr:Out", "Reestr:In", "Print:Cli:Card",
        "Print:STV:Card", "Check:MN", "Check:Prib", "TVK:Manager", "Browse:Backup",
        "Browse:Restore",
        // called by lists and forms on their own thread
        "Make:Fiction", "Update:KAS", "Print:Menu", "TVK:Manager:Nakl", "TVK:Manager:Kas",
    };
    return names;
}

void procedureNotBuilt(std::string_view name) {
    StandardMessage(6, name);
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
    return rt::start([n = std::string(name)] { callNamed(n); }, kProcedureStack);
}

}  // namespace core
