/*
 * Runs sequences of fills and skips over five clients and compares the ids left in the window, and
 * the unread count of the last step, with a table. Every case opens its own view and starts with
 * an empty window, so the cases do not depend on each other, while the steps within a case share
 * both.
 */
#include "core/framework/row_window.h"

#include "core/framework/framework_test_util.h"

#include <any>

namespace core::testing {
namespace {

using Dir = RowWindow::Direction;

// One call on the window. A skip ignores the direction, since it reads forward.
struct Step {
    enum Kind { Fill, Skip } kind;
    Dir direction;
    int count;
};

using RowWindowTest = FrameworkTest;

// Clients 1..5 by number, a page of 3 rows.
TEST_F(RowWindowTest, ReadsWhatItIsToldAndKeepsAPage) {
    for (rt::Long id = 1; id <= 5; ++id) addClient(id, std::string("Клиент "_cp) + std::to_string(id));
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool evenOnly;
        std::vector<rt::Long> rows;
        int unread;  // of the last step
    } cases[] = {
        {"a first page forward", {{Step::Fill, Dir::Forward, 3}}, false, {1, 2, 3}, 0},
        {"more than the view holds keeps the last page", {{Step::Fill, Dir::Forward, 7}}, false, {3, 4, 5}, 2},
        {"one down past the edge drops the top row",
         {{Step::Fill, Dir::Forward, 3}, {Step::Fill, Dir::Forward, 1}}, false, {2, 3, 4}, 0},
        {"one up at the top reads nothing",
         {{Step::Fill, Dir::Forward, 3}, {Step::Fill, Dir::Backward, 1}}, false, {1, 2, 3}, 1},
        {"backward from the start is the last page", {{Step::Fill, Dir::Backward, 3}}, false, {3, 4, 5}, 0},
        {"a page up from the bottom",
         {{Step::Fill, Dir::Backward, 2}, {Step::Fill, Dir::Backward, 3}}, false, {1, 2, 3}, 0},
        {"refused records are not counted", {{Step::Fill, Dir::Forward, 3}}, true, {2, 4}, 1},
        {"skipped records are not kept",
         {{Step::Skip, Dir::Forward, 2}, {Step::Fill, Dir::Forward, 3}}, false, {3, 4, 5}, 0},
    };
    FileUse use{CLI};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::View view{rt::ViewFile(CLI)};
        view.setOrder("BY_ID");
        ASSERT_EQ(view.open(rt::View::From::Start), 0);
        // The filter reads the CLI buffer, which holds the record just read when it is called. An
        // empty function stands for no filter.
        const RowWindow::Accept accept = c.evenOnly ? RowWindow::Accept([] { return CLI->ID % 2 == 0; })
                                                    : RowWindow::Accept();
        // The id travels in the extras, which lets the check below identify rows; cells and the
        // record copy stay empty because reading does not use them.
        const RowWindow::MakeRow make = [](std::string position) {
            return RowWindow::Row{{}, {std::any(CLI->ID)}, std::move(position), {}};
        };
        RowWindow rows;
        RowWindow::Read last;
        for (const Step& s : c.steps)
            last = s.kind == Step::Fill ? rows.fill(view, s.direction, s.count, 3, accept, make)
                                        : rows.skip(view, s.count, accept);
        std::vector<rt::Long> ids;
        // Row numbers start at 1, and any_cast needs the exact type stored by the row maker.
        for (int n = 1; n <= rows.count(); ++n) ids.push_back(std::any_cast<rt::Long>(rows.row(n).extras[0]));
        EXPECT_EQ(ids, c.rows);
        EXPECT_EQ(last.unread, c.unread);
        EXPECT_FALSE(last.failed);
        // The last row must be found under its own position at number count(); back() may not be
        // called on an empty window.
        if (!rows.empty()) {
            EXPECT_EQ(rows.find(rows.back().position), rows.count());
        }
    }
}

}  // namespace
}  // namespace core::testing
