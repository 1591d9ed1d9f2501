/*
 * Walks the lines of the waybill held in the HN buffer and prints the goods whose certificate has
 * not expired. start() has to run before line(), since it sets the key and order that NData.next()
 * follows and fills the values the layout shows. The layout keeps a reference to v_, so start()
 * assigns into it and the document must outlive its layout.
 */
#include "printing/documents/certificate_document.h"

#include "core/data/records.h"
#include "platform/text/cp1251.h"
#include "printing/documents/copy_mark.h"
#include "printing/documents/document_line.h"
#include "printing/documents/document_layouts.h"
#include "printing/documents/document_messages.h"

namespace printing {

using namespace rt::literals;
using core::HN;
using core::NData;
using core::STV;

CertificateDocument::CertificateDocument(rt::Long today) : today_(today), files_{HN, NData, STV} {}

rt::ReportLayout CertificateDocument::layout() { return certificateLayout(v_); }

void CertificateDocument::start() {
    NData.clear();
    NData->ID_HN = HN->ID;
    NData.setOrderAt("BY_HN");
    v_ = DocumentValues{};
    v_.lineNo = 1;
    v_.copy = copyText();
}

void CertificateDocument::header(BuiltInRun& run) { run.printBand(band::kHeadings); }

CertificateDocument::Step CertificateDocument::line(BuiltInRun& run) {
    // BY_HN order runs on into other waybills, so a changed ID_HN ends the list just as a failed
    // read does.
    if (NData.next() != 0 || NData->ID_HN != HN->ID) return Step::End;
    STV.clear();
    STV->ID = NData->ID_Tov;
    if (STV.get("BY_ID") != 0) {
        tellReadFailed(STV.label());
        return Step::Failed;
    }
    // A certificate that expires today still prints. A skipped line takes no number and does not
    // count towards the page quota.
    if (STV->DSert < today_) return Step::Skipped;
    printDocumentLine(run, breaks_, v_);
    return Step::Printed;
}

}  // namespace printing
