/*
 * Builds the XML and media parts of a DOCX package in which one page is one picture. addPage
 * collects the pages; parts() then puts together the content types, the relationships, the body
 * from documentXml() and the images as entries for a zip file. Body and relationships are produced
 * in separate loops and meet through the page number: picture() and parts() take their ids from
 * the same helpers, starting at 1. Sizes are computed in twips and turned into EMU at the last
 * step.
 */
#include "reportengine/export/docx_document.h"

#include <algorithm>
#include <cmath>

namespace reportengine {

namespace {

// 914400 EMU and 1440 twips to the inch give 914400 / 1440 = 635.
constexpr std::int64_t kEmuPerTwip = 635;

// The images and the .rels files get their types by extension. The main document needs its
// Override, since the xml default would leave it as plain application/xml.
constexpr const char* kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Default Extension="png" ContentType="image/png"/>)"
    R"(<Default Extension="svg" ContentType="image/svg+xml"/>)"
    R"(<Override PartName="/word/document.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(</Types>)";

constexpr const char* kPackageRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" )"
    R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
    R"(Target="word/document.xml"/>)"
    R"(</Relationships>)";

constexpr const char* kImageRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";

// Relationship ids and file names have to be the same in the body, the relationship part and the
// media folder, so they are made here from the one-based page number.
std::string pngId(std::size_t n) { return "rIdPng" + std::to_string(n); }
std::string svgId(std::size_t n) { return "rIdSvg" + std::to_string(n); }
std::string pngName(std::size_t n) { return "page" + std::to_string(n) + ".png"; }
std::string svgName(std::size_t n) { return "page" + std::to_string(n) + ".svg"; }

// cx and cy are in EMU and appear twice, as the room the picture takes in the line and as the size
// of the shape; the two have to agree. The page number serves as the drawing's id, which keeps the
// ids distinct within the document.
std::string picture(std::size_t n, std::int64_t cx, std::int64_t cy, bool withSvg) {
    const std::string id = std::to_string(n);
    const std::string ext = "<wp:extent cx=\"" + std::to_string(cx) + "\" cy=\"" + std::to_string(cy) + "\"/>";
    std::string blip = "<a:blip r:embed=\"" + pngId(n) + "\">";
    // The SVG is an extension inside the PNG's blip, so a reader that doesn't know it still finds
    // the PNG. Without an SVG the extension is left out, as parts() writes no relationship for it
    // to point to.
    if (withSvg)
        blip += R"(<a:extLst><a:ext uri="{96DAC541-7B7A-43D3-8B79-37D633B846F1}">)"
                R"(<asvg:svgBlip xmlns:asvg="http://schemas.microsoft.com/office/drawing/2016/SVG/main" r:embed=")" +
                svgId(n) + R"("/></a:ext></a:extLst>)";
    blip += "</a:blip>";
    return R"(<w:r><w:drawing><wp:inline distT="0" distB="0" distL="0" distR="0">)" + ext +
           "<wp:docPr id=\"" + id + "\" name=\"Page " + id + "\"/>" +
           R"(<a:graphic xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">)"
           R"(<a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture">)"
           R"(<pic:pic xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture">)"
           "<pic:nvPicPr><pic:cNvPr id=\"" + id + "\" name=\"" + pngName(n) + "\"/><pic:cNvPicPr/></pic:nvPicPr>" +
           "<pic:blipFill>" + blip + "<a:stretch><a:fillRect/></a:stretch></pic:blipFill>" +
           "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" + std::to_string(cx) + "\" cy=\"" +
           std::to_string(cy) + "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>" +
           "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
}

}  // namespace

// documentXml() divides by the aspect, so zero, a negative value or NaN becomes 1, a square
// picture.
void DocxDocument::addPage(std::string png, std::string svg, double aspect) {
    pages_.push_back({std::move(png), std::move(svg), aspect > 0 ? aspect : 1});
}

std::string DocxDocument::documentXml() const {
    // The setup keeps the upright paper, so landscape swaps the sides: A4 turns from 11906 x 16838
    // into 16838 x 11906.
    const std::int64_t paperW = setup_.landscape ? setup_.height : setup_.width;
    const std::int64_t paperH = setup_.landscape ? setup_.width : setup_.height;
    // The room inside the margins, less a point of height so that a full picture never
    // pushes its paragraph onto a page of its own.
    const std::int64_t roomW = std::max<std::int64_t>(paperW - setup_.left - setup_.right, 20);
    const std::int64_t roomH = std::max<std::int64_t>(paperH - setup_.top - setup_.bottom - 20, 20);

    std::string body;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const Page& p = pages_[i];
        // Fits by width first, and by height if that is too tall. On upright A4 without margins
        // the room is 11906 x 16818; an aspect of 1.5 gives a height of 17859, so the height
        // becomes 16818 and the width 16818 / 1.5 = 11212.
        std::int64_t w = roomW;
        auto h = static_cast<std::int64_t>(std::llround(static_cast<double>(w) * p.aspect));
        if (h > roomH) {
            h = roomH;
            w = static_cast<std::int64_t>(std::llround(static_cast<double>(h) / p.aspect));
        }
        body += "<w:p><w:pPr>";
        // The break belongs to the paragraph that starts a page, so no empty page follows the last
        // picture.
        if (i > 0) body += "<w:pageBreakBefore/>";
        body += R"(<w:spacing w:before="0" w:after="0" w:line="240" w:lineRule="auto"/><w:jc w:val="center"/>)";
        body += "</w:pPr>" + picture(i + 1, w * kEmuPerTwip, h * kEmuPerTwip, !p.svg.empty()) + "</w:p>";
    }
    const std::string size = "<w:pgSz w:w=\"" + std::to_string(paperW) + "\" w:h=\"" + std::to_string(paperH) +
                             "\"" + (setup_.landscape ? " w:orient=\"landscape\"" : "") + "/>";
    const std::string margins = "<w:pgMar w:top=\"" + std::to_string(setup_.top) + "\" w:right=\"" +
                                std::to_string(setup_.right) + "\" w:bottom=\"" + std::to_string(setup_.bottom) +
                                "\" w:left=\"" + std::to_string(setup_.left) +
                                R"(" w:header="0" w:footer="0" w:gutter="0"/>)";
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
           R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
           R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing">)"
           "<w:body>" + body + "<w:sectPr>" + size + margins + "</w:sectPr></w:body></w:document>";
}

std::vector<ZipEntry> DocxDocument::parts() const {
    std::string rels = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const std::size_t n = i + 1;
        rels += "<Relationship Id=\"" + pngId(n) + "\" Type=\"" + kImageRel + "\" Target=\"media/" + pngName(n) + "\"/>";
        if (!pages_[i].svg.empty())
            rels += "<Relationship Id=\"" + svgId(n) + "\" Type=\"" + kImageRel + "\" Target=\"media/" +
                    svgName(n) + "\"/>";
    }
    rels += "</Relationships>";

    std::vector<ZipEntry> parts = {{"[Content_Types].xml", kContentTypes},
                                   {"_rels/.rels", kPackageRels},
                                   {"word/document.xml", documentXml()},
                                   {"word/_rels/document.xml.rels", rels}};
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        parts.push_back({"word/media/" + pngName(i + 1), pages_[i].png, false});
        if (!pages_[i].svg.empty()) parts.push_back({"word/media/" + svgName(i + 1), pages_[i].svg});
    }
    return parts;
}

}  // namespace reportengine
