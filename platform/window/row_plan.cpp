/*
 * Works out the rows of one container from a flat list of controls linked by parent numbers. The
 * direct children are grouped by their row number, tab strips are moved above the list they
 * follow, and each group then gets its shape, its growth and its prompt and field pairs. A last
 * pass compares neighbouring rows to find headings, so it needs the shapes of the rows already
 * settled.
 */
#include "platform/window/row_plan.h"

#include "platform/window/window.h"

#include <algorithm>
#include <map>
#include <set>

namespace rt {

namespace {

// These types are left out of the plan even when they are direct children of the container.
bool takesNoRow(ControlType t) {
    return t == ControlType::Menu || t == ControlType::MenuItem || t == ControlType::ToolButton ||
           t == ControlType::Separator || t == ControlType::Tab;
}

bool expands(ControlType t) {
    return t == ControlType::List || t == ControlType::Text || t == ControlType::Sheet || t == ControlType::Image ||
           t == ControlType::Surface;
}

const Control* byNumber(const std::vector<const Control*>& controls, int n) {
    for (const Control* c : controls)
        if (c->number == n) return c;
    return nullptr;
}

// Climbs from parent to parent, so a list on a tab counts as inside the tab's sheet. The climb
// ends without a match at parent 0, at a number not in the list, or at a control that is its own
// parent.
bool inside(const std::vector<const Control*>& controls, const Control& c, int container) {
    for (int p = c.parent; p > 0;) {
        if (p == container) return true;
        const Control* up = byNumber(controls, p);
        if (!up || up->parent == p) return false;
        p = up->parent;
    }
    return false;
}

// A sheet none of whose tabs holds a control.
bool tabStrip(const Control& sheet, const std::vector<const Control*>& controls) {
    // The tabs are gathered first, so the answer does not depend on the order of the controls. A
    // sheet without tabs counts as a strip as well.
    if (sheet.type != ControlType::Sheet) return false;
    std::set<int> tabs;
    for (const Control* c : controls)
        if (c->type == ControlType::Tab && c->parent == sheet.number) tabs.insert(c->number);
    for (const Control* c : controls)
        if (tabs.count(c->parent)) return false;
    return true;
}

// A list, text, image, or a sheet holding one of those (a tab strip never grows).
bool grows(const Control& c, const std::vector<const Control*>& controls) {
    if (c.type != ControlType::Sheet) return expands(c.type);
    if (tabStrip(c, controls)) return false;
    for (const Control* d : controls)
        if (d != &c && expands(d->type) && inside(controls, *d, c.number)) return true;
    return false;
}

}  // namespace

int RowPlan::buddyOf(int prompt) const {
    for (const auto& [p, f] : buddies)
        if (p == prompt) return f;
    return 0;
}

bool RowPlan::isTabStrip(int sheet) const {
    return std::find(tabStrips.begin(), tabStrips.end(), sheet) != tabStrips.end();
}

RowPlan planRows(const std::vector<const Control*>& controls, int container) {
    RowPlan plan;
    // The map sorts the rows by their number, while controls within a row keep the order of the
    // list. An entry is created only when a control is put in it, so no row is empty.
    std::map<int, std::vector<const Control*>> logical;
    for (const Control* c : controls) {
        if (c->parent != container || takesNoRow(c->type)) continue;
        if (c->placed)
            plan.placed.push_back(c->number);
        else
            logical[c->row].push_back(c);
    }
    // Pointers into the map let rows be reordered without copying them; the map must not change
    // from here on.
    std::vector<const std::vector<const Control*>*> order;
    for (const auto& [r, items] : logical) order.push_back(&items);
    // A tab strip that follows a list stands right above that list, so its tabs head the rows
    // they choose.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto& items = *order[i];
        if (items.size() != 1 || !tabStrip(*items[0], controls)) continue;
        // Looks upward for the nearest row with a list. With button, list, strip the strip at 2
        // moves to 1 and the list slides down to 2. Since j is below i, erasing first does not
        // shift the insertion point, and position i then holds a row already examined, so the loop
        // misses none.
        for (std::size_t j = i; j-- > 0;) {
            const bool hasList = std::any_of(order[j]->begin(), order[j]->end(),
                                             [](const Control* c) { return c->type == ControlType::List; });
            if (!hasList) continue;
            const auto* strip = order[i];
            order.erase(order.begin() + static_cast<std::ptrdiff_t>(i));
            order.insert(order.begin() + static_cast<std::ptrdiff_t>(j), strip);
            break;
        }
    }
    for (const auto* items : order) {
        PlannedRow row;
        bool allButtons = true;
        for (const Control* c : *items) {
            row.controls.push_back(c->number);
            allButtons = allButtons && c->type == ControlType::Button;
            if (tabStrip(*c, controls)) plan.tabStrips.push_back(c->number);
            if (grows(*c, controls)) row.grows = true;
        }
        const Control& first = *items->front();
        // The order of the tests matters: a lone button is Buttons, not Single, and a lone prompt
        // falls through to Single. A row of prompts only is Fields for now and may become Headings
        // below.
        if (first.type == ControlType::Prompt && items->size() >= 2)
            row.shape = PlannedRow::Shape::Fields;
        else if (allButtons)
            row.shape = PlannedRow::Shape::Buttons;
        else if (items->size() == 1)
            row.shape = PlannedRow::Shape::Single;
        else
            row.shape = PlannedRow::Shape::Mixed;
        // Only direct neighbours pair up: prompt, entry, check gives the entry as buddy and leaves
        // the check without a prompt.
        for (std::size_t i = 0; i + 1 < items->size(); ++i)
            if ((*items)[i]->type == ControlType::Prompt && (*items)[i + 1]->type != ControlType::Prompt)
                plan.buddies.emplace_back((*items)[i]->number, (*items)[i + 1]->number);
        plan.anyGrows = plan.anyGrows || row.grows;
        plan.rows.push_back(std::move(row));
    }
    // Prompts alone over a row of fields head those fields.
    int widest = 0;
    bool headed = false;
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        PlannedRow& r = plan.rows[i];
        // The prompt is not counted as a field. A row that turns into headings is counted here
        // too, but n prompts add only n - 1, fewer than the fields under it, so it cannot raise
        // the maximum.
        if (r.shape == PlannedRow::Shape::Fields) widest = std::max(widest, static_cast<int>(r.controls.size()) - 1);
        if (i + 1 >= plan.rows.size() || r.controls.size() < 2) continue;
        const bool prompts = std::all_of(r.controls.begin(), r.controls.end(), [&](int n) {
            const Control* c = byNumber(controls, n);
            return c && c->type == ControlType::Prompt;
        });
        const PlannedRow& next = plan.rows[i + 1];
        // There must be a field for each heading: two prompts over a prompt with three fields pass
        // (3 >= 2), two prompts over a prompt with one field do not (1 < 2).
        if (prompts && next.shape == PlannedRow::Shape::Fields && next.controls.size() - 1 >= r.controls.size()) {
            r.shape = PlannedRow::Shape::Headings;
            headed = true;
            std::erase_if(plan.buddies, [&](const auto& b) {
                return std::find(r.controls.begin(), r.controls.end(), b.first) != r.controls.end();
            });
        }
    }
    // One column for the prompts plus the widest row's fields, so three fields give 4.
    if (headed) plan.columns = widest + 1;
    // The canvas of placed controls takes extra height even when no row grows.
    if (!plan.placed.empty()) plan.anyGrows = true;
    return plan;
}

RowPlan planRows(const Window& w, int container) {
    return planRows(w.controls(), container);
}

}  // namespace rt
