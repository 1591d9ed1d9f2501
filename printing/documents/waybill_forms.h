#pragma once
// The printed waybills, invoices and the certificate list of the waybill in the HN buffer,
// each a document run on the calling thread. ResponseCode is 2 on return.

#include "printing/documents/document_math.h"

namespace printing {

void printWaybillForm(Form form);
void printCertificates();

}  // namespace printing
