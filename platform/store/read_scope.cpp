#include "platform/store/read_scope.h"

#include "platform/store/file_instance.h"
#include "platform/store/sqlite_conn.h"
#include "platform/thread/scheduler.h"

namespace rt::store {

namespace {

// Every wait of a program thread ends its reads first.
void beforeWait() {
    if (sqlite::openReads().load() > 0) endReads();
}

}  // namespace

ReadScope::ReadScope() {
    static const bool hooked = (rt::setBeforeWait(&beforeWait), true);
    (void)hooked;
    threadFiles().driver->holdReads(true);
}

ReadScope::~ReadScope() { threadFiles().driver->holdReads(false); }

void endReads() { threadFiles().driver->endReads(); }

}  // namespace rt::store
