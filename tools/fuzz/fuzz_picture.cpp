// Pictures: the first line is the picture, the rest a typed text. Compiling, formatting,
// reading and deformatting never fail hard, and what a picture formats reads back.

#include "platform/picture/picture.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// A number or pattern shown by the picture reads back as the value shown.
void checkReadsBack(const rt::Picture& p, const rt::Decimal& v) {
    using Kind = rt::Picture::Kind;
    if (p.kind() != Kind::Numeric && p.kind() != Kind::Pattern) return;
    const std::string shown = p.format(v);
    if (shown.empty() || shown.find_first_not_of('#') == std::string::npos) return;
    if (p.kind() == Kind::Numeric && p.sign() == rt::Picture::Sign::None && v.sign() < 0) return;
    rt::Decimal expected;
    if (p.kind() == Kind::Numeric) {
        try {
            expected = v.rounded(p.places());
        } catch (const rt::DecimalError&) {
            return;
        }
    } else {
        expected = v.truncated(0);
        if (expected.sign() < 0) expected = -expected;
    }
    const auto back = p.parse(shown);
    if (!back || *back != expected) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::size_t nl = in.find('\n');
    const std::string_view pictureText = in.substr(0, nl);
    const std::string_view typed = nl == std::string_view::npos ? std::string_view() : in.substr(nl + 1);
    const auto p = rt::Picture::compile(pictureText);
    if (!p) return 0;
    p->width();
    p->format(typed);
    p->deformat(typed);
    if (const auto v = p->parse(typed)) {
        const std::string shown = p->format(*v);
        p->parse(shown);
    }
    for (const char* n : {"0", "1", "-1", "1234567.891", "-0.005", "99999999999999999999999999.99999",
                          "73048", "8640000"}) {
        const auto v = rt::Decimal::parse(n);
        p->format(*v);
        checkReadsBack(*p, *v);
    }
    if (const auto v = rt::Decimal::parse(typed)) checkReadsBack(*p, *v);
    return 0;
}
