/*
 * Reads clients, payment types and managers into the rows behind the header's drop lists and turns
 * a selection back into an identifier. The readers share readAll, which walks a file in key order
 * and reports a failed read itself. Rows and the shown names keep the same order, since a choice
 * is resolved by position alone. An unknown manager name can be added through the update
 * procedure.
 */
#include "stock/header_choices.h"

#include "core/data/records.h"
#include "core/names/messages.h"
#include "core/names/procedure_names.h"
#include "core/framework/procedure_codes.h"
#include "core/framework/procedure_table.h"
#include "core/standard_message.h"
#include "platform/errors/error_codes.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/view/view.h"
#include "platform/window/message_box.h"

namespace stock {

using namespace rt::literals;
using core::CLI;
using core::MN;
using core::STP;

rt::Long IdChoice::chosen() const {
    if (!window_) return 0;
    const int row = window_->selected(control_);
    // Window rows count from 1 and the vector from 0; no selection or a row outside the list gives
    // 0.
    if (row < 1 || row > static_cast<int>(rows_.size())) return 0;
    return rows_[static_cast<std::size_t>(row - 1)].id;
}

namespace {

// Every record of the file in the key's order, through `take`; false after a failed read.
template <class T, class Take>
bool readAll(rt::FileRef<T>& file, std::string_view key, std::string_view label, Take take) {
    rt::View v(file);
    v.setOrder(key);
    v.open(rt::View::From::Start);
    for (;;) {
        const int rc = v.next();
        // Running out of records is the normal end, so an empty file also returns true.
        if (rc == rt::err::RecordNotAvailable) return true;
        if (rc != 0) {
            core::StandardMessage(core::Msg::ReadFailed, label);
            return false;
        }
        take();
    }
}

}  // namespace

bool readParties(std::vector<IdChoice::Row>& rows) {
    // After a failed read the list holds the rows taken so far, so callers must check the result
    // before showing it.
    rows.clear();
    return readAll(CLI, "BY_NAME", "CLI", [&] { rows.push_back({CLI->ID, std::string(rt::clip(CLI->Name.view()))}); });
}

bool readPayTypes(std::vector<IdChoice::Row>& rows) {
    rows.clear();
    return readAll(STP, "BY_ID", "STP", [&] {
        // Records from 256 up are skipped, not treated as the end of the reading.
        if (STP->ID < 256) rows.push_back({STP->ID, std::string(rt::clip(STP->Data.view()))});
    });
}

bool readManagers(std::vector<std::string>& names) {
    names.clear();
    return readAll(MN, "BY_NAME", "MN", [&] { names.emplace_back(rt::clip(MN->NAME.view())); });
}

void showRows(rt::Window& w, int control, const std::vector<IdChoice::Row>& rows) {
    std::vector<std::string> names;
    names.reserve(rows.size());
    for (const IdChoice::Row& r : rows) names.push_back(r.name);
    w.setRows(control, rt::textRows(std::move(names)));
}

// The comparison is exact, including case; accepted strips trailing blanks from the typed name
// first.
bool ManagerChoice::known(std::string_view name) const {
    for (const std::string& n : names_)
        if (n == name) return true;
    return false;
}

bool ManagerChoice::addManager(std::string_view name, std::string& saved) {
    if (rt::message("Добавить новую запись?"_cp, "Запись не найдена"_cp, rt::Icon::Question,
                    rt::Button::Yes | rt::Button::No) != rt::Button::Yes)
        return false;
    MN.clear();
    // The typed name is placed in the record so that the update procedure starts from it.
    MN->NAME = name;
    core::RequestCode() = core::Request::Insert;
    core::callNamed(core::Proc::Update_MN);
    if (core::ResponseCode() != core::Response::Completed) return false;
    // The name is taken back from the record, as it may differ from the one typed; accepted then
    // looks it up in the refilled list.
    saved = std::string(rt::clip(MN->NAME.view()));
    return true;
}

}  // namespace stock
