/*
 * Exercises copying and reading by field name on two structs whose declarations share names but
 * differ in types, text widths and array lengths. The copy tests fill an Old and preset some New
 * fields, so that a value left alone can be told from one overwritten or cleared. They then
 * compare the target's values with the result's list of failures. The last test reads single
 * elements of an Old as text.
 */
#include <gtest/gtest.h>

#include "platform/store/record_decl.h"

namespace rt {
namespace {

struct Old {
    Long ID;
    String<20> Pro;
    String<20> Ost;  // a quantity once kept as text
    DecimalField<9, 2> Price;
    Real Rate;
    Array1<DecimalField<9, 3>, 3> Stock;
    Long Gone;  // not in the new layout
    Memo<64> Note;
    Blob Lines;
};
const RecordDecl<Old> oldDecl{
    "OLD",
    {field("ID", &Old::ID), field("Pro", &Old::Pro), field("Ost", &Old::Ost), field("Price", &Old::Price),
     field("Rate", &Old::Rate), field("Stock", &Old::Stock), field("Gone", &Old::Gone), field("Note", &Old::Note),
     field("Lines", &Old::Lines)}};

struct New {
    Short Id;            // narrower integer
    String<40> PRO;      // wider string, name in another case
    DecimalField<9, 3> Ost;
    String<12> Price;    // decimal to text
    DecimalField<5, 1> Rate;
    Array1<DecimalField<9, 3>, 5> Stock;  // more elements
    String<40> Country;  // no counterpart
    String<10> Note;     // memo to a short string
    Blob Lines;
};
// Copying matches the strings given to field(), not the member names, so the member Id answers to
// "ID" here.
const RecordDecl<New> newDecl{
    "NEW",
    {field("ID", &New::Id), field("Pro", &New::PRO), field("Ost", &New::Ost), field("Price", &New::Price),
     field("Rate", &New::Rate), field("Stock", &New::Stock), field("Country", &New::Country),
     field("Note", &New::Note), field("Lines", &New::Lines)}};

TEST(CopyByName, ConvertsEachFieldToItsNewType) {
    Old o{};
    o.ID = 77, o.Pro = "Maker", o.Ost = " 12.5 ", o.Price = Decimal::fromMantissa(-150, 2), o.Rate = 2.25;
    // The length 3 is needed because the bytes begin with a zero, at which a plain literal would
    // end.
    o.Stock[1] = 1, o.Stock[3] = 3, o.Gone = 9, o.Note = "a long remark here", o.Lines = std::string("\0\1\2", 3);
    New n{};
    n.Stock[5] = 42;
    n.Country = "kept";
    const CopyResult r = copyByName(oldDecl, &o, newDecl, &n);
    EXPECT_TRUE(r.ok());
    // Nine target fields less Country, which the source does not declare.
    EXPECT_EQ(r.copied, 8);
    EXPECT_EQ(n.Id, 77);
    EXPECT_EQ(n.PRO.view(), "Maker" + std::string(35, ' '));
    // The blanks around the text are ignored, and 12.5 at three decimals is 12500.
    EXPECT_EQ(n.Ost.raw(), 12500);
    EXPECT_EQ(n.Price, "-1.50");
    EXPECT_EQ(n.Rate.raw(), 23);  // 2.25 rounded half away from zero to 2.3
    EXPECT_EQ(n.Stock[1].raw(), 1000);
    EXPECT_EQ(n.Stock[3].raw(), 3000);
    EXPECT_EQ(n.Stock[5].raw(), 42000);  // past the source's elements: left as it was
    EXPECT_EQ(n.Country, "kept");
    // Cutting text to the target's width is not a failure, which is why ok() holds above.
    EXPECT_EQ(n.Note, "a long rem");
    EXPECT_EQ(n.Lines.view(), std::string("\0\1\2", 3));
}

TEST(CopyByName, TextToNumbers) {
    struct Case {
        const char* text;
        std::int64_t raw;  // of DECIMAL(9,3)
        bool ok;
    };
    // -0.0005 is half a unit of the third decimal and rounds away from zero to -1. 1000000 needs
    // seven digits before the point where DECIMAL(9,3) has six.
    for (const Case& c : {Case{"", 0, true}, Case{"   ", 0, true}, Case{"-0.0005", -1, true}, Case{"3", 3000, true},
                          Case{"12abc", 0, false}, Case{"1000000", 0, false}}) {
        Old o{};
        o.Ost = c.text;
        New n{};
        // A nonzero start shows that blank text really writes 0 and that rejected text clears the
        // field.
        n.Ost = 5;
        const CopyResult r = copyByName(oldDecl, &o, newDecl, &n);
        EXPECT_EQ(n.Ost.raw(), c.raw) << '"' << c.text << '"';
        EXPECT_EQ(r.ok(), c.ok) << '"' << c.text << '"';
        if (!c.ok) {
            EXPECT_EQ(r.failed, std::vector<std::string>{"Ost"});
        }
    }
}

TEST(CopyByName, ValuesThatDoNotFitAreBlankAndNamed) {
    Old o{};
    o.ID = 70000;           // no SHORT holds it
    o.Rate = 12345.0;       // DECIMAL(5,1) holds at most 9999.9
    New n{};
    n.Id = 1, n.Rate = 1;
    const CopyResult r = copyByName(oldDecl, &o, newDecl, &n);
    // Failures come in the target's field order, under the target's names.
    EXPECT_EQ(r.failed, (std::vector<std::string>{"ID", "Rate"}));
    EXPECT_EQ(n.Id, 0);
    EXPECT_EQ(n.Rate.raw(), 0);
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

TEST(FieldValueByName, ReadsFieldsAndElementsAsText) {
    Old o{};
    o.ID = 77, o.Pro = "Maker", o.Price = Decimal::fromMantissa(-150, 2), o.Stock[2] = 4;
    auto text = [&](std::string_view name, std::uint32_t element) -> std::string {
        store::FieldValue v;
        return oldDecl.fieldValue(&o, name, element, v) ? v.asText() : "<none>";
    };
    struct Case {
        std::string_view name;
        std::uint32_t element;
        std::string expected;
    } cases[] = {{"id", 1, "77"},          {"PRO", 1, "Maker"},
                 {"Price", 1, "-1.50"},    {"Stock", 2, "4.000"},
                 {"Stock", 4, "<none>"},   {"Stock", 0, "<none>"},
                 {"Missing", 1, "<none>"}};
    for (const Case& c : cases) EXPECT_EQ(text(c.name, c.element), c.expected) << c.name << "[" << c.element << "]";
}

}  // namespace
}  // namespace rt
