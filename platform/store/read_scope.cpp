#include "platform/store/read_scope.h"

#include "platform/store/file_instance.h"

namespace rt::store {

ReadScope::ReadScope() { threadFiles().driver->holdReads(true); }
ReadScope::~ReadScope() { threadFiles().driver->holdReads(false); }

void endReads() { threadFiles().driver->endReads(); }

}  // namespace rt::store
