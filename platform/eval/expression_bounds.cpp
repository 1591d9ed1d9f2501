/*
 * Turns a compiled filter into low and high limits for whole-number variables inside storage the
 * caller says will change. The constructor walks the program tree from its root: comparisons yield
 * ranges, AND intersects them and OR keeps their hull, while parts that read nothing changing are
 * evaluated on the way. Those parts are stored as node and value, so that changed() can evaluate
 * the same nodes later and compare. A range may be wider than what the filter accepts but must not
 * be narrower, because a reader may skip the records outside it.
 */
#include "platform/eval/expression_bounds.h"

#include "platform/eval/program.h"

#include <algorithm>
#include <functional>
#include <map>

namespace rt {

using detail::Fn;
using detail::Node;
using detail::Op;

namespace {

using Range = ExpressionBounds::Range;
using Ranges = std::map<const void*, Range, std::less<>>;

// Deeper nestings bound nothing (filters of lists and reports are far shallower).
constexpr int kDepth = 64;

// Tests by position in VarRef::Type, so the whole-number types must stay together there between I8
// and U64.
bool wholeNumber(VarRef::Type t) { return t >= VarRef::Type::I8 && t <= VarRef::Type::U64; }

// A variable missing from a Ranges result has no bound, so an empty map is a valid answer wherever
// a node cannot be judged. The methods are const yet append to the caller's fixed list through the
// reference.
class Walk {
public:
    using Fixed = std::vector<std::pair<std::uint32_t, std::optional<Value>>>;
    Walk(const detail::Program& p, const std::vector<ExpressionBounds::Storage>& changing, Fixed& fixed)
        : p_(p), changing_(changing), fixed_(fixed) {}

    // What node i being true implies.
    Ranges implied(std::uint32_t i, int depth) const {
        if (depth > kDepth) return {};
        const Node& n = p_.nodes[i];
        switch (n.op) {
        case Op::And: {
            Ranges a = implied(n.a, depth + 1);
            // Both sides must hold, so a variable bounded on both gets the intersection: From = 2
            // and From < 100 leaves 2 to 2. Contradicting sides leave low above high, a range no
            // value lies in.
            for (const auto& [v, r] : implied(n.b, depth + 1)) {
                auto [it, fresh] = a.emplace(v, r);
                if (!fresh) it->second = {std::max(it->second.low, r.low), std::min(it->second.high, r.high)};
            }
            return a;
        }
        case Op::Or: {
            // A fixed side decides: true, the OR holds whatever the other says; false, the other must hold.
            for (const auto& [fixed, other] : {std::pair{n.a, n.b}, std::pair{n.b, n.a}}) {
                // With N_Quelt = 2, "(HN:From = N_Quelt) or (N_Quelt = 0)" has a false right side,
                // which leaves From 2 to 2; with 0 that side is true and nothing is bounded. The
                // value is recorded either way, so changed() sees a later switch.
                if (const std::optional<Value> v = fixedValue(fixed, depth + 1))
                    return v->truth() ? Ranges{} : implied(other, depth + 1);
            }
            const Ranges a = implied(n.a, depth + 1), b = implied(n.b, depth + 1);
            // Only a variable bounded on both sides stays, with the hull: 1 or 3 gives 1 to 3, and
            // the filter itself rejects the 2.
            Ranges both;
            for (const auto& [v, r] : a)
                if (const auto o = b.find(v); o != b.end())
                    both.emplace(v, Range{std::min(r.low, o->second.low), std::max(r.high, o->second.high)});
            return both;
        }
        case Op::Eq:
        case Op::Lt:
        case Op::Gt:
        case Op::Le:
        case Op::Ge:
            return compared(n, depth);
        default:
            return {};
        }
    }

private:
    Ranges compared(const Node& n, int depth) const {
        // "variable op value", or "value op variable" read the other way round.
        Op op = n.op;
        std::uint32_t var = n.a, value = n.b;
        if (!tracked(var)) {
            std::swap(var, value);
            // Swapping the operands mirrors the operator: 3 > HN:From becomes HN:From < 3.
            op = op == Op::Lt ? Op::Gt : op == Op::Gt ? Op::Lt : op == Op::Le ? Op::Ge : op == Op::Ge ? Op::Le : op;
            if (!tracked(var)) return {};
        }
        const std::optional<Value> v = fixedValue(value, depth + 1);
        // Only an Integer result gives limits; '80000', 2.5 or a failed evaluation bounds nothing.
        if (!v || v->kind() != Value::Kind::Integer) return {};
        const std::int64_t c = v->integer();
        constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
        constexpr std::int64_t highest = std::numeric_limits<std::int64_t>::max();
        Range r;
        switch (op) {
        case Op::Eq: r = {c, c}; break;
        case Op::Le: r.high = c; break;
        case Op::Ge: r.low = c; break;
        case Op::Lt:
            // Strict limits become inclusive, < 3 giving high 2. At the ends of int64 that step
            // would overflow, so no bound is given.
            if (c == lowest) return {};
            r.high = c - 1;
            break;
        case Op::Gt:
            if (c == highest) return {};
            r.low = c + 1;
            break;
        default: return {};
        }
        return {{p_.vars[p_.nodes[var].a].address(), r}};
    }

    // A whole-number variable of the changing storage, read as it is.
    bool tracked(std::uint32_t i) const {
        const Node& n = p_.nodes[i];
        if (n.op != Op::Var) return false;
        const VarRef& v = p_.vars[n.a];
        return wholeNumber(v.type()) && !v.isArray() && changes(v.address());
    }

    bool changes(const void* p) const {
        // std::less_equal orders pointers into unrelated objects, which plain <= need not do. The
        // block is half-open: an address at b + s.second lies outside.
        const std::less_equal<const char*> le;
        const char* c = static_cast<const char*>(p);
        return std::any_of(changing_.begin(), changing_.end(), [&](const ExpressionBounds::Storage& s) {
            const char* b = static_cast<const char*>(s.first);
            return le(b, c) && !le(b + s.second, c);
        });
    }

    // The value of a node that reads nothing that changes during a scan.
    std::optional<Value> fixedValue(std::uint32_t i, int depth) const {
        if (!fixed(i, depth)) return std::nullopt;
        std::optional<Value> v = detail::evaluateNode(p_, i);
        // Recorded even when evaluation failed, so changed() also notices a part that fails now
        // and succeeds later.
        fixed_.emplace_back(i, v);
        return v;
    }

    bool fixed(std::uint32_t i, int depth) const {
        if (depth > kDepth) return false;
        const Node& n = p_.nodes[i];
        switch (n.op) {
        case Op::Const: return true;
        case Op::Var:
        case Op::Element: {
            const VarRef& v = p_.vars[n.a];
            if (v.type() == VarRef::Type::Getter || changes(v.address())) return false;
            return n.op == Op::Var || fixed(n.b, depth + 1);
        }
        case Op::Slice:
            if (!fixed(n.c, depth + 1)) return false;
            [[fallthrough]];
        case Op::Char: return fixed(n.a, depth + 1) && fixed(n.b, depth + 1);
        case Op::Neg:
        case Op::Pos:
        case Op::Not: return fixed(n.a, depth + 1);
        case Op::Builtin:
            // These can give another value with no variable changed, so one stored result could
            // not stand for a whole scan.
            if (n.fn == Fn::Random || n.fn == Fn::Clock) return false;
            for (std::uint32_t k = 0; k < n.b; ++k)
                if (!fixed(p_.args[n.a + k], depth + 1)) return false;
            return true;
        default:
            return detail::isBinaryOperator(n.op) && fixed(n.a, depth + 1) && fixed(n.b, depth + 1);
        }
    }

    const detail::Program& p_;
    const std::vector<ExpressionBounds::Storage>& changing_;
    Fixed& fixed_;  // every fixed part evaluated, with its value
};

}  // namespace

// A filter that did not compile leaves all lists empty: of() then gives nullopt and changed()
// false.
ExpressionBounds::ExpressionBounds(const Expression& x, const std::vector<Storage>& changing) : program_(x.program_) {
    if (!program_) return;
    for (const auto& [v, r] : Walk(*program_, changing, fixed_).implied(program_->root, 0)) ranges_.emplace_back(v, r);
}

bool ExpressionBounds::changed() const {
    return std::any_of(fixed_.begin(), fixed_.end(),
                       [&](const auto& f) { return detail::evaluateNode(*program_, f.first) != f.second; });
}

std::optional<ExpressionBounds::Range> ExpressionBounds::of(const void* address) const {
    for (const auto& [v, r] : ranges_)
        if (v == address) return r;
    return std::nullopt;
}

}  // namespace rt
