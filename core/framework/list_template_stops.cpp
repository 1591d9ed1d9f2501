/*
 * Computes the 100 thumb stops between a list's first and last key values, for numbers and for
 * strings. A string range strips the prefix common to both ends, reads the next four characters as
 * digits over an alphabet of allowed characters, and steps evenly between the two numbers. The
 * free functions keep one numeric and one string range in shared state: a Set call prepares the
 * range and resets its counter, and each Next call returns the following stop.
 */
#include "core/framework/list_template_stops.h"

#include "platform/text/charcase.h"
#include "platform/text/clip.h"

namespace core {

namespace {

constexpr std::string_view kSymbols = "`!\"\xA3$%^&*()'-=_+][#;~@:/.,?\\| ";

std::string fourAfter(std::string_view s, std::size_t from) {
    std::string seg(from < s.size() ? s.substr(from, 4) : std::string_view{});
    seg.resize(4, ' ');
    return seg;
}

// Shared by every list: a list prepares and fetches its stops in one sequence.
struct StopState {
    NumericScrollRange numeric;
    long numericCalls = 0;
    StringScrollRange string;
    long stringCalls = 0;
};

StopState& state() {
    static StopState s;
    return s;
}

}  // namespace

// The high end comes first in the arguments. 100 stops enclose 99 steps: low 10 and high 208 give
// step 2, so stop 3 is 14.
NumericScrollRange::NumericScrollRange(double high, double low)
    : low_(low), high_(high), step_((high - low) / 99) {}

double NumericScrollRange::stop(long n) const {
    if (n == 1) return low_;
    // Returned directly, so that the last stop is exactly the high end and not a sum of rounded
    // steps.
    if (n == 100) return high_;
    return low_ + step_ * static_cast<double>(n - 1);
}

std::vector<double> NumericScrollRange::stops() const {
    std::vector<double> v;
    v.reserve(100);
    for (long n = 1; n <= 100; ++n) v.push_back(stop(n));
    return v;
}

StringScrollRange::StringScrollRange(long keyLength, int classes, bool lettersOnly,
                                     std::string_view first, std::string_view last) {
    // Replaces the whole mask, so digits, symbols and lower-case letters drop out as well.
    if (lettersOnly) classes = 1;
    const std::size_t k = keyLength > 0 ? static_cast<std::size_t>(keyLength) : 0;

    // Going up by code leaves the alphabet in byte order, which the digit values rely on. Mask
    // bits: 1 letters, 2 symbols (the space among them), 4 digits, 8 lower-case letters in
    // addition to capitals.
    for (int code = 1; code <= 255; ++code) {
        const char c = static_cast<char>(code);
        bool take;
        if (c >= '0' && c <= '9') take = classes & 4;
        else if (kSymbols.find(c) != std::string_view::npos) take = classes & 2;
        else take = rt::isAlpha(c) && (classes & 1) && (rt::isUpper(c) || (classes & 8));
        if (take) addToAlphabet(c);
    }

    std::string low(first.substr(0, std::min(k, first.size())));
    low.resize(k, ' ');
    std::string high(last.substr(0, std::min(k, last.size())));
    high.resize(k, ' ');
    // A last value shorter than the key is filled with the alphabet's last character, so the range
    // reaches past longer values that begin with it. With key length 5 and an alphabet ending in
    // Z, "AB" becomes "ABZZZZ", one character longer than the key.
    if (const std::size_t used = rt::clip(high).size(); used < k) {
        high.resize(used);
        high.resize(k + 1, alphabet_.empty() ? ' ' : alphabet_.back());
    }

    std::size_t p = 0;
    while (p < k && p < low.size() && p < high.size() && low[p] == high[p]) ++p;
    prefix_ = low.substr(0, p);
    lowSegment_ = fourAfter(low, p);
    highSegment_ = fourAfter(high, p);
    // Without lower-case letters in the alphabet, such characters would be looked up in vain and
    // count as 0.
    if ((classes & 1) && !(classes & 8)) {
        lowSegment_ = rt::upper(lowSegment_);
        highSegment_ = rt::upper(highSegment_);
    }
    lowNumber_ = segmentNumber(lowSegment_);
    highNumber_ = segmentNumber(highSegment_);
    step_ = (highNumber_ - lowNumber_) / 99;
}

void StringScrollRange::addToAlphabet(char c) {
    if (alphabet_.size() < 255) alphabet_.push_back(c);
}

// A character's digit is its position counted from 1. Trailing spaces and unknown characters give
// 0, while an inner space missing from the alphabet gives size + 1: over A..Z, "A B" has the
// digits 1, 27, 2, 0.
std::int64_t StringScrollRange::segmentNumber(std::string_view segment) const {
    const std::string_view used = rt::clip(segment);
    std::int64_t n = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        std::int64_t digit = 0;
        if (i < used.size()) {
            const auto at = alphabet_.find(used[i]);
            if (at != std::string::npos) digit = static_cast<std::int64_t>(at) + 1;
            else if (used[i] == ' ') digit = static_cast<std::int64_t>(alphabet_.size()) + 1;  // the field's padding
        }
        n = n * base() + digit;
    }
    return n;
}

// Not an exact inverse of segmentNumber: digit 0 becomes the first character and digits above the
// alphabet's size become the last one. Over A..Z, the number of "A" comes back as "AAAA".
std::string StringScrollRange::segmentText(std::int64_t n) const {
    const std::string& a = alphabet_;
    std::string out(4, ' ');
    for (std::size_t i = 4; i-- > 0;) {
        const std::int64_t d = n % base();
        n /= base();
        if (a.empty()) continue;
        out[i] = d == 0 ? a.front() : a[static_cast<std::size_t>(std::min<std::int64_t>(d, static_cast<std::int64_t>(a.size()))) - 1];
    }
    return out;
}

std::string StringScrollRange::stop(long n) const {
    if (n == 1) return prefix_ + lowSegment_;
    // The end stops use the segments themselves, since a trip through segmentText would alter
    // their padding.
    if (n == 100) return prefix_ + highSegment_;
    return prefix_ + segmentText(lowNumber_ + step_ * (n - 1));
}

std::vector<std::string> StringScrollRange::stops() const {
    std::vector<std::string> v;
    v.reserve(100);
    for (long n = 1; n <= 100; ++n) v.push_back(stop(n));
    return v;
}

void SetNumericScrollRange(double high, double low) {
    state().numeric = NumericScrollRange(high, low);
    state().numericCalls = 0;
}

double NextNumericScrollStep() {
    StopState& s = state();
    // Incrementing first makes the first call after a Set return stop 1, the low end. Call it at
    // most 100 times per Set; later calls step beyond the high end.
    return s.numeric.stop(++s.numericCalls);
}

// The character joins the range now held. The next SetStringScrollRange builds a new range and
// drops it.
void AddScrollAlphabetChar(char c) { state().string.addToAlphabet(c); }

const std::string& scrollAlphabet() { return state().string.alphabet(); }

void SetStringScrollRange(long keyLength, int classes, bool lettersOnly, std::string_view first,
                          std::string_view last) {
    state().string = StringScrollRange(keyLength, classes, lettersOnly, first, last);
    state().stringCalls = 0;
}

std::string NextStringScrollStep() {
    StopState& s = state();
    return s.string.stop(++s.stringCalls);
}

}  // namespace core
