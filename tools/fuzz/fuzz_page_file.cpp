// Page files: any bytes decode to a page or to nothing, and a decoded page renders.

#include "platform/report/page_file.h"
#include "platform/report/page_render.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <string_view>

namespace {

// A page of every kind of item, for the seed corpus.
rt::PageData samplePage() {
    rt::PageData p;
    p.width = 9921;
    p.height = 14031;
    const int sans = p.fontIndex(rt::ReportFont{"Liberation Sans", 10, true, false, true, 0x102030});
    p.items.push_back(rt::PageText{sans, 500, 700, 472, 2000, rt::Align::Right, true, "Total: 12"});
    p.items.push_back(rt::PageLine{1, 2, 3000, 2, 9, 0xCFCFCF});
    p.items.push_back(rt::PageBox{5, 6, 700, 800, 3, 0, true, 0xEEEEEE});
    p.items.push_back(rt::PageImage{1, 2, 300, 400, false, "/nonexistent/logo.png"});
    p.items.push_back(rt::PageImage{1, 2, 300, 400, true, std::string("\x89PNG\r\n\x1a\n", 8)});
    return p;
}

}  // namespace

// QUELT_FUZZ_SEED=file: writes a seed page file there and stops.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (const char* seed = std::getenv("QUELT_FUZZ_SEED")) std::exit(rt::writePageFile(seed, samplePage()) ? 0 : 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const auto page = rt::decodePage(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!page) return 0;
    rt::pageImage(*page, QSize(60, 80));
    return 0;
}
