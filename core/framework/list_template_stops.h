#pragma once
// The stops of a list's scroll thumb: 100 key values from the first to the last record of the
// view, so that dragging the thumb jumps through the file by key value without counting
// records. One set of routines and state serves every list of the program; a list prepares a
// range and fetches all 100 stops in one uninterrupted sequence.
//
// Numeric stops: SetNumericScrollRange(high, low); call n of NextNumericScrollStep gives low
// for n = 1, high for n = 100, else low + (high - low) / 99 * (n - 1).
//
// String stops: SetStringScrollRange(k, classes, lettersOnly, first, last).
// - classes are bits: 1 capital letters (small ones too with 8), 2 the 30 symbols
//   `!"<163>$%^&*()'-=_+][#;~@:/.,?\| and the blank, 4 digits; lettersOnly means classes 1.
// - The alphabet: the codes 1..255 in ascending order that the classes take.
// - low := the first k characters of first; high := the first k of last, which, clipped
//   shorter than k, is padded to k + 1 characters with the alphabet's last character.
// - The common prefix of low and high (at most k) is kept; the 4 characters after it in low
//   and in high are the segments (upper-cased with class 1 without 8), read as numbers in base
//   (alphabet length + 1): a character's digit is its place in the alphabet (0 when absent, a
//   blank outside the alphabet counts length + 1; trailing blanks give 0).
// - Call n of NextStringScrollStep gives the prefix and: the low segment for n = 1, the high
//   segment for n = 100, else the 4 digits of low + step * (n - 1) (step: (high - low) / 99,
//   truncated), digit d giving the alphabet's character d (0: its first character).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// A prepared numeric range: stop(n) is call n of NextNumericScrollStep after
// SetNumericScrollRange(high, low).
class NumericScrollRange {
public:
    NumericScrollRange() = default;
    NumericScrollRange(double high, double low);
    double stop(long n) const;
    // Stops 1 to 100.
    std::vector<double> stops() const;

private:
    double low_ = 0, high_ = 0, step_ = 0;
};

// A prepared string range: stop(n) is call n of NextStringScrollStep after
// SetStringScrollRange with the same arguments.
class StringScrollRange {
public:
    StringScrollRange() = default;
    StringScrollRange(long keyLength, int classes, bool lettersOnly, std::string_view first,
                      std::string_view last);
    std::string stop(long n) const;
    // Stops 1 to 100.
    std::vector<std::string> stops() const;
    const std::string& alphabet() const { return alphabet_; }
    // One more character at the end of the alphabet (at most 255); the segment numbers stay.
    void addToAlphabet(char c);

private:
    std::int64_t base() const { return static_cast<std::int64_t>(alphabet_.size()) + 1; }
    std::int64_t segmentNumber(std::string_view segment) const;
    std::string segmentText(std::int64_t n) const;

    std::string alphabet_;
    std::string prefix_;
    std::string lowSegment_, highSegment_;
    std::int64_t lowNumber_ = 0, highNumber_ = 0, step_ = 0;
};

// The routines below keep one prepared range of each kind and count the calls.
void SetNumericScrollRange(double high, double low);
double NextNumericScrollStep();

void SetStringScrollRange(long keyLength, int classes, bool lettersOnly, std::string_view first,
                          std::string_view last);
std::string NextStringScrollStep();
void AddScrollAlphabetChar(char c);

// The alphabet prepared by the last SetStringScrollRange (for tests and lists).
const std::string& scrollAlphabet();

}  // namespace core
