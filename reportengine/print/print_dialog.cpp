/*
 * Runs the print dialog as one event loop over a window whose controls are bound straight to the
 * caller's PrintChoices, so entries land there without a copy at the end. Changes of the copies
 * and of the pages option pass through handlers that first fetch the new value and then enable or
 * disable the field depending on it. OK goes through confirm, which turns the page text, the
 * parity row and the file name into choices and prints when there are pages. While confirm answers
 * false the loop goes on.
 */
#include "reportengine/print/print_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/numeric/convert.h"
#include "platform/text/cp1251.h"
#include "platform/window/dialogs.h"
#include "platform/window/message_box.h"
#include "platform/window/queue_rows.h"
#include "platform/window/window.h"
#include "reportengine/model/builder_texts.h"

namespace reportengine {

namespace {

using namespace print_dialog;

// The prompt and the timer's comparison both use this conversion, so like is compared with like.
std::string printerName() { return rt::fromUtf8(rt::currentPrinterName()); }

class Dialog {
public:
    Dialog(PrintChoices& choices, std::string_view reportName, const rt::PageList& pages)
        : c_(choices), pages_(pages), reportName_(reportName), w_(rt::WindowKind::Dialog, NlsText(Nls::PrintDialogCaption)) {
        w_.prompt(kDocumentPrompt, NlsText(Nls::PrintDocumentPrompt));
        w_.prompt(kDocument, reportName);
        w_.prompt(kPrinterPrompt, NlsText(Nls::PrintPrinterPrompt));
        w_.prompt(kPrinter, printerName());
        w_.button(kPrinterSetup, NlsText(Nls::PrintPrinterButton));
        w_.prompt(kCopiesPrompt, NlsText(Nls::PrintCopiesPrompt));
        w_.spin(kCopies, copiesBinding(), 1, 9999, 1);
        w_.check(kCollate, NlsText(Nls::PrintCollateCopies), rt::bind(c_.COLLATECOPIES));
        w_.radioGroup(kPagesOption, NlsText(Nls::PrintPagesOption), rt::bind(c_.PAGESOPTION));
        w_.into(kPagesOption);
        // The radio's text is also the value it gives PAGESOPTION, so the option holds words of
        // the report language; somePages must compare with the same text.
        w_.radio(kAllPages, NlsText(Nls::PrintAllPages), NlsText(Nls::PrintAllPages));
        w_.radio(kSomePages, NlsText(Nls::PrintSomePages), NlsText(Nls::PrintSomePages));
        w_.into(0);
        w_.entry(kPages, rt::bind(c_.PAGESSTRING), "@s51");
        w_.prompt(kHelp1, NlsText(Nls::PrintPagesHelp1));
        w_.prompt(kHelp2, NlsText(Nls::PrintPagesHelp2));
        w_.prompt(kParityPrompt, NlsText(Nls::PrintParityPrompt));
        w_.list(kParity, "", rt::joinedRows(NlsText(Nls::PrintParityRows)), 3);
        w_.check(kPrintToFile, NlsText(Nls::PrintToFile), rt::bind(c_.PRINTTOFILE));
        w_.prompt(kPageCount, std::to_string(pages.size()));
        w_.prompt(kPageCountText, NlsText(Nls::PrintTotalPages));
        w_.button(kOk, NlsText(Nls::PrintOk)).isDefault = true;
        w_.button(kCancel, NlsText(Nls::PrintCancel));
        w_.setResizable(false);
    }

    rt::Long run() {
        // Set before the window opens, so the dialog starts on all pages whatever an earlier call
        // chose, and in the words of the current language.
        c_.PAGESOPTION = NlsText(Nls::PrintAllPages);
        w_.open();
        w_.display();
        w_.setSelected(kParity, 1);
        // No event has come yet, so both handlers are called by hand to set the first state: one
        // copy disables the collation, all pages disables the page entry.
        copiesChanged();
        pagesOptionChanged();
        w_.setTimer(10);
        w_.select(kCopies);
        rt::Long result = 0;
        while (auto ev = w_.accept()) {
            switch (ev->event) {
            case rt::Ev::Timer:
                // The setup button does not refresh the name itself; the next timer event does,
                // and writes the prompt only when the name differs.
                if (w_.text(kPrinter) != printerName()) w_.setText(kPrinter, printerName());
                break;
            case rt::Ev::NewSelection:
                if (ev->control == kCopies) copiesChanged();
                break;
            case rt::Ev::Accepted:
                switch (ev->control) {
                case kCopies: copiesChanged(); break;
                case kPagesOption: pagesOptionChanged(); break;
                case kPrinterSetup: rt::printerSetup(); break;
                case kCancel: w_.close(); break;
                case kOk:
                    if (confirm()) {
                        result = 1;
                        w_.close();
                    }
                    break;
                default: break;
                }
                break;
            default: break;
            }
        }
        return result;
    }

private:
    rt::Binding copiesBinding() {
        return rt::Binding::number([this] { return rt::Decimal(static_cast<long>(c_.COPIES)); },
                                   [this](const rt::Decimal& v) {
                                       // Clamped before the cast, so that the number fits the 16
                                       // bits of COPIES: 0 becomes 1, 12000 becomes 9999.
                                       c_.COPIES = v < rt::Decimal(1)      ? 1
                                                   : v > rt::Decimal(9999) ? 9999
                                                                           : static_cast<std::uint16_t>(rt::toLong(v));
                                   });
    }

    bool somePages() const { return c_.PAGESOPTION.clipped() == NlsText(Nls::PrintSomePages); }

    void copiesChanged() {
        // The update has to come first: it brings the typed number into COPIES, which the next
        // line reads.
        w_.update(kCopies);
        w_.setEnabled(kCollate, c_.COPIES != 1);
    }
    void pagesOptionChanged() {
        w_.update(kPagesOption);
        w_.setEnabled(kPages, somePages());
    }

    // The choices of OK; false (the dialog stays) on refused pages or a cancelled file choice.
    bool confirm() {
        w_.update();
        // An earlier OK that failed may have left its ranges here; without the clearing, the range
        // of all pages would be added to them and print twice.
        c_.PAGERANGES.clear();
        if (somePages()) {
            // The check counts from 0 and the cursor from 1: "1, 3" is refused at 2, the blank,
            // and the cursor goes to 3. That leaves 0 free to mean no position.
            if (const auto at = refusedCharacter(c_.PAGESSTRING.view())) return refusePages(static_cast<int>(*at) + 1);
            c_.PAGERANGES = parsePageRanges(c_.PAGESSTRING.view());
            if (c_.PAGERANGES.empty()) return refusePages();
        } else {
            // A range's bounds are 16 bits wide; without the limit a count of 65536 would wrap to
            // 0 in the cast.
            const std::size_t last = std::min<std::size_t>(pages_.size(), 0xFFFF);
            c_.PAGERANGES.push_back({1, static_cast<std::uint16_t>(last)});
        }
        if (c_.PRINTTOFILE) {
            const std::string filter = std::string(NlsText(Nls::PrintToFileAllFiles)) + "|*.*";
            auto file = rt::fileDialog(NlsText(Nls::PrintToFileCaption), filter, c_.PRINTTOFILENAME.clipped(), true);
            // Nothing is assigned on a cancel, so the former name is offered again at the next OK.
            if (!file) return false;
            c_.PRINTTOFILENAME = *file;
        }
        const int row = w_.selected(kParity);
        // The list's row is the parity's value: 2 for odd, 3 for even pages. No row, or one
        // outside 1 to 3, counts as all pages.
        c_.PARITYOPTION = static_cast<rt::Byte>(row >= 1 && row <= 3 ? row : 1);
        if (!pages_.empty()) {
            w_.setHourglass(true);
            const bool printed = PrintPages(c_, pages_, reportName_);
            w_.setHourglass(false);
            // A choice that leaves no page, such as 9-12 of 5 pages, is not a failure: PrintPages
            // answers true and the dialog closes without a job.
            if (!printed) {
                rt::message(NlsText(Nls::PrintFailed), NlsText(Nls::PrintDialogCaption), rt::Icon::Stop);
                return false;
            }
        }
        return true;
    }

    // The focus back to the typed pages, the cursor on the refused character when there is one.
    bool refusePages(int position = 0) {
        rt::beep();
        w_.select(kPages, position);
        return false;
    }

    // The choices and the pages belong to the caller and must outlive the dialog; the report's
    // name is copied.
    PrintChoices& c_;
    const rt::PageList& pages_;
    std::string reportName_;
    rt::Window w_;
};

}  // namespace

rt::Long PrintDialog(PrintChoices& choices, std::string_view reportName, const rt::PageList& pages) {
    return Dialog(choices, reportName, pages).run();
}

}  // namespace reportengine
