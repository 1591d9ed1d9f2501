#pragma once
// A print sink for tests: keeps what a flushed close sent to the printer, read while the
// files still exist.

#include "platform/report/golden_test_util.h"
#include "platform/report/print_sink.h"

#include <string>
#include <vector>

namespace rt::testing_golden {

class RecordingSink : public PrintSink {
public:
    bool print(const std::vector<std::string>& pages, const PrinterOptions&,
               const std::string& title) override {
        ++jobs;
        printed = pages;
        this->title = title;
        dump = dumpList(pages);
        return true;
    }
    int jobs = 0;
    std::vector<std::string> printed;
    std::string title;
    std::string dump;
};

}  // namespace rt::testing_golden
