#pragma once
// The opening protocol of a procedure, as one object that lives while the procedure runs:
//
//   core::FileUse files{STV, ACLI, HN};
//
// On construction, for the files in the given order: each one whose use counter on this
// thread is 0 gets the version check (UpgradeDataFile with its path, upgrade-on-error off);
// then each one whose counter is still 0 is opened through OpenDataFile; every counter goes
// up by 1. On destruction every counter goes down by 1, in the same order, and a file whose
// counter reaches 0 is closed. A nested procedure of the same thread that names an open file
// only counts. Every file must be in the table of data_files.h.

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/store/file_ref.h"

namespace core {

class FileUse {
public:
    FileUse(std::initializer_list<std::reference_wrapper<rt::FileBase>> files);
    explicit FileUse(const std::vector<rt::FileBase*>& files);
    FileUse(const FileUse&) = delete;
    FileUse& operator=(const FileUse&) = delete;
    ~FileUse();

private:
    void acquire();
    void release();

    std::vector<rt::FileBase*> files_;
    std::size_t counted_ = 0;  // leading files whose counters this object holds
};

}  // namespace core
