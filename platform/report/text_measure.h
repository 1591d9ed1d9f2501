#pragma once
// Measuring text of one font: widths, ascent, descent and line breaks, in the measure's own
// units (the report fonts measure in dots of the reference resolution, units.h).
//
// The layout routines (text_layout.h, and any frame text layout above them) take a measure,
// so the printed page and a design surface break and align lines alike, and table tests use
// FixedTextMeasure (every character the same advance) for exact figures.
//
// Line breaks (lines):
// - Breaks at blanks; a word wider than the width is broken between characters (a width
//   narrower than one character gives one character a line).
// - Line feeds ("\n", "\r\n", "\r") always break.
// - A continuation line starts with its first word (the blanks at the break are dropped);
//   blanks at the very start of the text and between words on one line are kept; trailing
//   blanks of a line are dropped.
// Trailing blanks never count towards a width that is fitted or aligned (pictures pad texts
// with blanks).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class TextMeasure {
public:
    virtual ~TextMeasure() = default;

    virtual double ascent() const = 0;
    virtual double descent() const = 0;
    // The advance of the text laid out as one line (cp1251).
    virtual double width(std::string_view text) const = 0;

    // One line height: ascent + descent.
    double lineHeight() const { return ascent() + descent(); }
    // The width without the trailing blanks.
    double visibleWidth(std::string_view text) const;
    // The length of the longest start of text whose visible width is at most width.
    std::size_t fitLength(std::string_view text, double width) const;
    // The text broken into lines of at most width (see above); an empty text is one empty line.
    std::vector<std::string> lines(std::string_view text, double width) const;

private:
    void paragraphLines(std::string_view p, double width, std::vector<std::string>& out) const;
};

// Every character the same advance (unless set apart), for tests.
class FixedTextMeasure final : public TextMeasure {
public:
    explicit FixedTextMeasure(double advance = 1, double ascent = 0.8, double descent = 0.2);

    // Gives one character its own advance.
    FixedTextMeasure& setAdvance(char c, double advance);

    double ascent() const override { return ascent_; }
    double descent() const override { return descent_; }
    double width(std::string_view text) const override;

private:
    double ascent_;
    double descent_;
    std::array<double, 256> advance_{};
};

}  // namespace rt
