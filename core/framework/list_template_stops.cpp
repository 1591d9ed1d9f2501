#include "core/framework/list_template_stops.h"

#include "platform/text/charcase.h"
#include "platform/text/clip.h"

#include <cstdint>

namespace core {

namespace {

// Shared by every list: a list prepares and fetches its stops in one sequence.
struct StopState {
    double low = 0, high = 0, step = 0;
    long numericCalls = 0;

    std::string alphabet;
    std::string prefix;
    std::string lowSegment, highSegment;
    std::int64_t lowNumber = 0, highNumber = 0, stringStep = 0;
    long stringCalls = 0;
};

StopState& state() {
    static StopState s;
    return s;
}

constexpr std::string_view kSymbols = "`!\"\xA3$%^&*()'-=_+][#;~@:/.,?\\| ";

std::int64_t base() { return static_cast<std::int64_t>(state().alphabet.size()) + 1; }

std::int64_t segmentNumber(std::string_view segment) {
    const std::string& a = state().alphabet;
    const std::string_view used = rt::clip(segment);
    std::int64_t n = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        std::int64_t digit = 0;
        if (i < used.size()) {
            const auto at = a.find(used[i]);
            if (at != std::string::npos) digit = static_cast<std::int64_t>(at) + 1;
            else if (used[i] == ' ') digit = static_cast<std::int64_t>(a.size()) + 1;  // the field's padding
        }
        n = n * base() + digit;
    }
    return n;
}

std::string segmentText(std::int64_t n) {
    const std::string& a = state().alphabet;
    std::string out(4, ' ');
    for (std::size_t i = 4; i-- > 0;) {
        const std::int64_t d = n % base();
        n /= base();
        if (a.empty()) continue;
        out[i] = d == 0 ? a.front() : a[static_cast<std::size_t>(std::min<std::int64_t>(d, static_cast<std::int64_t>(a.size()))) - 1];
    }
    return out;
}

std::string fourAfter(std::string_view s, std::size_t from) {
    std::string seg(from < s.size() ? s.substr(from, 4) : std::string_view{});
    seg.resize(4, ' ');
    return seg;
}

}  // namespace

void SetNumericScrollRange(double high, double low) {
    StopState& s = state();
    s.low = low;
    s.high = high;
    s.step = (high - low) / 99;
    s.numericCalls = 0;
}

double NextNumericScrollStep() {
    StopState& s = state();
    const long n = ++s.numericCalls;
    if (n == 1) return s.low;
    if (n == 100) return s.high;
    return s.low + s.step * static_cast<double>(n - 1);
}

void AddScrollAlphabetChar(char c) {
    if (state().alphabet.size() < 255) state().alphabet.push_back(c);
}

const std::string& scrollAlphabet() { return state().alphabet; }

void SetStringScrollRange(long keyLength, int classes, bool lettersOnly, std::string_view first,
                          std::string_view last) {
    StopState& s = state();
    if (lettersOnly) classes = 1;
    const std::size_t k = keyLength > 0 ? static_cast<std::size_t>(keyLength) : 0;

    s.alphabet.clear();
    for (int code = 1; code <= 255; ++code) {
        const char c = static_cast<char>(code);
        bool take;
        if (c >= '0' && c <= '9') take = classes & 4;
        else if (kSymbols.find(c) != std::string_view::npos) take = classes & 2;
        else take = rt::isAlpha(c) && (classes & 1) && (rt::isUpper(c) || (classes & 8));
        if (take) AddScrollAlphabetChar(c);
    }

    std::string low(first.substr(0, std::min(k, first.size())));
    low.resize(k, ' ');
    std::string high(last.substr(0, std::min(k, last.size())));
    high.resize(k, ' ');
    if (const std::size_t used = rt::clip(high).size(); used < k) {
        high.resize(used);
        high.resize(k + 1, s.alphabet.empty() ? ' ' : s.alphabet.back());
    }

    std::size_t p = 0;
    while (p < k && p < low.size() && p < high.size() && low[p] == high[p]) ++p;
    s.prefix = low.substr(0, p);
    s.lowSegment = fourAfter(low, p);
    s.highSegment = fourAfter(high, p);
    if ((classes & 1) && !(classes & 8)) {
        s.lowSegment = rt::upper(s.lowSegment);
        s.highSegment = rt::upper(s.highSegment);
    }
    s.lowNumber = segmentNumber(s.lowSegment);
    s.highNumber = segmentNumber(s.highSegment);
    s.stringStep = (s.highNumber - s.lowNumber) / 99;
    s.stringCalls = 0;
}

std::string NextStringScrollStep() {
    StopState& s = state();
    const long n = ++s.stringCalls;
    if (n == 1) return s.prefix + s.lowSegment;
    if (n == 100) return s.prefix + s.highSegment;
    return s.prefix + segmentText(s.lowNumber + s.stringStep * (n - 1));
}

}  // namespace core
