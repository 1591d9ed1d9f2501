#pragma once
// The caller's record buffers put back unless released: an engine step reads and writes
// through the thread's buffers, and a refused one must leave the caller as it was.
//
//   KeptBuffers kept{KAS, CLI};
//   ...
//   kept.release();   // done: the buffers keep what was written

#include "core/framework/record_file.h"

#include <initializer_list>
#include <vector>

namespace core {

class KeptBuffers {
public:
    KeptBuffers(std::initializer_list<RecordFile> files) {
        for (const RecordFile& f : files) {
            kept_.push_back({f, RecordImage(f.layout())});
            kept_.back().image.take(f.buffer());
        }
    }
    ~KeptBuffers() {
        if (!released_)
            for (const Kept& k : kept_) k.image.restore(k.file.buffer());
    }
    KeptBuffers(const KeptBuffers&) = delete;
    KeptBuffers& operator=(const KeptBuffers&) = delete;
    void release() { released_ = true; }

private:
    struct Kept {
        RecordFile file;
        RecordImage image;
    };
    std::vector<Kept> kept_;
    bool released_ = false;
};

}  // namespace core
