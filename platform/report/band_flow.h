#pragma once
// The flow of bands down the usable area of a page, in rows: where each band goes, and when
// it must go to the next page. Pure geometry in any one unit (the built-in runs use
// millimetres from the top-left corner of the page body).
//
// - A band no wider than half the area goes to the right of the band before it when that
//   band was one too and both fit in the area's width (its left is the band's gap after the
//   band before); any other band starts a new row, at its gap, below the tallest band of the
//   row.
// - A band that does not fit below (or beside) goes to the top of the next page; a band
//   taller than the area is placed at the top of a fresh page whole (it is never carried
//   from an empty one).
//
//   BandFlow flow({190, 260});
//   BandFlow::Place p = flow.next(band);
//   if (p.newPage) ...end the page...
//   ...lay the band out at p.left, p.top...
//   flow.put(band, p);
//
// next only looks, so a caller can try a band (or a copy of the flow several) before it
// commits.

namespace rt {

class BandFlow {
public:
    struct Area {
        double width = 0;
        double height = 0;
    };
    struct Band {
        double gap = 0;     // before the band: its left in a new row, its distance in a row
        double width = 0;   // 0: the area's width
        double height = 0;
    };
    struct Place {
        double left = 0;
        double top = 0;
        bool newPage = false;  // the band opens the next page (the current one ends first)
        bool beside = false;   // in the row of the band before, to its right
        bool operator==(const Place&) const = default;
    };

    BandFlow() = default;
    explicit BandFlow(Area area) : area_(area) {}

    const Area& area() const { return area_; }
    // For the bands to come; the bands placed stay where they are.
    void setArea(Area area) { area_ = area; }

    // Where the band goes.
    Place next(const Band& band) const;
    // Records the band at the place next gave (a new page clears the flow first).
    void put(const Band& band, const Place& place);
    // next, then put.
    Place place(const Band& band);
    // The page ended: the next band goes to the top of a new one.
    void endPage();

    // A band stands on the page.
    bool placed() const { return placed_; }
    // From the area's top to the bottom of the last row.
    double bottom() const { return rowTop_ + rowHeight_; }

private:
    double widthOf(const Band& band) const { return band.width > 0 ? band.width : area_.width; }
    bool narrow(double width) const;

    Area area_;
    double rowLeft_ = 0;    // the last band's left
    double lastWidth_ = 0;  // and width
    double rowTop_ = 0;
    double rowHeight_ = 0;  // of the tallest band of the row
    bool rowNarrow_ = false;
    bool placed_ = false;
};

}  // namespace rt
