/*
 * Ranks the cp1251 bytes in a fixed order worked out at compile time. compareText compares the
 * ranks directly, sortKey writes them out as index bytes, and prefixKeyRange turns such a key into
 * search bounds. All of them cut trailing blanks and fold case through foldedWeight, so texts and
 * keys agree.
 */
#include "platform/text/collation.h"

#include <array>

#include "platform/text/charcase.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"

namespace rt {

namespace {

using namespace rt::literals;

// Groups 3, 5 and 6 of the order in the header, lowest first.
constexpr std::string_view kSymbols =
    "!\"“”„«»'‘’‚‹›#№$€¤%‰&()*,-\u00AD–—.…/:;?@[\\]^_`{|¦}~¬+±<=>§¶©®™°µ·•†‡"_cp;
constexpr std::string_view kLatin = "aAbBcCdDeEfFgGhHiIjJkKlLmMnNoOpPqQrRsStTuUvVwWxXyYzZ"_cp;
constexpr std::string_view kCyrillic =
    "аАбБвВгГѓЃґҐдДђЂеЕёЁєЄжЖзЗѕЅиИіІїЇйЙјЈкКќЌлЛљЉмМнНњЊоОпПрРсСтТћЋуУўЎфФхХцЦчЧџЏшШщЩъЪыЫьЬэЭюЮяЯ"_cp;

struct Order {
    std::array<unsigned char, 256> weight{};
    int count = 0;
    bool duplicate = false;
    std::array<bool, 256> seen{};

    // The weight is the number of bytes added before this one, so the order of calls in makeOrder
    // is the collation itself.
    constexpr void add(unsigned char c) {
        if (seen[c]) duplicate = true;
        seen[c] = true;
        weight[c] = static_cast<unsigned char>(count++);
    }
    constexpr void add(std::string_view s) {
        for (char c : s) add(static_cast<unsigned char>(c));
    }
};

constexpr Order makeOrder() {
    Order o;
    // Controls get 0..31, then 0x7F 32, 0x98 33, the blank 34 and 0xA0 35; symbols start at 36.
    for (int c = 0; c < 0x20; ++c) o.add(static_cast<unsigned char>(c));
    o.add(0x7F);
    o.add(0x98);
    o.add(' ');
    o.add(0xA0);
    o.add(kSymbols);
    o.add("0123456789");
    o.add(kLatin);
    o.add(kCyrillic);
    return o;
}

constexpr Order kOrder = makeOrder();
// 256 additions without a repeat can only be all 256 byte values.
static_assert(kOrder.count == 256 && !kOrder.duplicate, "every byte needs exactly one weight");

constexpr unsigned weightOf(char c) { return kOrder.weight[static_cast<unsigned char>(c)]; }

unsigned foldedWeight(char c, CaseRule rule) {
    return weightOf(rule == CaseRule::Insensitive ? upper(c) : c);
}

}  // namespace

int collationWeight(char c) { return static_cast<int>(weightOf(c)); }

int compareText(std::string_view a, std::string_view b, CaseRule rule) {
    a = clip(a);
    b = clip(b);
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        const unsigned wa = foldedWeight(a[i], rule);
        const unsigned wb = foldedWeight(b[i], rule);
        if (wa != wb) return wa < wb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

namespace {

// Weights 2..255 are their own byte; 0 and 1 take two bytes so that no key holds a zero.
void appendKeyByte(std::string& key, unsigned w) {
    // Weight 0 becomes 01 01 and weight 1 becomes 01 02; both sort below the single byte 02 of
    // weight 2, so the order holds.
    if (w < 2) {
        key += '\x01';
        key += static_cast<char>(w + 1);
    } else {
        key += static_cast<char>(w);
    }
}

}  // namespace

std::string sortKey(std::string_view s, CaseRule rule) {
    s = clip(s);
    std::string key;
    key.reserve(s.size());
    for (char c : s) appendKeyByte(key, foldedWeight(c, rule));
    return key;
}

KeyRange prefixKeyRange(std::string_view prefix, CaseRule rule) {
    KeyRange range{sortKey(prefix, rule), std::nullopt};
    // The upper bound is the low key with its last byte raised by one. A last 0xFF cannot be
    // raised and is dropped first: case-sensitive "аЯ" has key A2 FF and so the bound A3, while
    // "Я" alone has FF and gets no bound.
    std::string high = range.low;
    while (!high.empty() && static_cast<unsigned char>(high.back()) == 0xFF) high.pop_back();
    if (!high.empty()) {
        high.back() = static_cast<char>(static_cast<unsigned char>(high.back()) + 1);
        range.high = std::move(high);
    }
    return range;
}

}  // namespace rt
