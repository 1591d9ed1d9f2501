/*
 * Builds a layout in memory: band methods append controls, layout methods create bands, and each
 * returns a reference to the stored object so that the caller can go on setting its fields.
 * Nothing is measured here; ReportRun reads the result when it prints a band. Controls and detail
 * bands live in vectors, so a reference may be used only until the next one is added to the same
 * vector.
 */
#include "platform/report/report_layout.h"

namespace rt {

namespace {

template <class C>
C& add(ReportBand& b, C c) {
    b.controls.emplace_back(std::move(c));
    return std::get<C>(b.controls.back());
}

// The number stays 0, since fixed bands are reached through their own members and not by number.
ReportBand placed(double x, double y, double width, double height) {
    ReportBand b;
    b.x = x, b.y = y, b.width = width, b.height = height;
    return b;
}

}  // namespace

TextControl& ReportBand::addText(double x, double y, std::string_view text, Align a, double w) {
    return add(*this, TextControl{x, y, w, std::string(text), a, std::nullopt});
}

// The overload chosen decides which getter the control holds, and so whether the value is later
// formatted as text or as a number.
FieldControl& ReportBand::addField(double x, double y, double w, TextGetter value,
                                   std::string_view picture, Align a) {
    return add(*this, FieldControl{x, y, w, std::move(value), std::string(picture), a, std::nullopt});
}

FieldControl& ReportBand::addField(double x, double y, double w, NumberGetter value,
                                   std::string_view picture, Align a) {
    return add(*this, FieldControl{x, y, w, std::move(value), std::string(picture), a, std::nullopt});
}

PageNumberControl& ReportBand::addPageNumber(double x, double y, double w, std::string_view picture,
                                             Align a) {
    return add(*this, PageNumberControl{x, y, w, std::string(picture), a, std::nullopt});
}

TextBoxControl& ReportBand::addTextBox(double x, double y, double w, double h, TextGetter value,
                                       Align a) {
    return add(*this, TextBoxControl{x, y, w, h, std::move(value), a, std::nullopt});
}

LineControl& ReportBand::addLine(double x1, double y1, double x2, double y2, double w) {
    // The colour starts as black; another one is set through the returned reference.
    return add(*this, LineControl{x1, y1, x2, y2, w, kBlack});
}

BoxControl& ReportBand::addBox(double x, double y, double w, double h, double border,
                               std::optional<Rgb> fill) {
    return add(*this, BoxControl{x, y, w, h, border, kBlack, fill});
}

ImageControl& ReportBand::addImage(double x, double y, double w, double h, std::string path,
                                   bool embed) {
    return add(*this, ImageControl{x, y, w, h, std::move(path), embed});
}

ReportBand& ReportLayout::setPageHeader(double x, double y, double w, double h) {
    // A second call replaces the band together with its controls; the footer and background behave
    // alike.
    return pageHeader.emplace(placed(x, y, w, h));
}

ReportBand& ReportLayout::setPageFooter(double x, double y, double w, double h) {
    return pageFooter.emplace(placed(x, y, w, h));
}

ReportBand& ReportLayout::setBackground(double x, double y, double w, double h) {
    return background.emplace(placed(x, y, w, h));
}

// No y is taken, because a run works out where a detail band stands when it prints it.
ReportBand& ReportLayout::addDetail(int number, double height, double width, double x) {
    ReportBand b;
    b.number = number, b.x = x, b.width = width, b.height = height;
    details.push_back(std::move(b));
    return details.back();
}

ReportBand* ReportLayout::detail(int number) {
    // With duplicate numbers the band added first wins.
    for (ReportBand& b : details)
        if (b.number == number) return &b;
    return nullptr;
}

const ReportBand* ReportLayout::detail(int number) const {
    // The cast only shares the search, which changes nothing.
    return const_cast<ReportLayout*>(this)->detail(number);
}

}  // namespace rt
