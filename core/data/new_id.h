#pragma once
// Get:NewID: the next identifier of a data file, from its counter record in IDAUTO.
//
// The counter record is named by counterName of the file's name variable; the first value
// is 10, then each call gives one more. The read, the increment and the write happen inside
// one short write transaction over IDAUTO, so two stations or threads never get the same
// value; a failed open, transaction or write is retried after a short wait, with the attempt
// number shown in the window hook (data_hooks.h). An open that fails with 5 or 32 (another
// station holds the file) is retried, one with 2 creates the file first; on attempt 10000,
// or on any other open error, the program ends with exit code 1. A write that fails otherwise
// than on a file held elsewhere (a full disk, an I/O error) is not tried again: inside the
// caller's transaction, which has then failed, GetNewID gives 0 and the caller's next write
// and commit answer the failure; in a transaction of its own the program ends with the error
// text (a full disk said as "disk is full").
// When the calling thread is inside a transaction that names IDAUTO (held open by a
// CounterFile), the counter is taken in that transaction: it commits or rolls back with the
// caller's writes. In a transaction over other files only, the counter is read and written
// outside it, without a transaction of its own (the unique keys of the files refuse a
// repeated identifier).
// Unless a CounterFile holds it, IDAUTO is opened and closed on every call.

#include <string>
#include <string_view>

#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"

namespace core {

// The base name of a path: after the last "\" or "/", then after the last ":", up to the
// first "."; at most 8 characters.
std::string counterName(std::string_view path);

// std::logic_error for a file that is not in the table of data_files.h.
rt::Long GetNewID(rt::FileBase& file);

// IDAUTO held open on this thread while the object lives (opened as GetNewID opens it,
// unless it is open already), so that a transaction can name it among its files:
//
//     core::CounterFile counters;
//     rt::store::Transaction tx({&HN, &NData, &core::IDAUTO});
//     NData->ID = core::GetNewID(NData);  // taken in tx
class CounterFile {
public:
    CounterFile();
    ~CounterFile();
    CounterFile(const CounterFile&) = delete;
    CounterFile& operator=(const CounterFile&) = delete;

private:
    bool opened_ = false;
};

// The counter rule on the IDAUTO that this thread has open already (the archive procedures
// keep it open and issue identifiers themselves): the record named `name` read, incremented
// (or added at 10) and written, in a write transaction of its own unless the thread is in
// one. 0 with the new value in id, or the error code (nothing is then changed).
int nextCounterValue(std::string_view name, rt::Long& id);

}  // namespace core
