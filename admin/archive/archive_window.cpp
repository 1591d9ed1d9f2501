#include "admin/archive/archive_window.h"

#include "core/data/records/clients.h"
#include "core/posting_message.h"
#include "core/start_settings.h"
#include "core/names/warehouses.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"

namespace admin {

using namespace rt::literals;

engine::LockAttempts& ArchiveWindow::lockAttempts() {
    static engine::LockAttempts attempts;
    return attempts;
}

void ArchiveWindow::runControls(rt::Window& w, std::string_view runText) {
    changeButton(kChange, "&Изменить"_cp);
    button(kMarkAll, "Отметить все"_cp, [this] { markAll(true); }).icon = "BOXON.ICO";
    button(kClearAll, "Снять все"_cp, [this] { markAll(false); }).icon = "BOXOFF.ICO";
    button(kRun, runText, [this] { startRun(); }).icon = "ARC.ICO";
    w.progress(kProgress, 0, 100);
    w.readOnlyEntry(kStatus, rt::bind(status_), "@s60");
}

void ArchiveWindow::setup() {
    rt::Window& w = window();
    w.setMinimumSize(w.width(), w.height());
    w.setHidden(kProgress, true);
    w.setHidden(kStatus, true);
}

namespace {

// A client's name (from 100 on) or the warehouse's.
std::string partyName(rt::Long party, std::string_view clientName) {
    if (party >= 100) return std::string(clientName);
    if (party < 1 || party > core::AllWarehouses) return {};
    return std::string(core::Qlt_Name[static_cast<std::size_t>(party)].view());
}

}  // namespace

void ArchiveWindow::archiveList(std::string_view format) {
    listBox(kList, format, 10).icons = {"~BoxOn.Ico", "~BoxOff.Ico"};
}

void ArchiveWindow::markColumn(const rt::Byte& mark, rt::Byte marked) {
    column([&mark, marked] {
        rt::ListCell c(std::to_string(mark));
        c.icon = mark == marked ? 1 : 2;
        return c;
    });
}

void ArchiveWindow::partyColumns(const rt::Long& from, const rt::Long& to) {
    column([&from] { return partyName(from, core::CLI->Name.view()); });
    column([&to] { return partyName(to, core::ACLI->Name.view()); });
    extra(*core::CLI);
    extra(*core::ACLI);
}

void ArchiveWindow::markAll(bool on) {
    rt::Window& w = window();
    w.setHourglass(true);
    const core::posting::Result r = mark(on);
    w.setHourglass(false);
    if (!r.done()) {
        rt::message(r.text, r.caption, core::posting::messageIcon(r.icon));
        return;
    }
    forceRefresh = true;
    RefreshWindow();
}

void ArchiveWindow::startRun() {
    rt::Window& w = window();
    w.setProgress(kProgress, 0);
    w.setHidden(kProgress, false);
    const core::posting::Result r = pass({.locks = lockAttempts(),
                                         .progress =
                                             [&w](rt::Long read, rt::Long total) {
                                                 w.setProgress(kProgress, total ? static_cast<int>(read * 100 / total) : 100);
                                             },
                                         .saving =
                                             [this, &w] {
                                                 w.setHidden(kProgress, true);
                                                 status_ = savingText();
                                                 w.setHidden(kStatus, false);
                                                 w.display(kStatus);
                                             }});
    rt::message(r.text, r.caption, core::posting::messageIcon(r.icon));
    w.setHidden(kStatus, true);
    forceRefresh = true;
    RefreshWindow();
}

}  // namespace admin
