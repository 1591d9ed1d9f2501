/*
 * Keeps one pair of choices per program thread; the accessors return references into the calling
 * thread's own pair.
 */
#include "core/thread_choices.h"

#include "platform/thread/per_thread.h"

namespace core {

namespace {

struct ThreadChoices {
    rt::Byte warehouse = 1;
    rt::Long priceColumn = 0;
};

}  // namespace

rt::Byte& No_Quelt() { return rt::perThread<ThreadChoices>().warehouse; }
rt::Long& PriceNo() { return rt::perThread<ThreadChoices>().priceColumn; }

}  // namespace core
