/*
 * Gives each goods test a known set of parameter globals and the registered goods procedures, then
 * clears the globals again afterwards. Tests put records in through the add helpers, which fill a
 * blank record and pass it to the base fixture's add. They read results back as copies, so a later
 * change to a file buffer does not touch what was collected.
 */
#pragma once
// The reference books' fixture with the goods form's procedures, and what their tests read
// back.

#include "core/params/parameter_globals.h"
#include "refbooks/goods/register_goods.h"
#include "refbooks/refbooks_test_util.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace refbooks::testing {

using core::Goods;

class GoodsTest : public RefbooksTest {
protected:
    void SetUp() override {
        RefbooksTest::SetUp();
        // Must come before the user and console number are set, or it would wipe them.
        core::blankParameterGlobals();
        core::Usr = "Петров"_cp;
        core::ConsoleNo = 3;
        registerGoods();
    }
    void TearDown() override {
        core::blankParameterGlobals();
        RefbooksTest::TearDown();
    }

    template <class T>
    std::vector<T> stored(rt::FileRef<T>& file) {
        core::FileUse use{file};
        std::vector<T> out;
        file.setStoredOrder();
        while (file.next() == 0) out.push_back(*file);
        return out;
    }
    std::optional<Goods> storedGoods(Long id) {
        // The returned record is a copy, so it outlives the temporary list.
        for (const Goods& g : stored(core::STV))
            if (g.ID == id) return g;
        return std::nullopt;
    }
    void addType(Long id, std::string_view name) {
        core::GoodsType t{};
        t.ID = id;
        t.Name = name;
        add(core::TTV, t);
    }
    void addClient(Long id, std::string_view name) {
        core::Client c{};
        c.ID = id;
        c.Name = name;
        add(core::CLI, c);
    }
    void addPriority(Long goods, Long level, Long supplier, rt::Byte percent) {
        core::DisposalPriority p{};
        p.ID = goods;
        p.NO = level;
        p.ID_CLI = supplier;
        p.PRO = percent;
        add(core::ACC, p);
    }
};

// What a form left for its caller.
struct Outcome {
    // Stays -1 until the started caller has its code back.
    Long response = -1;
    Long navigation = -1;
};

// Shown text without the blanks of its picture.
inline std::string trimmed(std::string s) {
    const std::string_view v = rt::clip(s);
    const auto first = v.find_first_not_of(' ');
    // Text of blanks only gives npos, which substr would reject with an exception.
    return first == std::string_view::npos ? std::string() : std::string(v.substr(first));
}

}  // namespace refbooks::testing
