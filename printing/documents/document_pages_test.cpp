/*
 * Prints whole documents through the DocumentTest fixture and checks the result in two ways:
 * against stored reference pages and by searching the text dump or the PDF. Each test first puts
 * its waybill lines into the record files, then calls generate() or certificates(), which return
 * the dump or a short word such as "failed". Message boxes are answered in advance through
 * ui->answer(). The copy mark is a global, so tests that turn it on also turn it off.
 */
#include "core/amount_in_words.h"
#include "platform/report/pdf_test_util.h"
#include "platform/report/report_font.h"
#include "printing/documents/document_test_util.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <sstream>

namespace printing::testing {
namespace {

using rt::testing_golden::expectGolden;

// The name serves as both the reference name and the PDF name, so it must be unique among the
// forms.
struct Golden {
    const char* name;
    Form form;
};
const Golden kForms[] = {
    {"nakl", Form::Nakl},           {"nakl_tax", Form::Nakl_},          {"nakl_small", Form::NaklSmall},
    {"nakl_small_tax", Form::NaklSmall_}, {"check", Form::Check},     {"check_tax", Form::Check_},
    {"check_small", Form::CheckSmall}, {"check_small_tax", Form::CheckSmall_},
};

// The same three lines go through every form, so differences between the references come from the
// forms alone.
TEST_F(DocumentTest, EveryFormPrintsAsItsReferencePages) {
    threeLines();
    for (const Golden& g : kForms) {
        SCOPED_TRACE(g.name);
        expectGolden(g.name, generate(g.form, pdfPath(g.name)));
    }
    expectGolden("certificates", certificates(date_, pdfPath("certificates")));
}

TEST_F(DocumentTest, ThePdfHoldsTheTextsAndAmounts) {
    // The text is taken out by an external program; without it the test is skipped, not failed.
    if (!rt::testing_pdf::haveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    threeLines();
    const struct {
        Form form;
        std::vector<std::string> texts;
    } cases[] = {
        {Form::Nakl, {"НАКЛАДНАЯ №", "Чай черный байховый", "3,000.00", "2,500.00", "3225 руб. 00 коп.",
                      "Три тысячи двести двадцать пять рублей 00 копеек"}},
        {Form::Check, {"СЧЕТ-ФАКТУРА №", "в том числе с НДС 10%", "2,642.50", "Иванов И.И.", "Сидорова С.С."}},
        {Form::NaklSmall, {"Типовая форма № 116", "2 кор + 1шт", "ООО \"Квелт\" Склад 1"}},
    };
    for (const auto& c : cases) {
        const std::string pdf = (std::filesystem::path(dir) / "form.pdf").string();
        generate(c.form, pdf);
        // With -layout, texts printed side by side stay on one line, and the "-" sends the result
        // to standard output.
        const std::string text = rt::testing_pdf::run("pdftotext -layout '" + pdf + "' -");
        EXPECT_EQ(rt::testing_pdf::pageCount(text), 1);
        for (const std::string& t : c.texts) EXPECT_NE(text.find(rt::toUtf8(rt::fromUtf8(t))), std::string::npos) << t;
    }
}

}  // namespace
}  // namespace printing::testing

namespace printing::testing {
namespace {

// The dump is UTF-8 and the searched text is CP1251, so it is converted before the search.
bool has(const std::string& dump, std::string_view cp) { return dump.find(rt::toUtf8(cp)) != std::string::npos; }

// The text of page n (1-based) of a dump.
std::string page(const std::string& dump, int n) {
    // The line break belongs to the mark: without it, a search for page 1 would also match page
    // 10.
    const std::string mark = "== page " + std::to_string(n) + "\n";
    const std::size_t at = dump.find(mark);
    // A missing page gives an empty text, so a check that something is absent passes on it as
    // well.
    if (at == std::string::npos) return {};
    const std::size_t end = dump.find("== page ", at + mark.size());
    return dump.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// A page that is exactly full already opens the next one, because the break and the new headings
// follow its last line at once. So 16 lines of the full waybill make 2 pages and 43 make 3, with
// the last page holding no goods lines.
TEST_F(DocumentTest, ForcedPageBreaksByLineQuotas) {
    const struct {
        const char* name;
        Form form;
        int lines, pages;
    } cases[] = {
        {"full waybill, a page less one", Form::Nakl, 15, 1},
        {"full waybill of exactly a page", Form::Nakl, 16, 2},
        {"full waybill, one more", Form::Nakl, 17, 2},
        {"full waybill, two pages", Form::Nakl, 43, 3},
        {"short waybill of a page", Form::NaklSmall, 42, 2},
        {"full invoice of a page", Form::Check, 18, 2},
        {"full invoice, one less", Form::Check, 17, 1},
        {"short invoice of a page", Form::CheckSmall, 33, 2},
    };
    // All 43 lines are created once; the cases then only move them between two waybills. The goods
    // numbers cycle through 1 to 3.
    for (int i = 1; i <= 43; ++i) line(i, 1 + i % 3, "1", "10.00");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            core::FileUse use{NData};
            // Lines beyond the wanted count go to waybill 8, which is not printed. Each record is
            // read before it is written back, so its other fields survive.
            for (int i = c.lines + 1; i <= 43; ++i) {
                NData->ID = i;
                if (NData.get("BY_ID") == 0) NData->ID_HN = 8, NData.put();
            }
            // Lines that an earlier, shorter case moved away must come back: the case with 43
            // lines follows one with 17.
            for (int i = 1; i <= c.lines; ++i) {
                NData->ID = i;
                if (NData.get("BY_ID") == 0) NData->ID_HN = 7, NData.put();
            }
        }
        const std::string dump = generate(c.form);
        EXPECT_EQ(pages(dump), c.pages);
        // The header changes only after the first break, so page 1 must not carry the word.
        EXPECT_FALSE(has(page(dump, 1), "(продолжение)"_cp));
        if (c.pages > 1) {
            const std::string second = page(dump, 2);
            EXPECT_TRUE(has(second, "(продолжение)"_cp));
            EXPECT_TRUE(has(second, "Наименование товара"_cp));
        }
    }
}

TEST_F(DocumentTest, AnInternalMoveShowsTheWarehouseOnTheWaybillAndFailsOnTheInvoice) {
    threeLines();
    {
        core::FileUse use{HN};
        HN->ID = 7;
        ASSERT_EQ(HN.get("BY_ID"), 0);
        // The record is read first and only this field is changed before it is written back.
        HN->To_ = 1;
        ASSERT_EQ(HN.put(), 0);
    }
    const std::string dump = generate(Form::Nakl);
    EXPECT_TRUE(has(dump, "Склад 1"_cp));
    EXPECT_FALSE(has(dump, "6901234567"_cp));
    // These three forms cannot be printed for such a waybill. Each one reports a read failure
    // naming CLI and stops before its first page, so an answer is queued for every pass.
    for (Form f : {Form::Nakl_, Form::Check, Form::CheckSmall_}) {
        ui->answer(rt::Button::Ok, "CLI");
        EXPECT_EQ(generate(f), "not started");
    }
    EXPECT_EQ(ui->messages().back().caption, "");
}

TEST_F(DocumentTest, AWaybillWithoutLinesPrintsZero) {
    const std::string dump = generate(Form::Nakl);
    EXPECT_EQ(pages(dump), 1);
    // The zero stands in the last of nine rouble places, hence the eight blanks before it, and the
    // sum in words follows directly.
    EXPECT_TRUE(has(dump, std::string("        0 руб. 00 коп. "_cp) + core::amountInWords(Decimal(0))));
    const std::string invoice = generate(Form::Check);
    // The line for 20 % is printed even when no goods were added to it.
    EXPECT_TRUE(has(invoice, "в том числе с НДС 20%"_cp));
}

TEST_F(DocumentTest, AMissingGoodsRecordIsToldAndEndsTheDocument) {
    line(1, 1, "1", "10.00");
    // Goods number 99 has no record. The first line is fine, so the failure comes in the middle of
    // the document.
    line(2, 99, "1", "10.00");
    ui->answer(rt::Button::Ok, "STV");
    EXPECT_EQ(generate(Form::NaklSmall), "failed");
}

TEST_F(DocumentTest, ASumTooLargeForItsFiguresIsToldNotCut) {
    // One such line already comes to 9999980000.01, which has ten rouble digits where the figures
    // have room for nine.
    line(1, 1, "999999", "9999.99");
    line(2, 1, "999999", "9999.99");
    ui->answer(rt::Button::Ok, "не помещается"_cp);
    EXPECT_EQ(generate(Form::Nakl), "too large");
    EXPECT_NE(generate(Form::NaklSmall), "too large");  // words only: nothing to cut
}

TEST_F(DocumentTest, TheCopyMarkStandsBehindEveryPageOfTheFormsThatCarryIt) {
    // Twenty lines put 16 on the first page and 4 on the second, so the mark can be checked on a
    // continued page too.
    for (int i = 1; i <= 20; ++i) line(i, 1, "1", "10.00");
    // Setting the flag is enough here, since copyText() does not look at Copy_Str.
    CopyFlag = 1;
    const std::string dump = generate(Form::Nakl);
    ASSERT_EQ(pages(dump), 2);
    for (int p : {1, 2}) EXPECT_TRUE(has(page(dump, p), "КОПИЯ"_cp)) << p;
    EXPECT_FALSE(has(generate(Form::CheckSmall_), "КОПИЯ"_cp));
    EXPECT_TRUE(has(certificates(date_), "КОПИЯ"_cp));
    CopyFlag = 0;
    EXPECT_FALSE(has(generate(Form::Nakl), "КОПИЯ"_cp));
}

// The copy marks of a page as drawn: each centred in its box, in dots from the left.
struct Mark {
    double from, to, boxFrom, boxTo;
};
// Reads the font lines and the mark's text lines of a dump and works out where each mark really
// begins and ends. A font has to be listed before the text that uses it, because its size is
// looked up by number.
std::vector<Mark> copyMarks(const std::string& dump) {
    std::map<std::string, double> sizes;  // font number -> points
    std::vector<Mark> out;
    std::istringstream in(dump);
    for (std::string l; std::getline(in, l);) {
        int font = 0, x = 0, y = 0, box = 0, width = 0;
        double points = 0;
        if (std::sscanf(l.c_str(), "font %d \"Liberation Sans\" %lfpt", &font, &points) == 2)
            sizes["f" + std::to_string(font)] = points;
        // Lines of other texts, or ones without all five numbers, are passed over.
        if (l.find(rt::toUtf8("\"КОПИЯ\""_cp)) == std::string::npos ||
            std::sscanf(l.c_str(), "text f%d x=%d y=%d box=%d+%d", &font, &x, &y, &box, &width) != 5)
            continue;
        rt::ReportFont f;
        f.size = sizes["f" + std::to_string(font)];
        const double w = rt::FontMetrics::of(f).width("КОПИЯ"_cp);
        // Dividing by 2.0 keeps the half dot that an odd width would lose in whole numbers.
        const double centre = box + width / 2.0;
        out.push_back({centre - w / 2, centre + w / 2, double(box), double(box + width)});
    }
    return out;
}

// The boxes of the mark stand 70 mm apart and are 91 mm wide: every mark keeps inside its box
// and clear of the next one, so it reads once per box ("КОПИЯ", never "КОПИКОПИЯ").
TEST_F(DocumentTest, CopyMarksStayInsideTheirBoxesAndApart) {
    threeLines();
    CopyFlag = 1;
    const struct {
        const char* name;
        std::function<std::string()> print;
        std::size_t marks;
    } cases[] = {
        {"full waybill", [this] { return generate(Form::Nakl, pdfPath("copy_nakl")); }, 3},
        {"short waybill with tax", [this] { return generate(Form::NaklSmall_, pdfPath("copy_nakl_small_tax")); }, 2},
        {"certificate list", [this] { return certificates(date_, pdfPath("copy_certificates")); }, 2},
    };
    for (const auto& c : cases) {
        const std::vector<Mark> marks = copyMarks(page(c.print(), 1));
        // The count is asserted first, so a page without marks cannot pass through an empty loop.
        ASSERT_EQ(marks.size(), c.marks) << c.name;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            EXPECT_GE(marks[i].from, marks[i].boxFrom) << c.name << " " << i;
            EXPECT_LE(marks[i].to, marks[i].boxTo) << c.name << " " << i;
            if (i > 0) {
                // Neighbouring boxes overlap by 91 - 70 = 21 mm, so staying inside the box does
                // not prove that two marks are apart.
                EXPECT_LT(marks[i - 1].to, marks[i].from) << c.name << " " << i;
            }
        }
    }
    CopyFlag = 0;
}

// Goods whose certificate ends on date_ are listed on that day and gone one day later, which fixes
// the limit as inclusive.
TEST_F(DocumentTest, CertificatesListOnlyThoseValidOnTheDay) {
    threeLines();
    line(4, 1, "1", "1.00");
    const std::string onTheDay = certificates(date_);
    EXPECT_TRUE(has(onTheDay, "Сахар-песок"_cp));  // expires that day
    EXPECT_FALSE(has(onTheDay, "Книга учета"_cp));  // no certificate
    const std::string later = certificates(date_ + 1);
    EXPECT_FALSE(has(later, "Сахар-песок"_cp));
    EXPECT_EQ(pages(later), 1);
    // The first page takes 42 of the 44 listed lines and the other two go to page 2. The lines
    // left out for their certificate do not use up places.
    for (int i = 10; i < 52; ++i) line(i, 1, "1", "1.00");  // 44 listed with lines 1 and 4
    const std::string twoPages = certificates(date_ + 1);
    EXPECT_EQ(pages(twoPages), 2);
    EXPECT_TRUE(has(page(twoPages, 2), "(продолжение)"_cp));
}

}  // namespace
}  // namespace printing::testing
