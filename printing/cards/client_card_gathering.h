#pragma once
// The one gathering pass of the client card over the files of this thread (CLI, KAS, HN, OOP
// open): the locks of CLI, KAS and HN taken in rounds, KAS, HN and OOP read once each into
// the card's rows in memory, the locks given back, then the rows sorted and the balances made.
// The locks are held only while the records are read.

#include "printing/cards/client_card.h"

#include <functional>
#include <string_view>

namespace printing::cards {

// What the window shows while it gathers: a phase begins (its text and the bar's range), a
// record was read (the count within the phase), a lock round failed (the attempts so far).
struct GatherProgress {
    std::function<void(std::string_view text, long range)> phase;
    std::function<void(long read)> step;
    std::function<void(int attempts)> attempt;
};

enum class Gathered { Done, LocksBusy, LockFailed, ReadFailed, TooLarge };

inline constexpr int kLockRounds = 51;

// rounds, waitSeconds: the lock rounds and each lock's wait.
Gathered gatherClientCard(ClientCard& card, const GatherProgress& progress, int rounds = kLockRounds,
                          int waitSeconds = 1);

}  // namespace printing::cards
