#pragma once
// Names bound for the expression evaluator, in nested scopes of the current program thread.
//
// Every program thread has its own stack of scopes (rt::perThread); at its bottom lies the
// thread's base scope, which is never closed, so names bound outside any BindScope last as
// long as the thread. A procedure opens a BindScope at its entry and the scope closes, with
// every name bound in it, when the procedure returns.
//
// Names: leading and trailing blanks are dropped; letters compare without regard to case,
// Cyrillic included ("Сумма" and "СУММА" are one name). A name may hold ':' and "::"
// ("ACLI:ID", "REPORT::Total"). Variables and functions are looked up separately: "F(x)"
// finds the innermost function F, "F" the innermost variable F. Binding a name again in the
// same scope replaces it; an inner scope hides the outer binding until it closes.
//
// Expressions resolve names once, when they are compiled; closing a scope does not change an
// expression compiled earlier, which keeps reading the variables it found (they must stay
// alive while it is used) and keeps the bound functions and getters it found.

#include "platform/eval/value.h"
#include "platform/eval/var_ref.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rt {

using BoundFunction = std::function<Value(std::span<const Value> args)>;

struct BindStack;  // the scopes of one thread

// Opens a scope on the current program thread; the destructor closes it (and any scope
// opened after it and left open).
class BindScope {
public:
    BindScope();
    ~BindScope();
    BindScope(const BindScope&) = delete;
    BindScope& operator=(const BindScope&) = delete;

private:
    BindStack* stack_;
    std::size_t depth_;  // scopes below this one
};

// Binds in the innermost open scope of the current thread. (Not called plain "bind": with a
// std:: argument, argument-dependent lookup would pick std::bind instead.)
void bindVariable(std::string_view name, VarRef var);
// A variable computed on every read.
void bindGetter(std::string_view name, std::function<Value()> get);
// A function for calls "name(args...)"; it checks its own arguments and reports a failure by
// throwing rt::ValueError (the evaluator's "bad expression").
void bindFunction(std::string_view name, BoundFunction fn);

// Removes the innermost binding of the variable (or function) name; false when none exists.
bool unbind(std::string_view name);
bool unbindFunction(std::string_view name);

// A variable found in the scopes, innermost first. owner keeps a getter's state alive.
struct BoundVariable {
    VarRef var;
    std::shared_ptr<const void> owner;
};
std::optional<BoundVariable> findVariable(std::string_view name);
std::shared_ptr<const BoundFunction> findFunction(std::string_view name);

// Scopes open on the current thread above its base scope.
std::size_t openBindScopes();

}  // namespace rt
