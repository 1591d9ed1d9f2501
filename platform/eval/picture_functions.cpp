// FORMAT and DEFORMAT.

#include "platform/eval/functions.h"
#include "platform/picture/picture.h"

namespace rt::detail {

namespace {

// Shared by both functions, so a bad picture gives the same error in each.
Picture pictureArg(const Value& v) {
    std::optional<Picture> p = Picture::compile(v.text());
    if (!p) throw ValueError("picture does not compile");
    return std::move(*p);
}

// DEFORMAT without a picture: digits, one leading '-' for a '-' or '(' anywhere, the first
// point as '.'.
std::string plainNumberText(std::string_view s) {
    // Only the sign is held back until the end, so "(5.00)" and "5.00-" both become "-5.00". Later
    // points are dropped: "1.2.3" gives "1.23".
    std::string r;
    bool negative = false, point = false;
    for (char c : s) {
        if (c >= '0' && c <= '9')
            r += c;
        else if (c == '-' || c == '(')
            negative = true;
        else if (c == '.' && !point)
            r += c, point = true;
    }
    return negative ? "-" + r : r;
}

}  // namespace

Value callPictureFunction(Fn fn, std::span<const Value> args) {
    if (fn == Fn::Format) {
        const Picture p = pictureArg(args[1]);
        const Value& v = args[0];
        // Strings are formatted as text; any other value goes through a decimal first.
        if (v.isString()) return p.format(std::string_view(v.string()));
        return p.format(v.toDecimal());
    }
    // The result is a string, so trailing zeros survive.
    if (args.size() < 2) return plainNumberText(args[0].text());
    return pictureArg(args[1]).deformat(args[0].text());
}

}  // namespace rt::detail
