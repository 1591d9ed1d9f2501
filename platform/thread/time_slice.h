#pragma once
// The time slices of a long pass: over() counts one step and is true once the slice has had
// at least `steps` of them and has lasted `length`; the next slice begins then.
//
//   rt::TimeSlice slice(40ms, 25);
//   while (...) { ...one record...; if (slice.over()) rt::yield(); }

#include <chrono>

namespace rt {

class TimeSlice {
public:
    explicit TimeSlice(std::chrono::milliseconds length, int steps = 0)
        : length_(length), steps_(steps), until_(std::chrono::steady_clock::now() + length) {}

    bool over() {
        if (++taken_ < steps_) return false;
        const auto now = std::chrono::steady_clock::now();
        if (now < until_) return false;
        taken_ = 0;
        until_ = now + length_;
        return true;
    }

private:
    std::chrono::milliseconds length_;
    int steps_;
    int taken_ = 0;
    std::chrono::steady_clock::time_point until_;
};

}  // namespace rt
