/*
 * Declares the operations log, its keys by time, goods and client, and the file shared by OOP and
 * AOOP.
 */
#include "core/data/records/critical_operations.h"

#include "core/data/file_names.h"
#include "core/data/records/key_flags.h"

namespace core {

using rt::asc;
using rt::desc;
using rt::field;
using rt::key;
using R = CriticalOperation;

// BY_DATE shows the newest entry first, but BY_TOV and BY_CLI run oldest first within one goods
// item or client. Two entries of one client at Time 100 and 200 on the same day come as 200, 100
// by BY_DATE and as 100, 200 by BY_CLI.
const rt::RecordDecl<CriticalOperation> criticalOperationRecord{
    "OOP",
    {field("ID", &R::ID), field("Date", &R::Date), field("Time", &R::Time), field("ID_STV", &R::ID_STV),
     field("ID_CLI", &R::ID_CLI), field("Fiction", &R::Fiction), field("ChangeT", &R::ChangeT),
     field("ChangeM", &R::ChangeM), field("Place", &R::Place), field("Man", &R::Man)},
    {key("BY_ID", {asc(&R::ID)}, keys::Primary),
     key("BY_DATE", {desc(&R::Date), desc(&R::Time)}, keys::Dup),
     key("BY_TOV", {asc(&R::ID_STV), asc(&R::Date), asc(&R::Time)}, keys::Dup),
     key("BY_CLI", {asc(&R::ID_CLI), asc(&R::Date), asc(&R::Time)}, keys::Dup)}};

const rt::FileDecl<CriticalOperation> criticalOperationFile{
    .record = criticalOperationRecord, .path = &OOP_file, .owner = true, .password = &DBPassword,
    .enciphered = true};
rt::FileRef<CriticalOperation> OOP{criticalOperationFile, "OOP"};
rt::FileRef<CriticalOperation> AOOP{criticalOperationFile, "AOOP"};

}  // namespace core
