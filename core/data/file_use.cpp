/*
 * Opens a list of files for the life of an object and closes those that no other user on the
 * thread still counts. Both constructors run the same acquisition, and the destructor and a failed
 * acquisition share one release.
 */
#include "core/data/file_use.h"

#include "core/data/data_files.h"
#include "core/data/data_hooks.h"
#include "core/data/open_data_file.h"
#include "platform/text/clip.h"

namespace core {

FileUse::FileUse(std::initializer_list<std::reference_wrapper<rt::FileBase>> files) {
    for (rt::FileBase& f : files) files_.push_back(&f);
    acquire();
}

FileUse::FileUse(const std::vector<rt::FileBase*>& files) : files_(files) { acquire(); }

FileUse::~FileUse() { release(); }

void FileUse::acquire() {
    for (rt::FileBase* f : files_) useCount(*f);  // an unknown file fails before anything is done
    try {
        for (rt::FileBase* f : files_)
            if (useCount(*f) == 0) upgradeDataFile(*f, false, rt::clip(*findDataFile(*f)->name));
        for (rt::FileBase* f : files_) {
            rt::Long& n = useCount(*f);
            if (n == 0) OpenDataFile(*f);
            ++n;
            // Raised only after the open succeeded, so release() undoes exactly the files taken so
            // far.
            ++counted_;
        }
    } catch (...) {
        // A constructor that throws gets no destructor call, so the files already counted must be
        // given back here.
        release();
        throw;
    }
}

void FileUse::release() {
    for (std::size_t i = 0; i < counted_; ++i) {
        rt::Long& n = useCount(*files_[i]);
        if (--n == 0) files_[i]->close();
    }
    counted_ = 0;
}

}  // namespace core
