/*
 * Keeps one process-wide map from procedure names to callables, so that a menu or form can run a
 * procedure it knows only by name. setNamedProcedure fills the map, callNamed looks a name up and
 * runs it on the calling thread, and startNamed does the same on a new thread. A name with no
 * entry is a normal case: it ends in a message and a Cancelled response.
 */
#include "core/mainwindow/procedure_table.h"

#include "core/framework/procedure.h"
#include "core/framework/procedure_codes.h"
#include "core/names/messages.h"
#include "core/names/procedure_names.h"
#include "core/standard_message.h"
#include "platform/thread/scheduler.h"

#include <map>

namespace core {

namespace {

// A static inside the function is built on first use, so entries can be set at any point of
// start-up. std::less<> lets find take a string_view without building a string.
std::map<std::string, NamedProcedure, std::less<>>& table() {
    static std::map<std::string, NamedProcedure, std::less<>> entries;
    return entries;
}

}  // namespace

const std::vector<std::string_view>& namedProcedureNames() {
    static const std::vector<std::string_view> names = {
        // started from the main menu and toolbar
        Proc::Browse_USR, Proc::Change_Password, Proc::Browse_STP, Proc::Browse_CLI,
        Proc::Browse_TTV, Proc::Browse_STV, Proc::Browse_In, Proc::Browse_Out, Proc::Browse_Kas,
        Proc::Browse_Fac, Proc::Move_STV, Proc::Browse_Fiction, Proc::Browse_Memo, Proc::Browse_OOP,
        Proc::Select_HS, Proc::Print_PriceList, Proc::Print_Ost, Proc::Check_Out, Proc::Check_In,
        Proc::Check_Kassa_Day, Proc::Reestr_Out, Proc::Reestr_In, Proc::Print_Cli_Card,
        Proc::Print_STV_Card, Proc::Check_MN, Proc::Check_Prib, Proc::TVK_Manager,
        Proc::Browse_Backup, Proc::Browse_Restore,
        // called by lists and forms on their own thread
        Proc::Make_Fiction, Proc::Update_KAS, Proc::Print_Menu, Proc::TVK_Manager_Nakl,
        Proc::TVK_Manager_Kas,
    };
    return names;
}

void procedureNotBuilt(std::string_view name) {
    StandardMessage(Msg::NotBuilt, name);
    ResponseCode() = Response::Cancelled;
}

// A second registration replaces the first. An empty callable removes the entry, and isPlaceholder
// is then true for the name again.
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
    // The lambda owns a copy of the name, because the caller's view may be gone before the new
    // thread reads it.
    return rt::start([n = std::string(name)] { callNamed(n); }, kProcedureStack);
}

}  // namespace core
