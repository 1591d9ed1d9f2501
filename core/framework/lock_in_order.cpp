/*
 * Counts the locks taken in a round, so a failure unlocks just those; no files succeed at once,
 * zero rounds fail.
 */
#include "core/framework/lock_in_order.h"

namespace core {

bool lockInOrder(const std::vector<rt::FileBase*>& files, int rounds) {
    for (int round = 0; round < rounds; ++round) {
        std::size_t locked = 0;
        while (locked < files.size() && files[locked]->lock(1) == 0) ++locked;
        if (locked == files.size()) return true;
        for (std::size_t i = 0; i < locked; ++i) files[i]->unlock();
    }
    return false;
}

}  // namespace core
