#pragma once
// The certificate list of the waybill in the HN buffer, step by step as the document run
// calls it: the goods of its lines whose certificate is valid on the day of printing.

#include "core/data/file_use.h"
#include "printing/builtin_run.h"
#include "printing/documents/document_math.h"
#include "printing/documents/document_values.h"

namespace printing {

class CertificateDocument {
public:
    explicit CertificateDocument(rt::Long today);

    rt::ReportLayout layout();
    void start();
    void header(BuiltInRun& run);
    enum class Step { Printed, Skipped, End, Failed };
    Step line(BuiltInRun& run);

    DocumentValues& values() { return v_; }

private:
    rt::Long today_;
    core::FileUse files_;
    DocumentValues v_;
    PageBreaks breaks_{kCertificates};
};

}  // namespace printing
