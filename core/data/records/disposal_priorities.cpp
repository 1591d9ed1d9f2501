/*
 * Declares the priorities table, whose one key lists the levels of a goods item in rising order.
 */
#include "core/data/records/disposal_priorities.h"

#include "core/data/file_names.h"
#include "core/data/records/key_flags.h"

namespace core {

using rt::asc;
using rt::field;
using rt::key;
using R = DisposalPriority;

// ID names the goods, not the row, and BY_ACC admits duplicates: two rows with ID 7 and NO 1 can
// both be stored.
const rt::RecordDecl<DisposalPriority> disposalPriorityRecord{
    "ACC",
    {field("ID", &R::ID), field("NO", &R::NO), field("ID_CLI", &R::ID_CLI), field("PRO", &R::PRO)},
    {key("BY_ACC", {asc(&R::ID), asc(&R::NO)}, keys::Dup)}};

const rt::FileDecl<DisposalPriority> disposalPriorityFile{
    .record = disposalPriorityRecord, .path = &ACC_file, .owner = true, .password = &DBPassword,
    .enciphered = true};
rt::FileRef<DisposalPriority> ACC{disposalPriorityFile, "ACC"};

}  // namespace core
