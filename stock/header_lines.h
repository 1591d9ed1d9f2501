#pragma once
// The lines of the waybill in the HN buffer as a list inside its header form: NData by
// BY_HN for HN:ID (filter "ND:ID_HN = BRW6::Sort1:Reset:HN:ID", the bound name held in
// resetId), joined to the goods; buttons "&Добавить", "&Изменить", "&Удалить" call the
// line form by name (a new line with ND:ID_HN := HN:ID), on the waybill's sending
// warehouse when that is one. The line form writes the header: afterwards the form's buffer
// holds its edits again and `afterLineForm` takes what is stored. From the first new line on
// the counter file stays open until the header form ends (kept_counter.h).

#include "core/data/new_id.h"
#include "core/data/records.h"
#include "core/framework/page_list.h"
#include "platform/window/window.h"

#include <functional>
#include <optional>
#include <string>

namespace stock {

class HeaderLines {
public:
    // afterLineForm: run with the form's buffer back in HN after every call of the line form.
    HeaderLines(std::string lineForm, bool netPriceColumn, std::function<void()> afterLineForm);

    core::PageList& list() { return list_; }
    // The list box and its three buttons (numbers list, list + 1 .. list + 3).
    void layout(rt::Window& w, int listControl, int visibleRows = 8);

    rt::Long resetId = 0;

private:
    void callLineForm();

    core::PageList list_;
    std::string lineForm_;
    bool net_;
    std::function<void()> after_;
    std::optional<core::CounterFile> counters_;
};

}  // namespace stock
