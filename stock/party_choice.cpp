/*
 * Reads ACLI in name order into a vector and a drop list that run in step: list row n is parties[n
 * - 1].
 */
#include "stock/party_choice.h"

#include "core/data/records.h"
#include "core/names/messages.h"
#include "core/standard_message.h"
#include "platform/errors/error_codes.h"
#include "platform/view/view.h"
#include "platform/window/queue_rows.h"

namespace stock {

bool fillParties(rt::Window& w, int dropList, std::vector<Party>& parties, rt::Long chosen) {
    using core::ACLI;
    parties.clear();
    rt::View v(ACLI);
    v.setOrder("BY_NAME");
    v.open(rt::View::From::Start);
    for (;;) {
        const int rc = v.next();
        if (rc == rt::err::RecordNotAvailable) break;
        if (rc != 0) {
            // The parties read so far stay in the vector, but the drop list keeps its old rows.
            core::StandardMessage(core::Msg::ReadFailed, "ACLI");
            return false;
        }
        parties.push_back({ACLI->ID, std::string(ACLI->Name.view())});
    }
    std::vector<std::string> names;
    int selected = 0;
    for (std::size_t i = 0; i < parties.size(); ++i) {
        names.push_back(parties[i].name);
        // Rows count from 1: a match at i = 2 selects row 3. Without a match, or with chosen 0,
        // row 0 leaves nothing selected.
        if (parties[i].id == chosen && chosen != 0) selected = static_cast<int>(i) + 1;
    }
    w.setRows(dropList, rt::textRows(std::move(names)));
    w.setSelected(dropList, selected);
    return true;
}

}  // namespace stock
