#pragma once
// The counter file IDAUTO kept open by a list of a waybill's lines from its first new line on
// until the list goes, so that each new line's posting takes its identifier without opening
// the counter file again:
//
//     std::optional<core::CounterFile> counters_;          // the list's
//     keepCounterForNewLine(counters_);                    // before each call of the line form
//     useForm<CounterKept<ReceiptLineForm>>(&counters_);   // the same around a form

#include <optional>

#include "core/data/new_id.h"
#include "core/framework/procedure_codes.h"

namespace stock {

inline void keepCounterForNewLine(std::optional<core::CounterFile>& kept) {
    if (core::RequestCode() == core::Request::Insert && !kept) kept.emplace();
}

template <class Form>
struct CounterKept {
    explicit CounterKept(std::optional<core::CounterFile>* kept) : kept_(kept) {}
    void run() {
        keepCounterForNewLine(*kept_);
        Form f;
        f.run();
    }
    std::optional<core::CounterFile>* kept_;
};

}  // namespace stock
