/*
 * Checks the band flow in two ways: a table of band sequences with the places they must get, and
 * one hand-written run over trials, page ends and area changes. Each table case feeds its bands
 * through a fresh flow, so a band's expected place depends on the bands listed before it. Every
 * step asks next first and then place, which also proves that looking does not move the flow.
 */
#include "platform/report/band_flow.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace rt {

// Stays in rt beside BandFlow, outside the unnamed namespace, so that GoogleTest finds it by
// argument-dependent lookup and prints readable places on a failure.
void PrintTo(const BandFlow::Place& p, std::ostream* os) {
    *os << "{" << p.left << ", " << p.top << (p.newPage ? ", new page" : "")
        << (p.beside ? ", beside" : "") << "}";
}

namespace {

using Band = BandFlow::Band;
using Place = BandFlow::Place;

constexpr bool kNewPage = true;
constexpr bool kBeside = true;

// Bands placed one after another on an area 100 wide and 30 high (narrow bands: up to 50).
TEST(BandFlow, PlacesBandsInRowsAndPages) {
    // In the 30-wide case with gaps of 2, the lefts are 2, 2+30+2=34 and 34+30+2=66; a fourth band
    // would start at 98 and end at 128, past 100, so it opens a row at top 10.
    const struct {
        const char* name;
        std::vector<Band> bands;  // gap, width (0: the area's), height
        std::vector<Place> places;
        double bottom;  // of the last row afterwards
    } cases[] = {
        {"a band that fits goes below the one before",
         {{0, 0, 10}, {3, 0, 12}},
         {{0, 0}, {3, 10}},
         22},
        {"a band that overflows opens the next page at its top",
         {{0, 0, 12}, {0, 0, 12}, {0, 0, 12}},
         {{0, 0}, {0, 12}, {0, 0, kNewPage}},
         12},
        {"a page that ends exactly full takes its last band; the next overflows",
         {{0, 0, 10}, {0, 0, 10}, {0, 0, 10}, {0, 0, 1}},
         {{0, 0}, {0, 10}, {0, 20}, {0, 0, kNewPage}},
         1},
        {"a band taller than a page stands whole on a fresh one, never carried from it",
         {{0, 0, 50}, {0, 0, 5}},
         {{0, 0}, {0, 0, kNewPage}},
         5},
        {"a band taller than a page after another opens the next page",
         {{0, 0, 10}, {0, 0, 50}, {0, 0, 5}},
         {{0, 0}, {0, 0, kNewPage}, {0, 0, kNewPage}},
         5},
        {"side-by-side bands: each at its gap after the one before, a new row when the width is full",
         {{2, 30, 10}, {2, 30, 10}, {2, 30, 10}, {2, 30, 10}},
         {{2, 0}, {34, 0, false, kBeside}, {66, 0, false, kBeside}, {2, 10}},
         20},
        {"side-by-side bands fill the width exactly",
         {{0, 50, 8}, {0, 50, 8}},
         {{0, 0}, {50, 0, false, kBeside}},
         8},
        {"the tallest band of a row sets where the next row starts",
         {{0, 40, 6}, {0, 40, 15}, {0, 40, 9}, {0, 0, 2}},
         {{0, 0}, {40, 0, false, kBeside}, {0, 15}, {0, 24}},
         26},
        {"a band wider than half the area never stands beside another",
         {{0, 40, 5}, {0, 51, 5}, {0, 40, 5}, {0, 0, 5}, {0, 40, 5}},
         {{0, 0}, {0, 5}, {0, 10}, {0, 15}, {0, 20}},
         25},
        {"a narrow band too tall for its row's page goes to the next page",
         {{0, 0, 10}, {0, 40, 15}, {0, 40, 25}},
         {{0, 0}, {0, 10}, {0, 0, kNewPage}},
         25},
        {"side-by-side bands on the last row, then one that overflows",
         {{0, 0, 22}, {0, 30, 8}, {0, 30, 8}, {0, 30, 8}, {0, 30, 8}},
         {{0, 0}, {0, 22}, {30, 22, false, kBeside}, {60, 22, false, kBeside}, {0, 0, kNewPage}},
         8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fatal on purpose: the loop below indexes places by the band's number.
        ASSERT_EQ(c.bands.size(), c.places.size());
        BandFlow flow({100, 30});
        for (std::size_t k = 0; k < c.bands.size(); ++k) {
            // The look comes before place; if next changed the flow, the two answers could differ.
            const Place looked = flow.next(c.bands[k]);
            EXPECT_EQ(flow.place(c.bands[k]), looked) << "band " << k + 1;
            EXPECT_EQ(looked, c.places[k]) << "band " << k + 1;
        }
        EXPECT_DOUBLE_EQ(flow.bottom(), c.bottom);
    }
}

// A trial on a copy leaves the flow alone; an ended page starts the next band at the top, and
// a changed area counts for the bands to come.
TEST(BandFlow, TrialsPageEndsAndAreaChanges) {
    BandFlow flow({100, 30});
    flow.place({0, 0, 20});
    // The copy carries the row state: 20+20 is over 30, so the trial turns the page while flow
    // keeps its bottom at 20.
    BandFlow trial = flow;
    EXPECT_TRUE(trial.place({0, 0, 20}).newPage);
    EXPECT_EQ(flow.next({0, 0, 5}), (Place{0, 20}));
    flow.setArea({100, 40});
    // With the height now 40, 20+20 fits exactly and no new page is asked for.
    EXPECT_EQ(flow.next({0, 0, 20}), (Place{0, 20}));
    flow.endPage();
    EXPECT_FALSE(flow.placed());
    // Nothing is placed after endPage, so even a band 50 high stays here without newPage.
    EXPECT_EQ(flow.next({4, 0, 50}), (Place{4, 0}));
}

}  // namespace
}  // namespace rt
