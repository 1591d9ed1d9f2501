#include "platform/eval/expression.h"

#include "platform/errors/error_codes.h"
#include "platform/errors/error_state.h"
#include "platform/eval/parser.h"
#include "platform/eval/program.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <new>
#include <vector>

// Under AddressSanitizer every temporary of a function has stack of its own, so there each
// kind of node is evaluated in a frame of its own; elsewhere the compiler may inline them.
#if defined(__SANITIZE_ADDRESS__)
#define EVAL_OWN_FRAME [[gnu::noinline]]
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EVAL_OWN_FRAME [[gnu::noinline]]
#endif
#endif
#ifndef EVAL_OWN_FRAME
#define EVAL_OWN_FRAME
#endif

namespace rt {

namespace {

using detail::Fn;
using detail::Node;
using detail::Op;
using detail::Program;

// Expressions evaluate on a program thread's fixed stack; beyond this much of it the
// evaluation stops with "bad expression" (frames are larger in the sanitizer build).
constexpr std::ptrdiff_t kStackBudget = 160 * 1024;

class Evaluator {
public:
    explicit Evaluator(const Program& p)
        : p_(p), base_(static_cast<const char*>(__builtin_frame_address(0))) {}

    // Each kind of node has its own function so that the frame of a deep evaluation holds
    // only what its own node needs.
    Value eval(std::uint32_t i) const {
        const Node& n = p_.nodes[i];
        if (detail::isBinaryOperator(n.op)) return chain(i);
        checkStack();
        switch (n.op) {
            case Op::Const:
                return p_.constants[n.a];
            case Op::Var:
                return p_.vars[n.a].read();
            case Op::Element:
                return element(n);
            case Op::Char:
                return character(n);
            case Op::Slice:
                return slice(n);
            case Op::Neg:
            case Op::Pos:
            case Op::Not:
                return prefix(n);
            case Op::Builtin:
                if (n.fn == Fn::Choose) return choose(n);
                return call(n);
            case Op::Bound:
                return call(n);
            default:
                break;
        }
        throw ValueError("bad node");
    }

private:
    void checkStack() const {
        const char* here = static_cast<const char*>(__builtin_frame_address(0));
        if (base_ - here > kStackBudget) throw ValueError("expression too deep for the stack");
    }

    // A chain of binary operators ("1 + 2 - 3 & x"): down the left operands to the first
    // other node, then up again applying each operator to the result so far and its right
    // operand, so that a long chain takes no stack and & appends in place.
    EVAL_OWN_FRAME Value chain(std::uint32_t top) const {
        checkStack();
        std::uint32_t i = top;
        while (detail::isBinaryOperator(p_.nodes[p_.nodes[i].a].op)) i = p_.nodes[i].a;
        Value acc = eval(p_.nodes[i].a);
        for (;;) {
            apply(p_.nodes[i], acc);
            if (i == top) return acc;
            i = p_.nodes[i].c;
        }
    }

    // acc = acc <op> right operand.
    void apply(const Node& n, Value& acc) const {
        switch (n.op) {
            case Op::And:
                acc.setLogical(acc.truth() && eval(n.b).truth());
                return;
            case Op::Or:
                acc.setLogical(acc.truth() || eval(n.b).truth());
                return;
            case Op::Concat:
                acc = concat(std::move(acc), eval(n.b));
                return;
            default:
                break;
        }
        // Few temporaries: in the sanitizer build each one takes stack of its own.
        static constexpr Value (*kArithmetic[])(const Value&, const Value&) = {
            add, subtract, multiply, divide, modulo, exponentiate};
        const Value r = eval(n.b);
        if (n.op >= Op::Add && n.op <= Op::Pow) {
            acc = kArithmetic[static_cast<int>(n.op) - static_cast<int>(Op::Add)](acc, r);
            return;
        }
        bool truth;
        if (n.op == Op::Xor) {
            truth = acc.truth() != r.truth();
        } else {
            const int c = cmp(acc, r);
            switch (n.op) {
                case Op::Eq: truth = c == 0; break;
                case Op::Ne: truth = c != 0; break;
                case Op::Lt: truth = c < 0; break;
                case Op::Gt: truth = c > 0; break;
                case Op::Le: truth = c <= 0; break;
                case Op::Ge: truth = c >= 0; break;
                default: throw ValueError("bad node");
            }
        }
        acc.setLogical(truth);
    }

    EVAL_OWN_FRAME Value prefix(const Node& n) const {
        const Value v = eval(n.a);
        if (n.op == Op::Neg) return negate(v);
        if (n.op == Op::Pos) return v.number();
        return Value::logical(!v.truth());
    }

    EVAL_OWN_FRAME Value element(const Node& n) const {
        const VarRef& v = p_.vars[n.a];
        const std::int64_t k = eval(n.b).toInt64();
        if (k < 1 || static_cast<std::uint64_t>(k) > v.count())
            throw ValueError("array index out of range");
        return v.readElement(static_cast<std::size_t>(k));
    }

    EVAL_OWN_FRAME Value character(const Node& n) const {
        const std::string s = eval(n.a).text();
        const std::int64_t k = eval(n.b).toInt64();
        if (k < 1 || static_cast<std::uint64_t>(k) > s.size()) return std::string();
        return std::string(1, s[static_cast<std::size_t>(k - 1)]);
    }

    EVAL_OWN_FRAME Value slice(const Node& n) const {
        const std::string s = eval(n.a).text();
        const std::int64_t from = std::max<std::int64_t>(eval(n.b).toInt64(), 1);
        const std::int64_t to =
            std::min<std::int64_t>(eval(n.c).toInt64(), static_cast<std::int64_t>(s.size()));
        if (from > to) return std::string();
        return s.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
    }

    // Two integers (flags, identifiers, masks) are by far the most common comparison.
    static int cmp(const Value& a, const Value& b) {
        using K = Value::Kind;
        if (a.kind() == K::Integer && b.kind() == K::Integer)
            return (a.integer() > b.integer()) - (a.integer() < b.integer());
        // A stored amount against 0 ("STV:Ost[9] <> 0") needs only its sign.
        if (a.kind() == K::Decimal && b.kind() == K::Integer && b.integer() == 0)
            return a.decimal().sign();
        return compare(a, b);
    }

    std::uint32_t arg(const Node& n, std::uint32_t k) const { return p_.args[n.a + k]; }

    Value invoke(const Node& n, std::span<const Value> args) const {
        if (n.op == Op::Bound) return (*p_.functions[n.c])(args);
        return detail::callBuiltin(n.fn, args);
    }

    // Arguments are evaluated into a small buffer on the stack when they fit.
    EVAL_OWN_FRAME Value call(const Node& n) const {
        constexpr std::uint32_t kInline = 4;
        if (n.b <= kInline) {
            // Raw storage: value-initialising unused slots costs more than the call.
            alignas(Value) unsigned char raw[kInline * sizeof(Value)];
            Value* buf = reinterpret_cast<Value*>(raw);
            struct Destroy {
                Value* buf;
                std::uint32_t built = 0;
                ~Destroy() {
                    for (std::uint32_t k = 0; k < built; ++k) buf[k].~Value();
                }
            } guard{buf};
            for (; guard.built < n.b; ++guard.built)
                new (buf + guard.built) Value(eval(arg(n, guard.built)));
            return invoke(n, std::span<const Value>(buf, n.b));
        }
        std::vector<Value> args;
        args.reserve(n.b);
        for (std::uint32_t k = 0; k < n.b; ++k) args.push_back(eval(arg(n, k)));
        return invoke(n, std::span<const Value>(args));
    }

    EVAL_OWN_FRAME Value choose(const Node& n) const {
        const Value first = eval(arg(n, 0));
        if (n.b == 1) return Value::logical(first.truth());
        if (n.b == 3) return eval(arg(n, first.truth() ? 1 : 2));
        const std::int64_t k = first.toInt64();
        const std::uint32_t count = n.b - 1;
        const std::uint32_t pick = (k >= 1 && static_cast<std::uint64_t>(k) <= count)
                                       ? static_cast<std::uint32_t>(k)
                                       : count;
        return eval(arg(n, pick));
    }

    const Program& p_;
    const char* base_;  // the stack where the evaluation began
};

}  // namespace

std::optional<Value> detail::evaluateNode(const Program& p, std::uint32_t node) {
    try {
        return Evaluator(p).eval(node);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

Expression Expression::compile(std::string_view text, CompileError* err) {
    CompileError e;
    Expression x;
    x.program_ = detail::parseExpression(text, e);
    x.compileError_ = e.code;
    if (err) *err = e;
    return x;
}

std::optional<Value> Expression::evaluate(int* errorCode) const {
    int code = err::BadExpression;
    if (program_) {
        try {
            Value v = Evaluator(*program_).eval(program_->root);
            if (errorCode) *errorCode = 0;
            return v;
        } catch (const std::exception&) {
            // ValueError, DecimalError and whatever a bound function throws.
        }
    } else if (compileError_ != 0) {
        code = compileError_;
    }
    if (errorCode) *errorCode = code;
    return std::nullopt;
}

bool Expression::test(int* errorCode) const {
    const std::optional<Value> v = evaluate(errorCode);
    return v && v->truth();
}

std::string evaluate(std::string_view text) {
    const Expression x = Expression::compile(text);
    int code = 0;
    std::optional<Value> v = x.evaluate(&code);
    if (!v) {
        setError(code);
        return std::string();
    }
    clearError();
    return v->text();
}

}  // namespace rt
