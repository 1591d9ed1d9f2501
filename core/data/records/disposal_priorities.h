#pragma once
// ACC: disposal priorities of goods by supplier.

#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"

namespace core {

struct DisposalPriority {
    rt::Long ID;      // the goods (STV:ID)
    rt::Long NO;      // priority level, from 1
    rt::Long ID_CLI;  // the supplier
    rt::Byte PRO;     // percentage disposed at this level
};

extern const rt::RecordDecl<DisposalPriority> disposalPriorityRecord;
extern const rt::FileDecl<DisposalPriority> disposalPriorityFile;
extern rt::FileRef<DisposalPriority> ACC;

}  // namespace core
