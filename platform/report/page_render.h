#pragma once
// Drawing page files with QPainter: the one renderer of the preview, the printer and PDF.
//
// The paper is mapped onto a target rectangle of the painter (any device, any scale); text
// stands where the page file puts it, so every device shows the same line breaks.

#include "platform/report/page_file.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>

#include <optional>
#include <string>

namespace rt {

class RenderGlyphs;

// glyphs keeps the fonts' glyphs over the pages of one document; without it they are read
// for the page alone.
void renderPage(QPainter& painter, const PageData& page, const QRectF& target,
                RenderGlyphs* glyphs = nullptr);
// False when the file cannot be read (nothing is drawn).
bool renderPageFile(QPainter& painter, const std::string& pageFile, const QRectF& target);

// The page on white at the given size in pixels (the paper stretched to it).
QImage pageImage(const PageData& page, QSize size);
// A null image when the file cannot be read.
QImage pageFileImage(const std::string& pageFile, QSize size);

// The size at which a page shows unscaled on a device of dpi dots per inch.
QSize naturalPageSize(const PageData& page, double dpi = 96);
std::optional<QSize> pageFileNaturalSize(const std::string& pageFile, double dpi = 96);

}  // namespace rt
