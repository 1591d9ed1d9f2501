#include "platform/report/page_picture.h"

#include "platform/report/page_render.h"
#include "platform/report/units.h"

#include <QBuffer>
#include <QSvgGenerator>

#include <type_traits>

namespace rt {

namespace {

bool grey(Rgb c) { return (c >> 16 & 0xFF) == (c >> 8 & 0xFF) && (c >> 8 & 0xFF) == (c & 0xFF); }

// Whether anything on the page has a colour that is not a grey (images count as coloured).
bool coloured(const PageData& page) {
    for (const ReportFont& f : page.fonts)
        if (!grey(f.color)) return true;
    for (const PageItem& item : page.items) {
        const bool c = std::visit(
            [](const auto& i) {
                using T = std::decay_t<decltype(i)>;
                if constexpr (std::is_same_v<T, PageLine>) return !grey(i.color);
                if constexpr (std::is_same_v<T, PageBox>) return !grey(i.borderColor) || (i.filled && !grey(i.fill));
                if constexpr (std::is_same_v<T, PageImage>) return true;
                return false;
            },
            item);
        if (c) return true;
    }
    return false;
}

}  // namespace

std::string pagePng(const PageData& page, double dpi) {
    QImage image = pageImage(page, naturalPageSize(page, dpi));
    // A page in greys is written as one: a quarter of the bytes to pack.
    if (!coloured(page)) image = image.convertToFormat(QImage::Format_Grayscale8);
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&out, "PNG")) return {};
    return bytes.toStdString();
}

std::string pageSvg(const PageData& page) {
    // One unit a dot: the view box is the paper, and its size in mm is exact.
    const QSize size(page.width, page.height);
    QByteArray bytes;
    QBuffer out(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setResolution(kDotsPerInch);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    {
        QPainter p(&svg);
        p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        renderPage(p, page, QRectF(0, 0, size.width(), size.height()));
    }
    return bytes.toStdString();
}

}  // namespace rt
