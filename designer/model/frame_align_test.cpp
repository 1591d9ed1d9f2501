/*
 * Checks the alignment operations on small reports built in memory, comparing the resulting
 * positions and sizes with worked-out numbers. The tests cover independence from the order of
 * selection, a table of single operations with their return values, and frames that lie in
 * different bands.
 */
#include "designer/model/frame_align.h"

#include <algorithm>
#include <gtest/gtest.h>

#include "designer/model/designer_test_util.h"

namespace designer {
namespace {

using reportengine::BandType;
using test::band;
using test::frame;

// Lists the positions in the order the frames are stored, not in the order of selection.
std::vector<rt::Long> xs(const Report& r, std::size_t b = 0) {
    std::vector<rt::Long> out;
    for (const ReportFrame& f : r.bands[b].frames) out.push_back(f.XPOSITION);
    return out;
}

TEST(FrameAlignTest, SpreadKeepsTheEndsAndEvensTheGapsInAnyOrderOfSelection) {
    // The list starts sorted, so next_permutation runs through all six orders. The report is built
    // anew for each, since alignFrames changes it.
    std::vector<FrameRef> sel{{0, 0}, {0, 1}, {0, 2}};
    do {
        Report r = test::report({band(BandType::Detail, 40, {frame(10, 0, 20, 10), frame(40, 0, 20, 10),
                                                             frame(100, 0, 20, 10)})});
        EXPECT_TRUE(alignFrames(r, sel, AlignOp::SpreadH));
        // The span 10..120 less 60 of frame widths leaves 50, so each gap is 25 and the middle
        // frame goes to 10 + 20 + 25 = 55.
        EXPECT_EQ(xs(r), (std::vector<rt::Long>{10, 55, 100}));
    } while (std::next_permutation(sel.begin(), sel.end()));
}

// In the join case the reference frame itself moves: sorted by position, the frames start at 10,
// 40 and 50. The refused join would need 100 + 20 + 40 = 160 in a band of 150.
TEST(FrameAlignTest, Operations) {
    const struct {
        const char* name;
        AlignOp op;
        std::vector<ReportFrame> frames;  // the first is the reference
        rt::Long bandWidth;
        bool done;
        std::vector<Box> want;  // x, y, w, h relative to the band
    } cases[] = {
        {"left", AlignOp::Left, {frame(30, 0, 20, 10), frame(5, 8, 40, 6)}, 350, true,
         {{30, 0, 20, 10}, {30, 8, 40, 6}}},
        {"right", AlignOp::Right, {frame(30, 0, 20, 10), frame(5, 8, 40, 6)}, 350, true,
         {{30, 0, 20, 10}, {10, 8, 40, 6}}},
        {"bottom", AlignOp::Bottom, {frame(30, 4, 20, 10), frame(5, 0, 40, 6)}, 350, true,
         {{30, 4, 20, 10}, {5, 8, 40, 6}}},
        {"same size", AlignOp::SameSize, {frame(30, 0, 20, 10), frame(5, 8, 40, 6)}, 350, true,
         {{30, 0, 20, 10}, {5, 8, 20, 10}}},
        {"join", AlignOp::JoinH, {frame(100, 0, 20, 10), frame(10, 0, 30, 10), frame(60, 0, 10, 10)}, 350, true,
         {{50, 0, 20, 10}, {10, 0, 30, 10}, {40, 0, 10, 10}}},
        {"join that does not fit beeps and moves nothing", AlignOp::JoinH,
         {frame(100, 0, 20, 10), frame(300, 0, 40, 10)}, 150, false, {{100, 0, 20, 10}, {300, 0, 40, 10}}},
        // (350 + 10 - 120) / 2 - 10 = 110
        {"centre", AlignOp::CenterH, {frame(10, 0, 20, 10), frame(100, 0, 20, 10)}, 350, true,
         {{120, 0, 20, 10}, {210, 0, 20, 10}}},
        // (352 + 10 - 121) / 2 - 10 = 110, the half truncated
        {"centre of an odd rest", AlignOp::CenterH, {frame(10, 0, 20, 10), frame(100, 0, 21, 10)}, 352, true,
         {{120, 0, 20, 10}, {210, 0, 21, 10}}},
        {"spread of one frame leaves it", AlignOp::SpreadH, {frame(10, 0, 20, 10)}, 350, true, {{10, 0, 20, 10}}},
    };
    for (const auto& c : cases) {
        Report r = test::report({band(BandType::Detail, 40)});
        // The fixture gives each band a width of 350, so the case's own width has to be set
        // afterwards.
        r.bands[0].WIDTH = c.bandWidth;
        r.bands[0].frames = c.frames;
        std::vector<FrameRef> sel;
        // Selecting in stored order makes the first frame of each case the reference.
        for (std::size_t i = 0; i < c.frames.size(); ++i) sel.push_back({0, i});
        EXPECT_EQ(alignFrames(r, sel, c.op), c.done) << c.name;
        for (std::size_t i = 0; i < c.want.size(); ++i) {
            const ReportFrame& f = r.bands[0].frames[i];
            EXPECT_EQ((Box{f.XPOSITION, f.YPOSITION, f.WIDTH, f.HEIGHT}), c.want[i]) << c.name << " frame " << i;
        }
    }
}

TEST(FrameAlignTest, AlignLeftWorksWithinEachFramesOwnBand) {
    Report r = test::report({band(BandType::PageHeader, 20, {frame(25, 0, 20, 10)}),
                             band(BandType::Detail, 40, {frame(70, 5, 20, 10)})});
    r.bands[1].XPOSITION = 30;  // the second band's rectangle stands elsewhere
    alignFrames(r, {{0, 0}, {1, 0}}, AlignOp::Left);
    EXPECT_EQ(r.bands[1].frames[0].XPOSITION, 25);
    // Both frames now stand at 25 within their bands, so on the surface they differ by exactly the
    // 30 between the bands.
    EXPECT_EQ(frameBox(r, {1, 0}).x - frameBox(r, {0, 0}).x, 30);
}

}  // namespace
}  // namespace designer
