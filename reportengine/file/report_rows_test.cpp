/*
 * Checks the conversion between a report and its table rows in both directions, plus the default
 * extension of report file names. Most row tests start from the sample report, turn it into rows,
 * change a few fields and read the rows back, so each expected count is relative to the sample's
 * 11 bands and 14 frames. Others build rows or reports by hand, including random rows that must
 * still read into a consistent report. Some cases pin down losses that the stored form brings,
 * such as cut trailing text.
 */
#include "reportengine/file/report_rows.h"

#include <random>

#include "reportengine/file/default_extension.h"
#include "reportengine/file/file_test_util.h"

namespace reportengine::testing {
namespace {

TEST(ReportRowsTest, AReportTurnedIntoRowsAndBackIsTheSameReport) {
    const Report r = sampleReport();
    // The counts start at 9 so that the last check proves fromRows resets them rather than adding
    // to what the caller passed.
    SkippedRows skipped{9, 9};
    const Report back = fromRows(toRows(r), &skipped);
    EXPECT_EQ(dumpReport(back), dumpReport(r));
    EXPECT_EQ(back, r);
    EXPECT_EQ(skipped, SkippedRows{});
}

TEST(ReportRowsTest, FramesAreNumberedAcrossTheReportAndNameTheirBand) {
    const ReportRows rows = toRows(sampleReport());
    // An assertion and not an expectation, because the lines below index into the rows.
    ASSERT_EQ(rows.objects.size(), 14u);
    EXPECT_EQ(rows.objects[0].BANDID, 1);
    EXPECT_EQ(rows.objects[2].BANDID, 2);
    EXPECT_EQ(rows.objects[3].NAME, "IMAGE");
    EXPECT_TRUE(rows.objects[2].NAME.blank());
    // OBJECTID runs on from band to band without restarting: the row at index 13 has number 14,
    // whatever its band.
    for (std::size_t i = 0; i < rows.objects.size(); ++i) {
        EXPECT_EQ(rows.objects[i].OBJECTID, static_cast<rt::Long>(i + 1));
        EXPECT_EQ(rows.objects[i].PAGEID, 1);
    }
    ASSERT_EQ(rows.properties.size(), 1u);
    // PARENTID counts bands from 1 while the vector counts from 0, so the fourth band names the
    // band at index 2.
    EXPECT_EQ(rows.bands[3].PARENTID, 3);
}

// The expected strings with a NUL inside give their length, since a plain literal would end at the
// NUL: 5 characters of expression, the NUL and 3 of trailing text make 9. In the overlong case 250
// + 1 leaves room for 4 of the 9 trailing characters. Blanks at the end of the expression are
// dropped before the NUL.
TEST(ReportRowsTest, BandExpressionAndTrailingTextShareOneField) {
    const struct {
        const char* name;
        std::string expression, trailing;
        std::string stored;
        std::string readExpression, readTrailing;
    } cases[] = {
        {"expression alone", "A > 1", "", "A > 1", "A > 1", ""},
        {"both", "A > 1  ", "'x'", std::string("A > 1\0'x'", 9), "A > 1", "'x'"},
        {"trailing text under an empty expression", "", "'Total'", std::string("\0'Total'", 8), "", "'Total'"},
        {"together past 255: the trailing text loses its end", std::string(250, 'e'), "123456789",
         std::string(250, 'e') + '\0' + "1234", std::string(250, 'e'), "1234"},
        {"a full expression leaves no room", std::string(255, 'e'), "'x'", std::string(255, 'e'),
         std::string(255, 'e'), ""},
    };
    for (const auto& c : cases) {
        const std::string joined = joinBandExpression(c.expression, c.trailing);
        EXPECT_EQ(std::string(rt::clip(joined)), c.stored) << c.name;
        rt::String<255> expression;
        rt::String<254> trailing;
        // The joined text goes through the 255-character field type first, as it would in a stored
        // row, so the results are compared clipped.
        splitBandExpression(rt::String<255>(joined).view(), expression, trailing);
        EXPECT_EQ(expression.clip(), c.readExpression) << c.name;
        EXPECT_EQ(trailing.clip(), c.readTrailing) << c.name;
    }
}

// Two cases do not come back as they went in: a picture without "@" is lost, and "Sum@Day" returns
// as the name "Sum" with the picture "@Day", because reading cannot tell whose "@" it was.
TEST(ReportRowsTest, AVariablesPictureFollowsItsNameWhenItBeginsWithAnAt) {
    const struct {
        const char* name;
        const char* fieldName;
        const char* picture;
        const char* stored;
        const char* readName;
        const char* readPicture;
    } cases[] = {
        {"picture kept", "Total", "@n12.2", "Total@n12.2", "Total", "@n12.2"},
        {"no picture", "Total", "", "Total", "Total", ""},
        {"a picture without @ is not stored", "Total", "n12.2", "Total", "Total", ""},
        {"a name holding @ reads back cut at it", "Sum@Day", "", "Sum@Day", "Sum", "@Day"},
    };
    for (const auto& c : cases) {
        Report r;
        r.variables = {variable(c.fieldName, TotalType::Sum, "X", 1, 0, c.picture)};
        const ReportRows rows = toRows(r);
        EXPECT_EQ(rows.variables.at(0).FIELDNAME.clip(), c.stored) << c.name;
        const Report back = fromRows(rows);
        EXPECT_EQ(back.variables.at(0).FIELDNAME.clip(), c.readName) << c.name;
        EXPECT_EQ(back.variables.at(0).FIELDPICTURE.clip(), c.readPicture) << c.name;
    }
}

TEST(ReportRowsTest, BandsAndFramesOutOfRangeAreSkippedOnReading) {
    // Each case gets its own fresh rows, so a change made for one cannot reach another.
    auto rowsOf = [](auto change) {
        ReportRows rows = toRows(sampleReport());
        change(rows);
        return rows;
    };
    // A skipped band takes its frames along: giving the second band the number 1 loses that band
    // and its two frames, since their BANDID 2 then names no band, leaving 10 and 12. A frame with
    // a wrong BANDID costs only itself.
    const struct {
        const char* name;
        ReportRows rows;
        std::size_t bands;
        std::size_t frames;
        SkippedRows skipped;
    } cases[] = {
        {"whole", rowsOf([](ReportRows&) {}), 11, 14, {0, 0}},
        {"a group header whose parent is past the bands",
         rowsOf([](ReportRows& r) { r.bands[3].PARENTID = 40; }), 10, 13, {1, 1}},
        {"a group footer whose parent comes after it", rowsOf([](ReportRows& r) { r.bands[7].PARENTID = 9; }), 10,
         13, {1, 1}},
        {"a group header under parent 0", rowsOf([](ReportRows& r) { r.bands[5].PARENTID = 0; }), 10, 13, {1, 1}},
        {"a frame of no band", rowsOf([](ReportRows& r) { r.objects[0].BANDID = 200; }), 11, 13, {0, 1}},
        {"a band number read twice", rowsOf([](ReportRows& r) { r.bands[1].BANDID = 1; }), 10, 12, {1, 2}},
        {"no properties row", rowsOf([](ReportRows& r) { r.properties.clear(); }), 11, 14, {0, 0}},
    };
    for (const auto& c : cases) {
        SkippedRows skipped;
        const Report r = fromRows(c.rows, &skipped);
        std::size_t frames = 0;
        for (const ReportBand& b : r.bands) frames += b.frames.size();
        EXPECT_EQ(r.bands.size(), c.bands) << c.name;
        EXPECT_EQ(frames, c.frames) << c.name;
        EXPECT_EQ(skipped, c.skipped) << c.name;
        // the group bands read name their parents by their new places
        for (const ReportBand& b : r.bands) {
            if (b.BANDTYPE == BandType::GroupHeader || b.BANDTYPE == BandType::GroupFooter) {
                // Indexing by PARENTID - 1 works only if parents were renumbered along with the
                // bands; a stored number kept after a skipped band would point one place too far.
                EXPECT_EQ(r.bands.at(static_cast<std::size_t>(b.PARENTID - 1)).BANDTYPE, BandType::GroupBreak) << c.name;
            }
        }
    }
}

// The ranges go past what is valid on purpose: negative and repeated band numbers, numbers above
// 255, and parents beyond the at most 12 bands. The fixed seed lets a failing round be run again.
TEST(ReportRowsTest, RowsOfAnyNumbersReadIntoAConsistentReport) {
    std::mt19937 random(29);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 300; ++round) {
        ReportRows rows;
        rows.properties.resize(1);
        for (int i = pick(0, 12); i > 0; --i) {
            BandRow b{};
            b.PAGEID = 1, b.BANDID = pick(-2, 300), b.PARENTID = pick(-2, 14), b.BANDTYPE = static_cast<rt::Byte>(pick(0, 9));
            rows.bands.push_back(b);
        }
        for (int i = pick(0, 20); i > 0; --i) {
            ObjectRow o{};
            o.PAGEID = 1, o.BANDID = static_cast<rt::Byte>(pick(0, 255)), o.OBJECTID = pick(0, 50);
            rows.objects.push_back(o);
        }
        SkippedRows skipped;
        const Report r = fromRows(rows, &skipped);
        std::size_t frames = 0;
        for (std::size_t i = 0; i < r.bands.size(); ++i) {
            const ReportBand& b = r.bands[i];
            frames += b.frames.size();
            if (b.BANDTYPE == BandType::GroupHeader || b.BANDTYPE == BandType::GroupFooter) {
                // Together the two bounds also rule out a group header or footer as the first band
                // read, as no band stands before it.
                EXPECT_GE(b.PARENTID, 1) << round;
                EXPECT_LE(b.PARENTID, bandId(i) - 1) << round;  // a band read before it
            }
        }
        // Every row is accounted for: it is either in the report or counted as skipped, and never
        // both.
        EXPECT_EQ(r.bands.size() + skipped.bands, rows.bands.size()) << round;
        EXPECT_EQ(frames + skipped.frames, rows.objects.size()) << round;
        EXPECT_EQ(fromRows(toRows(r)), r) << round;  // what was read writes and reads back the same
    }
}

TEST(ReportRowsTest, BandsAreRenumberedAndTheirParentsFollow) {
    ReportRows rows = toRows(sampleReport());
    // Multiplying by 10 leaves gaps but keeps the key order. The 11 bands reach 110, which still
    // fits the byte that a frame's BANDID has.
    for (BandRow& b : rows.bands) b.BANDID *= 10, b.PARENTID *= 10;
    for (ObjectRow& o : rows.objects) o.BANDID = static_cast<rt::Byte>(o.BANDID * 10);
    EXPECT_EQ(fromRows(rows), sampleReport());
}

TEST(ReportRowsTest, OnlyTheFirst255BandsKeepFrames) {
    Report r;
    for (int i = 0; i < 256; ++i) r.bands.push_back(band(BandType::Detail, 5));
    // Index 254 is the 255th band, the last one whose number fits in a byte; the next, 256, has
    // the low byte 0. The round trip is checked only before that band gets a frame, which the rows
    // would leave out.
    r.bands[254].frames = {textFrame(0, "a")};
    EXPECT_EQ(framesPastBandLimit(r), 0u);
    EXPECT_EQ(fromRows(toRows(r)), r);
    r.bands[255].frames = {textFrame(0, "b")};
    EXPECT_EQ(framesPastBandLimit(r), 1u);
}

TEST(ReportRowsTest, VariablesReadBackInDescendingResetLevels) {
    ReportRows rows;
    rows.properties.resize(1);
    for (auto [name, reset] : {std::pair{"calc", -1}, {"grand", 0}, {"group", 2}, {"grand2", 0}}) {
        VariableRow v{};
        v.FIELDNAME = name, v.RESETON = reset;
        rows.variables.push_back(v);
    }
    std::vector<std::string> names;
    for (const ReportVariable& v : fromRows(rows).variables) names.push_back(v.FIELDNAME.clip());
    // The levels 2, 0, 0, -1 come out in falling order, and "grand" stays ahead of "grand2"
    // because equal levels keep their stored order.
    EXPECT_EQ(names, (std::vector<std::string>{"group", "grand", "grand2", "calc"}));
}

// An existing extension is replaced, but one that differs only in case stays as typed, and
// trailing blanks go. A dot in a folder name does not count as an extension. With "html", an empty
// extension or "r.t" the name comes back unchanged.
TEST(DefaultExtensionTest, TheReportExtensionIsAddedOrPutInPlace) {
    const struct {
        const char* name;
        const char* extension;
        const char* result;
    } cases[] = {
        {"sales", "rpt", "sales.rpt"},
        {"sales.txt", "rpt", "sales.rpt"},
        {"sales.rpt", "rpt", "sales.rpt"},
        {"SALES.RPT  ", "rpt", "SALES.RPT"},
        {"c:\\rep.v1\\sales", "rpt", "c:\\rep.v1\\sales.rpt"},
        {"/home/u/rep.v1/sales", "rpt", "/home/u/rep.v1/sales.rpt"},
        {"sales", "html", "sales"},
        {"sales", "", "sales"},
        {"sales", "r.t", "sales"},
    };
    for (const auto& c : cases) EXPECT_EQ(AddDefaultExtension(c.name, c.extension), c.result) << c.name;
}

}  // namespace
}  // namespace reportengine::testing
