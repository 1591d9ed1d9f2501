#include "platform/eval/expression.h"

#include "platform/errors/error_codes.h"
#include "platform/errors/error_state.h"
#include "platform/eval/parser.h"
#include "platform/eval/program.h"

#include <exception>
#include <new>
#include <vector>

namespace rt {

namespace {

using detail::Fn;
using detail::Node;
using detail::Op;
using detail::Program;

class Evaluator {
public:
    explicit Evaluator(const Program& p) : p_(p) {}

    Value eval(std::uint32_t i) const {
        const Node& n = p_.nodes[i];
        switch (n.op) {
            case Op::Const:
                return p_.constants[n.a];
            case Op::Var:
                return p_.vars[n.a].read();
            case Op::Element: {
                const VarRef& v = p_.vars[n.a];
                const std::int64_t k = eval(n.b).toInt64();
                if (k < 1 || static_cast<std::uint64_t>(k) > v.count())
                    throw ValueError("array index out of range");
                return v.readElement(static_cast<std::size_t>(k));
            }
            case Op::Char: {
                const std::string s = eval(n.a).text();
                const std::int64_t k = eval(n.b).toInt64();
                if (k < 1 || static_cast<std::uint64_t>(k) > s.size()) return std::string();
                return std::string(1, s[static_cast<std::size_t>(k - 1)]);
            }
            case Op::Slice: {
                const std::string s = eval(n.a).text();
                const std::int64_t from = std::max<std::int64_t>(eval(n.b).toInt64(), 1);
                const std::int64_t to = std::min<std::int64_t>(eval(n.c).toInt64(),
                                                               static_cast<std::int64_t>(s.size()));
                if (from > to) return std::string();
                return s.substr(static_cast<std::size_t>(from - 1),
                                static_cast<std::size_t>(to - from + 1));
            }
            case Op::Neg:
                return negate(eval(n.a));
            case Op::Pos:
                return eval(n.a).number();
            case Op::Not:
                return Value::logical(!eval(n.a).truth());
            case Op::Add:
                return add(eval(n.a), eval(n.b));
            case Op::Sub:
                return subtract(eval(n.a), eval(n.b));
            case Op::Mul:
                return multiply(eval(n.a), eval(n.b));
            case Op::Div:
                return divide(eval(n.a), eval(n.b));
            case Op::Mod:
                return modulo(eval(n.a), eval(n.b));
            case Op::Pow:
                return exponentiate(eval(n.a), eval(n.b));
            case Op::Concat:
                return concat(eval(n.a), eval(n.b));
            case Op::Eq:
                return Value::logical(cmp(eval(n.a), eval(n.b)) == 0);
            case Op::Ne:
                return Value::logical(cmp(eval(n.a), eval(n.b)) != 0);
            case Op::Lt:
                return Value::logical(cmp(eval(n.a), eval(n.b)) < 0);
            case Op::Gt:
                return Value::logical(cmp(eval(n.a), eval(n.b)) > 0);
            case Op::Le:
                return Value::logical(cmp(eval(n.a), eval(n.b)) <= 0);
            case Op::Ge:
                return Value::logical(cmp(eval(n.a), eval(n.b)) >= 0);
            case Op::And:
                return Value::logical(eval(n.a).truth() && eval(n.b).truth());
            case Op::Or:
                return Value::logical(eval(n.a).truth() || eval(n.b).truth());
            case Op::Xor: {
                const bool l = eval(n.a).truth();
                return Value::logical(l != eval(n.b).truth());
            }
            case Op::Builtin:
                if (n.fn == Fn::Choose) return choose(n);
                return call(n, [&](std::span<const Value> args) {
                    return detail::callBuiltin(n.fn, args);
                });
            case Op::Bound:
                return call(
                    n, [&](std::span<const Value> args) { return (*p_.functions[n.c])(args); });
        }
        throw ValueError("bad node");
    }

private:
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

    // Arguments are evaluated into a small buffer on the stack when they fit.
    template <class F>
    Value call(const Node& n, F&& f) const {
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
            return f(std::span<const Value>(buf, n.b));
        }
        std::vector<Value> args;
        args.reserve(n.b);
        for (std::uint32_t k = 0; k < n.b; ++k) args.push_back(eval(arg(n, k)));
        return f(std::span<const Value>(args));
    }

    Value choose(const Node& n) const {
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
};

}  // namespace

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
