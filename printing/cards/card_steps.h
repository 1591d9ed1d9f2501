#pragma once
// How much one step of a card's gathering works before it lets the window's events in.
//
//   StepClock clock(budget);
//   while (readOne())
//       if (clock.spent()) return;   // the next step goes on from here
//
// A step ends at the first record after which both at least `records` records were read and
// `time` has passed since the step began; the default budget works to the end.

#include <chrono>
#include <limits>

namespace printing::cards {

struct StepBudget {
    long records = std::numeric_limits<long>::max();
    std::chrono::milliseconds time{0};
};

// What the card windows give each step: short enough that the other windows stay usable and
// the progress bar moves, long enough that the window's timer adds little to the run.
inline constexpr StepBudget kWindowStep{.records = 256, .time = std::chrono::milliseconds(25)};

class StepClock {
public:
    explicit StepClock(const StepBudget& budget)
        : budget_(budget), start_(std::chrono::steady_clock::now()) {}

    // One record more; true when the step is over.
    bool spent() {
        if (++records_ < budget_.records) return false;
        return budget_.time.count() == 0 || std::chrono::steady_clock::now() - start_ >= budget_.time;
    }

private:
    StepBudget budget_;
    std::chrono::steady_clock::time_point start_;
    long records_ = 0;
};

}  // namespace printing::cards
