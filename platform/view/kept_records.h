#pragma once
// The records of one file read by one key, kept by their key bytes, so that a scan that
// meets the same key again reads the record once:
//
//   rt::KeptRecords types(TTV, TTV.key("BY_ID"));
//   TTV->ID = n;
//   if (types.get() != 0) ...   // as TTV.get("BY_ID"); a kept record is copied into the buffer
//
// A key no record has is kept as such (NotFound again, the buffer cleared). Another error is
// answered and nothing kept. Once `limit` records are kept the next new one drops them all;
// forget() drops them (a view does on open and reset).

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/store/file_ref.h"

namespace rt {

// A file of a view, without its record type: the file and the calling thread's buffer.
class ViewFile {
public:
    template <class T>
    ViewFile(FileRef<T>& file) : file_(&file), buffer_(&bufferOf<T>) {}

    FileBase& file() const { return *file_; }
    const RecordLayout& layout() const { return file_->layout(); }
    void* buffer() const { return buffer_(*file_); }

private:
    template <class T>
    static void* bufferOf(FileBase& f) {
        return &static_cast<FileRef<T>&>(f).rec();
    }
    FileBase* file_;
    void* (*buffer_)(FileBase&);
};

// The bytes a record of the layout spans in its buffer.
std::size_t recordSpan(const RecordLayout& layout);

class KeptRecords {
public:
    static constexpr std::size_t kDefaultLimit = 256;

    KeptRecords(ViewFile file, KeyId key, std::size_t limit = kDefaultLimit) : file_(file), key_(key), limit_(limit) {}

    // 0 with the record in the buffer; NotFound or RecordNotAvailable with the buffer cleared;
    // or the file's error.
    int get();
    void forget() { kept_.clear(); }
    // As many records as `bytes` hold of this file's buffers (at least kDefaultLimit).
    void setLimitBytes(std::size_t bytes);

private:
    using Kept = std::unique_ptr<void, RecordLayout::Destroyer>;  // null: no such record
    ViewFile file_;
    KeyId key_;
    std::size_t limit_;
    std::unordered_map<std::string, Kept> kept_;
    std::string scratch_;
};

}  // namespace rt
