/*
 * Puts one table of names through both functions, first reading a prepared settings file, then
 * writing 9 under each name.
 */
#include "core/login/current_selection.h"

#include "core/login/login_test_util.h"

namespace core::testing {
namespace {

class CurrentSelection : public LoginTest {
protected:
    std::string ini() {
        std::ifstream in(dir / "quelt.ini", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(CurrentSelection, ReadsByTheUsersNameAndRefusesNamesThatCannotBeKeys) {
    // Names that must be refused stand here with values other than 0, so a reading of 0 is not
    // just a missing key.
    writeIni("[CurrentSel]\nИванов И.И.=5\n[Петров]=6\n; Петров=7\nа=б=8\n"_cp);
    struct Row {
        std::string_view user;
        rt::Long read;
        bool writes;
    };
    // Padding blanks and letter case do not matter to the lookup. Сидоров has no line, so he reads
    // as 0 but can be written.
    const Row rows[] = {
        {"Иванов И.И.          "_cp, 5, true},
        {"иванов и.и."_cp, 5, true},
        {"Сидоров"_cp, 0, true},
        {"[Петров]"_cp, 0, false},
        {"; Петров"_cp, 0, false},
        {"а=б"_cp, 0, false},
        {"", 0, false},
    };
    for (const Row& r : rows) EXPECT_EQ(readCurrentSel(r.user), r.read) << rt::toUtf8(r.user);
    // Runs after the reading loop, since it replaces the values that loop expects.
    for (const Row& r : rows) {
        const std::string before = ini();
        EXPECT_EQ(writeCurrentSel(r.user, 9), r.writes) << rt::toUtf8(r.user);
        if (r.writes)
            EXPECT_EQ(readCurrentSel(r.user), 9) << rt::toUtf8(r.user);
        else
            EXPECT_EQ(ini(), before) << rt::toUtf8(r.user);
    }
}

}  // namespace
}  // namespace core::testing
