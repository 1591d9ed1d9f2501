/*
 * Reads the organisation clients from ACLI into a vector in name order and presents such a vector
 * as the rows of a drop list. The rows refer to the vector and do not copy it, so a later refill
 * shows through them.
 */
#include "refbooks/clients/organisations.h"

#include "core/data/records/clients.h"
#include "core/names/messages.h"
#include "core/standard_message.h"
#include "platform/errors/error_codes.h"
#include "platform/view/view.h"
#include "refbooks/clients/client_ids.h"

#include <string>

namespace refbooks {

using core::ACLI;

namespace {

class OrganisationRows : public rt::RowSource {
public:
    explicit OrganisationRows(const std::vector<Organisation>& list) : list_(list) {}
    std::size_t count() const override { return list_.size(); }
    rt::ListCell cell(std::size_t row, std::size_t) const override {
        // Rows count from 1: row 1 is list_[0], and a row outside 1..size gives an empty cell.
        if (row < 1 || row > list_.size()) return {};
        return rt::ListCell{std::string(list_[row - 1].name.view())};
    }

private:
    const std::vector<Organisation>& list_;
};

}  // namespace

bool readOrganisations(std::vector<Organisation>& out) {
    out.clear();
    rt::View v(ACLI);
    v.setOrder("BY_NAME");
    v.setFilter("ACLI:ID % 100 = 0");
    if (v.open(rt::View::From::Start) != 0) core::StandardMessage(core::Msg::ListOpenFailed);
    for (;;) {
        const int rc = v.next();
        // The end of the view is success, so true may come with an empty vector; a read error
        // keeps the records gathered so far.
        if (rc == rt::err::RecordNotAvailable) return true;
        if (rc != 0) {
            core::StandardMessage(core::Msg::ReadFailed, "ACLI");
            return false;
        }
        if (isOrganisation(ACLI->ID)) out.push_back({ACLI->Name, ACLI->ID});  // also unfiltered
    }
}

std::shared_ptr<rt::RowSource> organisationRows(const std::vector<Organisation>& list) {
    return std::make_shared<OrganisationRows>(list);
}

}  // namespace refbooks
