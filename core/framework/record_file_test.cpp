/*
 * Checks the record helpers against real client layouts: comparison by stored values, copying by
 * byte offset, and evaluation of bound names. The first two tests use local records, while the
 * last goes through the ACLI buffer and the expression evaluator.
 */
#include "core/framework/record_file.h"

#include "core/data/records/clients.h"
#include "platform/eval/bind_scope.h"
#include "platform/eval/expression.h"
#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

namespace core {
namespace {

using namespace rt::literals;

TEST(RecordFile, SameRecordComparesWhatWouldBeStored) {
    struct Case {
        const char* what;
        std::function<void(Client&)> change;
        bool same;
    } cases[] = {
        {"untouched", [](Client&) {}, true},
        {"trailing blanks", [](Client& c) { c.Name = "Иванов  "_cp; }, true},
        {"a letter", [](Client& c) { c.Name = "Иванова"_cp; }, false},
        {"the memo", [](Client& c) { c.Memo = "заметка"_cp; }, false},
        {"an array element", [](Client& c) { c.Current[20] = 1; }, false},
        {"a byte", [](Client& c) { c.UNal = 1; }, false},
    };
    for (const Case& c : cases) {
        Client a{}, b{};
        // Both records start out alike, so any difference found comes from the change made to b.
        a.Name = b.Name = "Иванов"_cp;
        c.change(b);
        EXPECT_EQ(sameRecord(clientRecord, &a, &b), c.same) << c.what;
    }
}

TEST(RecordFile, CopyFieldTakesOneFieldOrElementOnly) {
    Client from{}, to{};
    from.Name = "Петров"_cp;
    from.Adress = "Москва"_cp;
    from.Memo = "текст"_cp;
    from.Current[2] = 7;
    from.Current[3] = 9;
    // Offsets are measured within the target record; they serve for the source as well because
    // both have the same type.
    auto offset = [&to](const void* field) {
        return static_cast<std::size_t>(static_cast<const char*>(field) - reinterpret_cast<const char*>(&to));
    };
    EXPECT_TRUE(copyField(clientRecord, offset(&to.Name), &to, &from));
    EXPECT_TRUE(copyField(clientRecord, offset(&to.Memo), &to, &from));
    EXPECT_TRUE(copyField(clientRecord, offset(&to.Current[2]), &to, &from));
    EXPECT_EQ(to.Name.clip(), "Петров"_cp);
    EXPECT_EQ(to.Memo, "текст"_cp);
    EXPECT_EQ(to.Current[2].value(), rt::Decimal(7));
    // The source holds 9 here, so a zero shows that copying element 2 did not take its neighbour
    // along.
    EXPECT_EQ(to.Current[3].value(), rt::Decimal(0));
    EXPECT_TRUE(to.Adress.blank());
    // An offset past the end of the record lies in no field, so the search runs through the whole
    // list and returns false.
    EXPECT_FALSE(copyField(clientRecord, sizeof(Client) + 8, &to, &from));
}

TEST(RecordFile, FieldsAreBoundUnderTheFileLabel) {
    rt::BindScope scope;
    BoundFields keep;
    // Binding comes before the assignments on purpose: the values below are found only if the
    // getters read the buffer at evaluation time.
    bindRecordFields(RecordFile(ACLI), keep);
    ACLI->ID = 1205;
    ACLI->Name = "Альфа"_cp;
    ACLI->Memo = "примечание"_cp;
    // 1205 % 100 leaves 5, which also shows that the field arrives as a number.
    EXPECT_EQ(rt::evaluate("ACLI:ID % 100"), "5");
    // Name comes back at its full width, so CLIP is needed before joining; the memo has its own
    // length and needs none.
    EXPECT_EQ(rt::evaluate("CLIP(ACLI:Name) & '/' & ACLI:Memo"), "Альфа/примечание"_cp);
    ACLI->ID = 1300;  // read afresh
    EXPECT_EQ(rt::evaluate("ACLI:ID"), "1300");
    ACLI->Current[2] = rt::Decimal(7);  // an array field, element by element
    EXPECT_EQ(rt::evaluate("ACLI:Current[2] + ACLI:Current[1]"), "7");
    // Names carry the label of the file passed in, so binding ACLI must not make CLI's names
    // visible.
    EXPECT_FALSE(rt::findVariable("CLI:ID"));
}

}  // namespace
}  // namespace core
