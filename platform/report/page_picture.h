#pragma once
// A page as a picture file for other programs: PNG at a resolution, or SVG (vector: lines,
// boxes and text as such, sharp at any size). Both draw through the one renderer.

#include "platform/report/page_file.h"

#include <string>

namespace rt {

// The PNG file's bytes of the page at dpi dots per inch, white behind; empty on failure.
std::string pagePng(const PageData& page, double dpi);
// The SVG file's bytes of the page, sized in the paper's own measure (mm).
std::string pageSvg(const PageData& page);

}  // namespace rt
