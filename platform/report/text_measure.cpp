/*
 * Works out how much text fits a width, resting on width() alone and leaving trailing blanks out
 * of the count. Text is split at line ends, then each paragraph is broken at blanks, with the
 * prefix search as the fallback for a word wider than the line. The fixed measure supplies widths
 * from a table of advances, one per byte value.
 */
#include "platform/report/text_measure.h"

namespace rt {

namespace {

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

double TextMeasure::visibleWidth(std::string_view text) const { return width(trimRight(text)); }

// Binary search over the prefix widths.
std::size_t TextMeasure::fitLength(std::string_view s, double w) const {
    if (visibleWidth(s) <= w) return s.size();
    // Relies on widths not shrinking as the prefix grows. With 12 characters of 100 in 1050, lo
    // goes 6, 9, 10 and 11 fails, giving 10; the result is 0 when not even one character fits.
    std::size_t lo = 0, hi = s.size();  // prefix lo fits, prefix hi does not
    while (hi - lo > 1) {
        const std::size_t mid = (lo + hi) / 2;
        if (visibleWidth(s.substr(0, mid)) <= w)
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

void TextMeasure::paragraphLines(std::string_view p, double w, std::vector<std::string>& out) const {
    // Lets an empty paragraph still give one empty line, and keeps leading blanks on the first
    // line only.
    bool first = true;
    while (first || !p.empty()) {
        if (!first) {
            const std::size_t word = p.find_first_not_of(' ');
            if (word == std::string_view::npos) break;
            p.remove_prefix(word);
        }
        first = false;
        if (visibleWidth(p) <= w) {
            out.emplace_back(trimRight(p));
            return;
        }
        // The last blank at which the start still fits.
        std::size_t brk = std::string_view::npos;
        // Starts after the leading blanks, so an indent is never taken as a break.
        std::size_t pos = p.find(' ', p.find_first_not_of(' '));
        while (pos != std::string_view::npos && visibleWidth(p.substr(0, pos)) <= w) {
            brk = pos;
            pos = p.find(' ', p.find_first_not_of(' ', pos));
        }
        std::size_t len;
        if (brk != std::string_view::npos && !trimRight(p.substr(0, brk)).empty()) {
            len = brk;
        } else {
            len = fitLength(p, w);
            if (len == 0) len = 1;  // narrower than one character: one a line
        }
        out.emplace_back(trimRight(p.substr(0, len)));
        // At least one character goes each round, so the loop ends even at width 0.
        p.remove_prefix(len);
    }
}

std::vector<std::string> TextMeasure::lines(std::string_view text, double w) const {
    std::vector<std::string> out;
    while (true) {
        const std::size_t nl = text.find_first_of("\r\n");
        paragraphLines(text.substr(0, nl), w, out);
        if (nl == std::string_view::npos) break;
        // A CR LF pair is one break. Text ending in a break gives a last empty line.
        const std::size_t skip = (text[nl] == '\r' && nl + 1 < text.size() && text[nl + 1] == '\n') ? 2 : 1;
        text.remove_prefix(nl + skip);
    }
    return out;
}

FixedTextMeasure::FixedTextMeasure(double advance, double ascent, double descent)
    : ascent_(ascent), descent_(descent) {
    advance_.fill(advance);
}

FixedTextMeasure& FixedTextMeasure::setAdvance(char c, double advance) {
    // The cast keeps codes above 127 from becoming negative indexes where char is signed.
    advance_[static_cast<unsigned char>(c)] = advance;
    return *this;
}

double FixedTextMeasure::width(std::string_view text) const {
    double w = 0;
    for (const char c : text) w += advance_[static_cast<unsigned char>(c)];
    return w;
}

}  // namespace rt
