#include "refbooks/goods/priority_panel.h"

#include "core/data/records/clients.h"
#include "core/data/records/disposal_priorities.h"
#include "core/data/records/goods.h"
#include "core/framework/procedure.h"
#include "core/framework/shared_toolbar.h"
#include "core/standard_message.h"
#include "platform/errors/error_codes.h"
#include "platform/text/cp1251.h"
#include "platform/window/dialogs.h"
#include "platform/window/queue_rows.h"
#include "refbooks/goods/priority_form.h"
#include "refbooks/goods/priority_level.h"

#include <algorithm>

namespace refbooks {

using namespace rt::literals;
using core::ACC;
using core::CLI;

void PriorityPanel::layout(rt::Window& w) {
    w.list(kList, "20R(2)|M~No~@n3@160L(2)|M~Поставщик~@s40@40R(2)~% выбытия~@n3@",
           rt::queueRows(rows_, &Row::no, &Row::supplier, &Row::percent), 6);
    w.button(kNew, "Новая"_cp);
    w.button(kChange, "Изменить"_cp);
    w.button(kDelete, "Удалить"_cp);
    w.button(kRaise, {}, "UP.ICO").tooltip = "Повысить приоритет"_cp;
    w.button(kLower, {}, "DOWN.ICO").tooltip = "Понизить приоритет"_cp;
}

void PriorityPanel::setup(rt::Window& w) {
    for (int key : {rt::Key::MouseLeft2, rt::Key::ctrl(rt::Key::Enter), rt::Key::Insert, rt::Key::Delete,
                    rt::Key::MouseRight})
        w.alert(kList, key);
}

void PriorityPanel::takeToolbar(rt::Window& w) {
    core::SharedToolbar& t = core::sharedToolbar();
    t.disableAll();
    t.setEnabled(core::Tool::Insert, w.enabled(kNew));
    t.setEnabled(core::Tool::Change, w.enabled(kChange));
    t.setEnabled(core::Tool::Delete, w.enabled(kDelete));
    t.setEnabled(core::Tool::Ditto, false);
    t.setTooltip(core::Tool::Insert, "Добавить новую запись"_cp);
    t.setOwner(rt::currentThread());
    t.display();
}

bool PriorityPanel::refresh(rt::Window& w) {
    if (built_ && builtFor == core::STV->ID) return true;
    builtFor = core::STV->ID;
    built_ = true;
    return rebuild(w, {});
}

bool PriorityPanel::rebuild(rt::Window& w, const std::string& highlight) {
    const int before = w.selected(kList);
    rows_.free();
    ACC.clear();
    ACC->ID = builtFor;
    int rc = ACC.setOrderAt("BY_ACC");
    while (rc == 0) {
        rc = ACC.next();
        if (rc != 0 || ACC->ID != builtFor) break;
        Row r;
        r.no = ACC->NO;
        r.percent = ACC->PRO;
        r.goods = ACC->ID;
        r.supplierId = ACC->ID_CLI;
        r.position = ACC.position();
        CLI.clear();
        CLI->ID = ACC->ID_CLI;
        if (CLI.get("BY_ID") == 0) r.supplier = CLI->Name.view();
        rows_.add(std::move(r));
    }
    if (rc != 0 && rc != rt::err::RecordNotAvailable) {
        core::StandardMessage(35, "Acc");
        w.close();
        return false;
    }
    int row = 0;
    for (std::size_t i = 1; i <= rows_.count() && !highlight.empty(); ++i)
        if (rows_.get(i)->position == highlight) row = static_cast<int>(i);
    if (row == 0 && !rows_.empty()) row = std::clamp(before, 1, static_cast<int>(rows_.count()));
    w.setRows(kList, rt::queueRows(rows_, &Row::no, &Row::supplier, &Row::percent));
    w.setSelected(kList, row);
    const bool any = !rows_.empty();
    for (int b : {kChange, kDelete, kRaise, kLower}) w.setEnabled(b, any);
    return true;
}

bool PriorityPanel::event(rt::Window& w, const rt::WindowEvent& ev) {
    if (ev.event == rt::Ev::Accepted && ev.control >= kNew && ev.control <= kLower) {
        press(w, ev.control);
        return true;
    }
    if (ev.control != kList) return false;
    if (ev.event == rt::Ev::AlertKey) {
        switch (ev.key) {
        case rt::Key::MouseLeft2:
        case rt::Key::ctrl(rt::Key::Enter): press(w, kChange); break;
        case rt::Key::Insert: press(w, kNew); break;
        case rt::Key::Delete: press(w, kDelete); break;
        case rt::Key::MouseRight: popup(w); break;
        default: break;
        }
    }
    return true;
}

void PriorityPanel::popup(rt::Window& w) {
    const bool any = !rows_.empty();
    const std::string text = any ? std::string("Новая|Изменить|Удалить"_cp) : std::string("Новая|~Изменить|~Удалить"_cp);
    const int item = rt::popup(text);
    if (item >= 1 && item <= 3) press(w, kNew + item - 1);
}

void PriorityPanel::press(rt::Window& w, int button) {
    if (!w.enabled(button)) return;
    switch (button) {
    case kNew:
        ACC.clear();
        ACC->ID = builtFor;
        callForm(w, core::Request::Insert);
        break;
    case kChange:
        if (readHighlighted(w)) callForm(w, core::Request::Change);
        break;
    case kDelete:
        if (readHighlighted(w)) callForm(w, core::Request::Delete);
        break;
    case kRaise: changeLevel(w, 1); break;
    case kLower: changeLevel(w, 0); break;
    default: break;
    }
}

// The highlighted entry as stored, current in ACC and watched for changes of other stations.
bool PriorityPanel::readHighlighted(rt::Window& w) {
    const int row = w.selected(kList);
    if (row < 1 || static_cast<std::size_t>(row) > rows_.count()) return false;
    ACC.watch();
    if (ACC.getAt(rows_.get(static_cast<std::size_t>(row))->position) != 0) {
        core::StandardMessage(35, "Acc");
        rebuild(w, {});
        return false;
    }
    return true;
}

void PriorityPanel::callForm(rt::Window& w, rt::Long request) {
    for (;;) {
        core::RequestCode() = request;
        core::NavigationCode() = core::Navigation::None;
        { PriorityForm f; f.run(); }
        if (core::NavigationCode() != core::Navigation::AddAnother) break;
        request = core::Request::Insert;
        ACC.clear();
        ACC->ID = builtFor;
    }
    const bool saved = core::ResponseCode() == core::Response::Completed && request != core::Request::Delete;
    rebuild(w, saved ? ACC.position() : std::string());
}

void PriorityPanel::changeLevel(rt::Window& w, rt::Byte direction) {
    if (!readHighlighted(w)) return;
    const std::string at = ACC.position();
    core::RequestCode() = 0;
    Change_ACC(direction);
    rebuild(w, at);
}

}  // namespace refbooks
