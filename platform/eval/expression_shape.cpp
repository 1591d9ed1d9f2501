/*
 * Gathers the addresses of the variables a compiled expression reads, so that a caller can ask
 * whether a block of memory matters to it. The constructor walks the program once and keeps the
 * result; reads() then only compares addresses. Where the walk meets something whose reads cannot
 * be listed, reads() answers true for any block, which costs work but skips none that is needed.
 */
#include "platform/eval/expression_shape.h"

#include "platform/eval/program.h"

#include <functional>

namespace rt {

using detail::Node;
using detail::Op;

namespace {

// Half-open test: begin is inside, begin + size is not. std::less_equal gives an order even for
// pointers into unrelated objects.
bool within(const void* p, const void* begin, std::size_t size) {
    const std::less_equal<const char*> le;
    const char* c = static_cast<const char*>(p);
    const char* b = static_cast<const char*>(begin);
    return le(b, c) && !le(b + size, c);
}

// Once known is false the addresses may be incomplete and must not be used to rule a block out.
struct Reads {
    bool known = true;
    std::vector<const void*> addresses;
};

// Walks the nodes with a stack of its own: operator chains nest as deep as they are long.
Reads collect(const detail::Program& p) {
    Reads into;
    std::vector<std::uint32_t> todo{p.root};
    while (!todo.empty()) {
        const Node& n = p.nodes[todo.back()];
        todo.pop_back();
        switch (n.op) {
        case Op::Const:
            break;
        case Op::Var:
        case Op::Element: {
            const VarRef& v = p.vars[n.a];
            if (v.type() == VarRef::Type::Getter) into.known = false;
            into.addresses.push_back(v.address());
            // The index is an expression of its own and may read further variables.
            if (n.op == Op::Element) todo.push_back(n.b);
            break;
        }
        case Op::Slice:
            todo.push_back(n.c);
            [[fallthrough]];
        case Op::Char:
            todo.push_back(n.b);
            todo.push_back(n.a);
            break;
        case Op::Neg:
        case Op::Pos:
        case Op::Not:
            todo.push_back(n.a);
            break;
        case Op::Bound:
            into.known = false;
            [[fallthrough]];
        case Op::Builtin:
            for (std::uint32_t k = 0; k < n.b; ++k) todo.push_back(p.args[n.a + k]);
            break;
        default:
            if (detail::isBinaryOperator(n.op)) {
                todo.push_back(n.b);
                todo.push_back(n.a);
            } else {
                into.known = false;
            }
        }
    }
    return into;
}

}  // namespace

// Without a program known_ stays false, so reads() answers true.
ExpressionShape::ExpressionShape(const Expression& x) {
    if (!x.program_) return;
    const detail::Program& p = *x.program_;
    // Points into the program's own table, hence its lifetime.
    if (const Node& root = p.nodes[p.root]; root.op == Op::Var) sole_ = &p.vars[root.a];
    Reads r = collect(p);
    known_ = r.known;
    addresses_ = std::move(r.addresses);
}

bool ExpressionShape::reads(const void* begin, std::size_t size) const {
    if (!known_) return true;
    for (const void* a : addresses_)
        if (within(a, begin, size)) return true;
    return false;
}

}  // namespace rt
