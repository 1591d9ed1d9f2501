/*
 * Turns expression text into a Program by recursive descent, with one token of lookahead. Each
 * precedence level is a method that calls the next tighter one and returns the index of the node
 * it built, so operands are stored before the node that uses them. Names are looked up during
 * parsing, and the variables, functions and constants found go into side tables that nodes refer
 * to by index. Any error is thrown as a Failure, which parseExpression turns into an error code
 * and a text offset.
 */
#include "platform/eval/parser.h"

#include "platform/errors/error_codes.h"
#include "platform/eval/lexer.h"

#include <algorithm>
#include <span>
#include <vector>

namespace rt::detail {

namespace {

// Thrown by fail and caught in parseExpression; pos is the offset reported to the caller.
struct Failure {
    int code;
    std::size_t pos;
};

// Good for one parse only, since run hands the program out. From loosest to tightest the levels
// are OR and XOR, AND, NOT, comparison, &, + and -, * / and %, ^, prefix signs, subscripts.
class Parser {
public:
    explicit Parser(std::string_view text) : lex_(text), prog_(std::make_shared<Program>()) {}

    std::shared_ptr<Program> run() {
        advance();
        if (tok_.kind == Tok::End) fail(err::BadExpression);
        prog_->root = parseOr();
        // Anything left over, as in "1 2" or "a)", makes the whole text invalid.
        if (tok_.kind != Tok::End) fail(err::BadExpression);
        return std::move(prog_);
    }

private:
    // Counts nested parse calls so that hostile text cannot exhaust the stack.
    struct Nest {
        explicit Nest(Parser& p) : p_(p) {
            // The outermost parseOr counts as one level, so 63 nested brackets pass and the 64th
            // is refused.
            if (++p_.nesting_ > kMaxNesting) p_.fail(err::BadExpression);
        }
        ~Nest() { --p_.nesting_; }
        Parser& p_;
    };

    [[noreturn]] void fail(int code) { throw Failure{code, tok_.pos}; }
    [[noreturn]] void fail(int code, std::size_t pos) { throw Failure{code, pos}; }

    void advance() {
        tok_ = lex_.next();
        // Bad tokens are stopped here, so the parse methods need not handle them. tok_ is already
        // the bad token, which puts the error at its offset.
        if (tok_.kind == Tok::Bad) fail(err::BadExpression);
    }
    void expect(Tok kind) {
        if (tok_.kind != kind) fail(err::BadExpression);
        advance();
    }

    // Appends a node and records its height: 1 for a leaf, otherwise one more than its highest
    // operand. 1 + 2 + 3 has height 3. This bounds long operator chains, which are parsed in a
    // loop and so do not count as nesting. depth_ must grow in step with the program's nodes, as
    // both use the same index.
    std::uint32_t add(Node n, std::span<const std::uint32_t> kids) {
        int d = 1;
        for (std::uint32_t k : kids) d = std::max(d, depth_[k] + 1);
        if (d > kMaxDepth) fail(err::BadExpression);
        prog_->nodes.push_back(n);
        depth_.push_back(d);
        return static_cast<std::uint32_t>(prog_->nodes.size() - 1);
    }
    // Fn::Choose merely fills the field here; fn is chosen from the built-in table only for
    // Builtin nodes.
    std::uint32_t unary(Op op, std::uint32_t a) {
        const std::uint32_t kids[] = {a};
        return add(Node{op, Fn::Choose, a, 0, 0}, kids);
    }
    // A binary operator whose left operand is one too links that operand to itself (its c),
    // so that the evaluator climbs operator chains without recursion.
    std::uint32_t binary(Op op, std::uint32_t a, std::uint32_t b) {
        const std::uint32_t kids[] = {a, b};
        const std::uint32_t i = add(Node{op, Fn::Choose, a, b, 0}, kids);
        // In 1 + 2 + 3 the nodes are 1, 2, the first sum (index 2), 3 and the second sum (index
        // 4), so the first sum gets c = 4. A parent has at least two nodes before it, so 0 can
        // never be a real link.
        if (isBinaryOperator(op) && isBinaryOperator(prog_->nodes[a].op)) prog_->nodes[a].c = i;
        return i;
    }
    std::uint32_t constant(Value v) {
        prog_->constants.push_back(std::move(v));
        return add(Node{Op::Const, Fn::Choose,
                        static_cast<std::uint32_t>(prog_->constants.size() - 1), 0, 0},
                   {});
    }

    // The entry point for every bracketed part, subscript and argument, which is why nesting is
    // counted here. OR and XOR share one level and group from the left.
    std::uint32_t parseOr() {
        Nest nest(*this);
        std::uint32_t l = parseAnd();
        while (tok_.kind == Tok::Or || tok_.kind == Tok::Xor) {
            const Op op = tok_.kind == Tok::Or ? Op::Or : Op::Xor;
            advance();
            l = binary(op, l, parseAnd());
        }
        return l;
    }

    std::uint32_t parseAnd() {
        std::uint32_t l = parseNot();
        while (tok_.kind == Tok::And) {
            advance();
            l = binary(Op::And, l, parseNot());
        }
        return l;
    }

    static bool isNot(Tok k) { return k == Tok::Not || k == Tok::Tilde; }

    // NOT at this level covers a whole comparison: NOT a = b is NOT (a = b). Behind a tighter
    // operator it is parseUnary that takes it, and then it covers just the operand: 1 + NOT a = b
    // is (1 + (NOT a)) = b.
    std::uint32_t parseNot() {
        if (isNot(tok_.kind)) {
            Nest nest(*this);
            advance();
            return unary(Op::Not, parseNot());
        }
        return parseComparison();
    }

    // Comparisons chain from the left, so a < b < c compares the result of a < b with c.
    std::uint32_t parseComparison() {
        std::uint32_t l = parseConcat();
        while (true) {
            Op op;
            switch (tok_.kind) {
                case Tok::Eq:
                    op = Op::Eq;
                    break;
                case Tok::Ne:
                    op = Op::Ne;
                    break;
                case Tok::Lt:
                    op = Op::Lt;
                    break;
                case Tok::Gt:
                    op = Op::Gt;
                    break;
                case Tok::Le:
                // "Not greater" is the same as "less or equal", and ~< likewise joins >=, so the
                // program needs no operators of their own for them.
                case Tok::NotGt:
                    op = Op::Le;
                    break;
                case Tok::Ge:
                case Tok::NotLt:
                    op = Op::Ge;
                    break;
                default:
                    return l;
            }
            advance();
            l = binary(op, l, parseConcat());
        }
    }

    std::uint32_t parseConcat() {
        std::uint32_t l = parseAdditive();
        while (tok_.kind == Tok::Amp) {
            advance();
            l = binary(Op::Concat, l, parseAdditive());
        }
        return l;
    }

    std::uint32_t parseAdditive() {
        std::uint32_t l = parseMultiplicative();
        while (tok_.kind == Tok::Plus || tok_.kind == Tok::Minus) {
            const Op op = tok_.kind == Tok::Plus ? Op::Add : Op::Sub;
            advance();
            l = binary(op, l, parseMultiplicative());
        }
        return l;
    }

    std::uint32_t parseMultiplicative() {
        std::uint32_t l = parsePower();
        while (true) {
            Op op;
            switch (tok_.kind) {
                case Tok::Star:
                    op = Op::Mul;
                    break;
                case Tok::Slash:
                    op = Op::Div;
                    break;
                case Tok::Percent:
                    op = Op::Mod;
                    break;
                default:
                    return l;
            }
            advance();
            l = binary(op, l, parsePower());
        }
    }

    // Calls itself for the exponent, so powers group from the right: 2 ^ 3 ^ 2 is 2 ^ (3 ^ 2). The
    // base comes from parseUnary, so a sign binds tighter and -2 ^ 2 is (-2) ^ 2.
    std::uint32_t parsePower() {
        const std::uint32_t base = parseUnary();
        if (tok_.kind != Tok::Caret) return base;
        Nest nest(*this);
        advance();
        return binary(Op::Pow, base, parsePower());
    }

    // Prefix operators may be stacked, each one counting as a nesting level. Subscripts bind
    // tighter: -s[1] negates the character.
    std::uint32_t parseUnary() {
        if (tok_.kind == Tok::Minus || tok_.kind == Tok::Plus || isNot(tok_.kind)) {
            Nest nest(*this);
            const Op op = tok_.kind == Tok::Minus  ? Op::Neg
                          : tok_.kind == Tok::Plus ? Op::Pos
                                                   : Op::Not;
            advance();
            return unary(op, parseUnary());
        }
        return parsePostfix(parsePrimary());
    }

    // Subscripts of a text: [i] or [i:j].
    std::uint32_t parsePostfix(std::uint32_t base) {
        // Loops so that subscripts can follow each other: s[2:4][1] takes the first character of
        // the slice.
        while (tok_.kind == Tok::LBracket) {
            advance();
            // Tells parseName that a ':' inside a name may really separate the two bounds.
            ++subscripts_;
            const std::uint32_t from = parseOr();
            if (tok_.kind == Tok::Colon) {
                advance();
                const std::uint32_t to = parseOr();
                const std::uint32_t kids[] = {base, from, to};
                base = add(Node{Op::Slice, Fn::Choose, base, from, to}, kids);
            } else {
                base = binary(Op::Char, base, from);
            }
            --subscripts_;
            expect(Tok::RBracket);
        }
        return base;
    }

    std::uint32_t parsePrimary() {
        switch (tok_.kind) {
            case Tok::Number: {
                std::optional<Value> v = parseNumber(tok_.text);
                if (!v) fail(err::BadExpression);  // more digits than a decimal holds
                advance();
                return constant(std::move(*v));
            }
            case Tok::String: {
                // Taken out before advance, which replaces tok_.
                std::string s = std::move(tok_.value);
                advance();
                return constant(Value(std::move(s)));
            }
            case Tok::LParen: {
                advance();
                const std::uint32_t e = parseOr();
                expect(Tok::RParen);
                // Brackets leave no node of their own; they only shape the tree.
                return e;
            }
            case Tok::Name:
                return parseName();
            default:
                fail(err::BadExpression);
        }
    }

    std::uint32_t parseName() {
        // A copy, because advance overwrites tok_ while the name and its offset are still needed.
        const Token name = tok_;
        advance();
        // A name before '(' is looked up only as a function, even when a variable has the same
        // name.
        if (tok_.kind == Tok::LParen) return parseCall(name);

        std::optional<BoundVariable> found = findVariable(name.text);
        // The full name comes first: if "i:j" is itself bound, s[i:j] uses that variable as a
        // single index.
        if (!found && subscripts_ > 0) found = splitAtColon(name);
        if (!found) fail(err::UnknownVariable, name.pos);
        if (found->owner) prog_->owners.push_back(found->owner);
        prog_->vars.push_back(found->var);
        const auto vi = static_cast<std::uint32_t>(prog_->vars.size() - 1);
        // A '[' after a plain variable is left to parsePostfix, which reads it as a text
        // subscript.
        if (!found->var.isArray()) return add(Node{Op::Var, Fn::Choose, vi, 0, 0}, {});

        // The first bracket of an array is always its element index and takes no range; further
        // ones work on the element's text, so v[2][1] is the first character of element 2.
        if (tok_.kind != Tok::LBracket) fail(err::BadExpression);  // an array needs its index
        advance();
        ++subscripts_;
        const std::uint32_t index = parseOr();
        --subscripts_;
        expect(Tok::RBracket);
        const std::uint32_t kids[] = {index};
        return add(Node{Op::Element, Fn::Choose, vi, index, 0}, kids);
    }

    // Inside brackets "i:j" lexes as one name; when it is not bound, take the longest bound
    // name before a single ':' and continue at that ':'.
    std::optional<BoundVariable> splitAtColon(const Token& name) {
        const std::string_view t = name.text;
        // Goes from right to left, so the longest candidate is tried first: "a:b:c" tries "a:b",
        // then "a". p never falls below 1, which keeps t[p - 1] valid and the candidate non-empty.
        // Colons in a run such as "::" are passed over.
        for (std::size_t p = t.size(); p-- > 1;) {
            if (t[p] != ':' || t[p - 1] == ':' || (p + 1 < t.size() && t[p + 1] == ':')) continue;
            if (std::optional<BoundVariable> v = findVariable(t.substr(0, p))) {
                // Drops the token already read after the name and lexes again from the ':', so
                // that parsePostfix finds a Colon and then the second bound.
                lex_.seek(name.pos + p);
                advance();
                return v;
            }
        }
        return std::nullopt;
    }

    std::uint32_t parseCall(const Token& name) {
        std::shared_ptr<const BoundFunction> bound = findFunction(name.text);
        // A bound function hides a built-in of the same name.
        const BuiltinInfo* builtin = bound ? nullptr : findBuiltin(name.text);
        if (!bound && !builtin) fail(err::UnknownVariable, name.pos);

        advance();  // (
        std::vector<std::uint32_t> args;
        if (tok_.kind != Tok::RParen) {
            args.push_back(parseOr());
            while (tok_.kind == Tok::Comma) {
                advance();
                args.push_back(parseOr());
            }
        }
        expect(Tok::RParen);

        Node n;
        // The arguments are collected locally and stored only once all are parsed, since nested
        // calls add their own in the meantime. For F(1, G(2, 3)) G takes slots 0 and 1 and F slots
        // 2 and 3, so each call's arguments lie side by side from a, b of them.
        n.a = static_cast<std::uint32_t>(prog_->args.size());
        n.b = static_cast<std::uint32_t>(args.size());
        if (bound) {
            n.op = Op::Bound;
            prog_->functions.push_back(std::move(bound));
            n.c = static_cast<std::uint32_t>(prog_->functions.size() - 1);
        } else {
            // Built-ins rely on this check and index their arguments without another one. Bound
            // functions get no count check here.
            if (args.size() < builtin->minArgs ||
                (builtin->maxArgs != kMany && args.size() > builtin->maxArgs))
                fail(err::BadExpression, name.pos);
            n.op = Op::Builtin;
            n.fn = builtin->fn;
        }
        prog_->args.insert(prog_->args.end(), args.begin(), args.end());
        return add(n, args);
    }

    Lexer lex_;
    // The current token, read but not yet consumed.
    Token tok_;
    std::shared_ptr<Program> prog_;
    std::vector<int> depth_;  // per node: the height of its subtree
    int nesting_ = 0;
    // Number of open subscripts; above 0, parseName may split a name at a ':'.
    int subscripts_ = 0;
};

}  // namespace

// On success err is reset, so an earlier error does not linger. Only Failure is caught; other
// exceptions, such as running out of memory, reach the caller.
std::shared_ptr<const Program> parseExpression(std::string_view text, CompileError& err) {
    try {
        std::shared_ptr<const Program> p = Parser(text).run();
        err = CompileError{};
        return p;
    } catch (const Failure& f) {
        err = CompileError{f.code, f.pos};
        return nullptr;
    }
}

}  // namespace rt::detail
