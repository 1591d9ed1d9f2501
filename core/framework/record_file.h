#pragma once
// A data file as the framework handles it without knowing its record type: the file, its
// layout and the calling thread's record buffer.
//
//   core::RecordFile f = &CLI;            // from any rt::FileRef<T> (or a pointer to one)
//   void* rec = f.buffer();               // CLI's buffer of this program thread
//
// Helpers over a record of a layout:
// - sameRecord: two records would be stored alike (the values written to the file; text
//   compares without trailing blanks, as it is stored).
// - RecordImage: an owned copy of a record (blank when made), e.g. the copy an update form
//   takes when it opens.
// - copyField: the field (or array element) at a byte offset of the record, from one record
//   to another.
// - bindRecordFields: every field of the file's buffer bound for the expression evaluator
//   under "<label>:<field>" (CLI:Name, ACLI:Memo, STV:Ost with its elements STV:Ost[9]) in
//   the current bind scope.

#include "platform/store/file_ref.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

namespace core {

class RecordFile {
public:
    template <class T>
    RecordFile(rt::FileRef<T>& file) : file_(&file), buffer_(&bufferOf<T>) {}
    template <class T>
    RecordFile(rt::FileRef<T>* file) : RecordFile(*file) {}

    rt::FileBase& file() const { return *file_; }
    const rt::RecordLayout& layout() const { return file_->layout(); }
    void* buffer() const { return buffer_(*file_); }
    bool operator==(const RecordFile& o) const { return file_ == o.file_; }

private:
    template <class T>
    static void* bufferOf(rt::FileBase& f) {
        return &static_cast<rt::FileRef<T>&>(f).rec();
    }
    rt::FileBase* file_;
    void* (*buffer_)(rt::FileBase&);
};

bool sameRecord(const rt::RecordLayout& layout, const void* a, const void* b);

class RecordImage {
public:
    RecordImage() = default;
    explicit RecordImage(const rt::RecordLayout& layout);

    bool empty() const { return !rec_; }
    void take(const void* rec) { layout_->copy(rec_.get(), rec); }
    void restore(void* rec) const { layout_->copy(rec, rec_.get()); }
    bool same(const void* rec) const { return sameRecord(*layout_, rec_.get(), rec); }
    const void* data() const { return rec_.get(); }

private:
    const rt::RecordLayout* layout_ = nullptr;
    std::unique_ptr<void, rt::RecordLayout::Destroyer> rec_{nullptr, nullptr};
};

// False when no field covers the offset.
bool copyField(const rt::RecordLayout& layout, std::size_t offset, void* dst, const void* src);

// The bound names read the fields through descriptors kept in `keep` (one list a field, an
// element each), which must live as long as the bind scope.
struct BoundField {
    const void* address;
    const rt::FieldDecl* decl;
};
using BoundFields = std::deque<std::vector<BoundField>>;
void bindRecordFields(const RecordFile& file, BoundFields& keep);

}  // namespace core
