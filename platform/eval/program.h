#pragma once
// The compiled form of an expression: a flat tree of nodes evaluated from the root.

#include "platform/eval/bind_scope.h"
#include "platform/eval/functions.h"
#include "platform/eval/value.h"
#include "platform/eval/var_ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace rt::detail {

enum class Op : std::uint8_t {
    Const,    // constants[a]
    Var,      // vars[a]
    Element,  // vars[a] (an array), element at node b
    Char,     // text of node a, the character at node b
    Slice,    // text of node a, characters node b .. node c
    Neg,
    Pos,
    Not,  // node a
    Add,
    Sub,
    Mul,
    Div,
    Mod,
    Pow,
    Concat,  // node a, node b
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    And,
    Or,
    Xor,      // node a, node b
    Builtin,  // fn; arguments args[a .. a+b)
    Bound,    // functions[c]; arguments args[a .. a+b)
};

// Add .. Xor: node a with node b.
constexpr bool isBinaryOperator(Op op) { return op >= Op::Add && op <= Op::Xor; }

struct Node {
    Op op = Op::Const;
    Fn fn = Fn::Choose;
    // A binary operator's c: the binary operator whose left operand it is, or 0 (the root or
    // below another kind of node).
    std::uint32_t a = 0, b = 0, c = 0;
};

struct Program {
    std::vector<Node> nodes;
    std::vector<Value> constants;
    std::vector<VarRef> vars;
    std::vector<std::uint32_t> args;
    std::vector<std::shared_ptr<const BoundFunction>> functions;
    std::vector<std::shared_ptr<const void>> owners;  // getters' state
    std::uint32_t root = 0;
};

// The value of one node of the program (nullopt on an error), as evaluate gives the root's.
std::optional<Value> evaluateNode(const Program& p, std::uint32_t node);

}  // namespace rt::detail
