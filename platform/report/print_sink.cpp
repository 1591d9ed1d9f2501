/*
 * Turns a list of page files into one print job, on a printer or in a PDF file. QtPrintSink::print
 * first writes the copies out as repeated paths, then picks the destination. Both kinds end in
 * paintPages, which reads each file and draws it, while a callback fits the device's layout to the
 * page. The chosen printer, the chosen file and the replacement sink are shared by the whole
 * process, unlike the printer options, which are kept per thread.
 */
#include "platform/report/print_sink.h"

#include "platform/report/page_file.h"
#include "platform/report/page_render.h"
#include "platform/report/page_render_glyphs.h"
#include "platform/report/units.h"
#include "platform/text/cp1251.h"
#include "platform/thread/per_thread.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

namespace rt {

namespace {

struct ChosenPrinter {
    std::string name;
    std::string file;
};

ChosenPrinter& chosenPrinter() {
    static ChosenPrinter p;
    return p;
}

// A page stands as its width and height say (a paper wider than tall is landscape, whatever
// its flag): the renderer draws it so, and a layout turned the other way would cut it.
QPageLayout::Orientation standing(const PageData& page) {
    // Square paper leaves the sides undecided, so only there does the page's flag settle it.
    if (page.width == page.height)
        return page.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    return page.width > page.height ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QPageLayout layoutOf(const PageData& page) {
    const double w = dotsToMm(page.width), h = dotsToMm(page.height);
    // The size is given upright, short side first, and the orientation alone turns it: a page 297
    // mm wide and 210 mm high becomes 210 x 297 with Landscape.
    const QPageSize size(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Millimeter);
    return QPageLayout(size, standing(page), QMarginsF(0, 0, 0, 0));
}

// Draws the pages onto a paged device; setLayout applies a page's layout before it begins.
template <class Device, class SetLayout>
bool paintPages(Device& device, const std::vector<std::string>& pages, SetLayout setLayout) {
    QPainter painter;
    RenderGlyphs glyphs;
    bool begun = false;
    for (const std::string& file : pages) {
        const std::optional<PageData> page = readPageFile(file);
        if (!page) continue;
        setLayout(*page);
        // Painting begins at the first page that can be read, once its layout is set, so an
        // unreadable file at the front leaves no blank sheet. Later pages likewise set their
        // layout before newPage, which starts the sheet with it.
        if (!begun) {
            if (!painter.begin(&device)) return false;
            begun = true;
        } else {
            device.newPage();
        }
        // Converts page dots to device pixels; printPagesToPdf sets its writer to kDotsPerInch, so
        // there the scale is 1.
        const double scale = device.logicalDpiX() / double(kDotsPerInch);
        renderPage(painter, *page, QRectF(0, 0, page->width * scale, page->height * scale), &glyphs);
    }
    if (begun) painter.end();
    return true;
}

}  // namespace

PrinterOptions& printerOptions() { return perThread<PrinterOptions>(); }

void resetPrinterOptions() { printerOptions() = PrinterOptions{}; }

std::string currentPrinterName() {
    if (!chosenPrinter().name.empty()) return chosenPrinter().name;
    return QPrinterInfo::defaultPrinterName().toStdString();
}

void setCurrentPrinter(const std::string& name) { chosenPrinter().name = name; }

std::string chosenPrintFile() { return chosenPrinter().file; }

void setChosenPrintFile(const std::string& file) { chosenPrinter().file = file; }

std::vector<std::string> pagesWithCopies(const std::vector<std::string>& pages, int copies,
                                         bool collate) {
    if (copies < 1) copies = 1;
    std::vector<std::string> out;
    out.reserve(pages.size() * static_cast<std::size_t>(copies));
    // Pages a and b in two copies give a, b, a, b here and a, a, b, b in the other branch.
    if (collate) {
        for (int k = 0; k < copies; ++k) out.insert(out.end(), pages.begin(), pages.end());
    } else {
        for (const std::string& p : pages)
            for (int k = 0; k < copies; ++k) out.push_back(p);
    }
    return out;
}

bool printPagesToPdf(const std::vector<std::string>& pages, const std::string& pdfPath,
                     const std::string& title) {
    QPdfWriter pdf(QString::fromStdString(pdfPath));
    pdf.setResolution(kDotsPerInch);
    pdf.setTitle(QString::fromStdString(toUtf8(title)));
    pdf.setCreator(QStringLiteral("Quelt"));
    return paintPages(pdf, pages, [&](const PageData& page) { pdf.setPageLayout(layoutOf(page)); });
}

bool QtPrintSink::print(const std::vector<std::string>& pages, const PrinterOptions& options,
                        const std::string& title) {
    // The copies are already in the list, so the printer is not told of them; setting them there
    // too would multiply them.
    const std::vector<std::string> job = pagesWithCopies(pages, options.copies, options.collate);
    if (options.toFile) return printPagesToPdf(job, options.fileName, title);
    if (!chosenPrintFile().empty()) return printPagesToPdf(job, chosenPrintFile(), title);
    const std::string name = currentPrinterName();
    if (name.empty()) return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(QString::fromStdString(name));
    printer.setDocName(QString::fromStdString(toUtf8(title)));
    // Puts the origin at the paper's corner instead of the printable area's, as the page's
    // coordinates expect.
    printer.setFullPage(true);
    // The paper is the printer's; only the orientation follows the page.
    return paintPages(printer, job, [&](const PageData& page) { printer.setPageOrientation(standing(page)); });
}

bool QtPrintSink::ready(const PrinterOptions& options) const {
    return (options.toFile && !options.fileName.empty()) || !chosenPrintFile().empty() || !currentPrinterName().empty();
}

namespace {
// Not owned; while null, defaultPrintSink returns its own static sink.
PrintSink* defaultSinkInstead = nullptr;
}

PrintSink& defaultPrintSink() {
    static QtPrintSink sink;
    return defaultSinkInstead ? *defaultSinkInstead : sink;
}

void setDefaultPrintSink(PrintSink* sink) { defaultSinkInstead = sink; }

}  // namespace rt
