#pragma once
// Binds the names of a data source for the evaluator in the current bind scope and keeps the
// list of what it bound, so that a test can hold it against the dictionary.
//
//     NameBinder b;
//     b.bindFile(clientTable());              // CLI:ID .. CLI:UNal, CLI:Current_1 ..
//     b.bindVariable("CurrentRec", &vars.CurrentRec);
//
// What the bound names read (descriptors, element references) lives in the binder, which
// must outlive the scope's use.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/framework/record_file.h"
#include "platform/eval/bind_scope.h"
#include "reportsources/names/file_tables.h"

namespace reportsources {

class NameBinder {
public:
    // Every name the table offers, reading the calling thread's record buffer of its file.
    void bindFile(const FileTable& table);
    void bindVariable(std::string_view name, rt::VarRef var);
    void bindFunction(std::string_view name, rt::BoundFunction fn);
    // Сумма_строкой(значение): the amount in words, under the dictionary's spelling.
    void bindAmountInWords(std::string_view name = {});

    const std::vector<std::string>& names() const { return names_; }

private:
    struct Element {
        rt::VarRef array;
        std::size_t index;
    };
    core::BoundFields fields_;
    std::deque<Element> elements_;
    std::vector<std::string> names_;
};

}  // namespace reportsources
