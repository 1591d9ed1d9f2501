#pragma once
// A word-processor document (DOCX) of report pages, one page a picture: each picture has
// the page as PNG, which every word processor shows, and may add the page as SVG, which the
// word processors that know SVG pictures show in its place, sharp at any zoom. The pictures
// stand in paragraphs of their own, each after a page break but the first, fitted into the
// page's room inside the margins.

#include <cstdint>
#include <string>
#include <vector>

#include "reportengine/export/zip_file.h"

namespace reportengine {

// Twips: 1/1440 inch. EMU: 1/914400 inch.
struct DocxPageSetup {
    std::int64_t width = 11906;  // the paper as it stands upright (A4)
    std::int64_t height = 16838;
    bool landscape = false;  // the long side across
    std::int64_t top = 0, bottom = 0, left = 0, right = 0;  // margins
};

class DocxDocument {
public:
    explicit DocxDocument(const DocxPageSetup& setup) : setup_(setup) {}

    // A page's picture; aspect is its height / width. svg may be empty.
    void addPage(std::string png, std::string svg, double aspect);
    std::size_t pages() const { return pages_.size(); }

    // The document's parts in the order of the file.
    std::vector<ZipEntry> parts() const;
    // The body of word/document.xml.
    std::string documentXml() const;

private:
    struct Page {
        std::string png, svg;
        double aspect = 1;
    };
    DocxPageSetup setup_;
    std::vector<Page> pages_;
};

}  // namespace reportengine
