#pragma once
// The gathering pass of the client card over the files of this thread (CLI, KAS, HN, OOP
// open), in steps: the locks of CLI, KAS and HN taken in rounds (one round a step), the
// client's records of KAS, HN and OOP read into the card's rows in memory, the locks given
// back, then the rows sorted and the balances made. Each file is read through its keys that
// lead with the client (KAS: BY_IN, BY_OUT; HN: BY_FROM_PAY, BY_TO_PAY; OOP: BY_CLI) and its
// records taken in stored order, each once, so a card costs what the client has, not the
// file. The locks are held only while the records are read, and are given back on every way
// out, also when the gathering is dropped between two steps.

#include "printing/cards/card_steps.h"
#include "printing/cards/client_card.h"
#include "platform/store/file_ref.h"
#include "platform/store/lock_set.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace printing::cards {

// What the window shows while it gathers: a phase begins (its text and the bar's range), a
// record was read (the count within the phase), a lock round failed (the attempts so far).
struct GatherProgress {
    std::function<void(std::string_view text, long range)> phase;
    std::function<void(long read)> step;
    std::function<void(int attempts)> attempt;
};

enum class Gathered { Running, Done, LocksBusy, LockFailed, ReadFailed, TooLarge };

inline constexpr int kLockRounds = 51;

class ClientCardGathering {
public:
    // rounds, waitSeconds: the lock rounds and each lock's wait. card outlives the gathering.
    ClientCardGathering(ClientCard& card, GatherProgress progress, int rounds = kLockRounds, int waitSeconds = 1);
    ~ClientCardGathering() { release(); }
    ClientCardGathering(const ClientCardGathering&) = delete;
    ClientCardGathering& operator=(const ClientCardGathering&) = delete;

    // Works on within the budget; Running while there is more to do. A lock round that fails
    // ends its step.
    Gathered step(const StepBudget& budget = {});
    bool holdsLocks() const { return locks_.held(); }

private:
    enum class Phase { Lock, Cash, Waybills, Log, Finish };
    bool lockRound();
    template <class T>
    struct ClientKey {
        const char* name;
        rt::Long T::*client;
    };
    template <class T, std::size_t N, class Add>
    bool read(rt::FileRef<T>& file, const ClientKey<T> (&keys)[N], std::string_view text, Add add, Phase then,
              StepClock& clock);
    template <class T>
    int collect(rt::FileRef<T>& file, const ClientKey<T>& key, StepClock& clock);
    void release();

    ClientCard& card_;
    GatherProgress progress_;
    Phase phase_ = Phase::Lock;
    bool begun_ = false;                  // the phase's file positioned
    std::size_t key_ = 0;                 // the phase's key being read for positions
    bool seeking_ = false;                // that key positioned at the client
    std::vector<std::string> positions_;  // the client's records of the phase's file
    std::size_t taken_ = 0;               // of positions_, those read into the card
    Gathered state_ = Gathered::Running;
    rt::store::LockSet locks_;
};

// The whole gathering at once.
Gathered gatherClientCard(ClientCard& card, const GatherProgress& progress, int rounds = kLockRounds,
                          int waitSeconds = 1);

}  // namespace printing::cards
