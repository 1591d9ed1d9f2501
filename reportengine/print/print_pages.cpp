/*
 * Turns the print choices into printer options and a job of the chosen pages, and hands both to
 * the given sink or the default one. A choice that leaves no page succeeds without a job.
 */
#include "reportengine/print/print_choices.h"

#include <string>

#include "platform/fs/dos_path.h"

namespace reportengine {

rt::PrinterOptions printerOptionsFor(const PrintChoices& choices) {
    rt::PrinterOptions o;
    o.toFile = choices.PRINTTOFILE != 0;
    if (o.toFile) o.fileName = rt::resolvePath(choices.PRINTTOFILENAME.clipped());
    o.copies = choices.COPIES > 0 ? choices.COPIES : 1;
    o.collate = o.copies > 1 && choices.COLLATECOPIES != 0;
    return o;
}

bool PrintPages(const PrintChoices& choices, const rt::PageList& pages, std::string_view title,
                rt::PrintSink* sink) {
    if (pages.empty() || choices.PAGERANGES.empty()) return true;
    std::vector<std::string> job;
    for (std::size_t p : choosePages(choices.PAGERANGES, static_cast<Parity>(choices.PARITYOPTION), pages.size()))
        job.push_back(pages[p - 1]);
    if (job.empty()) return true;
    // Puts the options in force until the return, or until print throws, and then sets the former
    // ones back.
    const rt::PrinterOptionsScope options(printerOptionsFor(choices));
    return (sink ? *sink : rt::defaultPrintSink()).print(job, rt::printerOptions(), std::string(title));
}

}  // namespace reportengine
