/*
 * Keeps a stack of name tables for each program thread and searches it from the innermost scope
 * outwards. Every bind, unbind and lookup passes its name through key(), so spelling variants meet
 * in one entry. Lookups return copies or shared pointers, so a result stays usable after its scope
 * has closed, provided that a directly bound variable is still alive.
 */
#include "platform/eval/bind_scope.h"

#include "platform/text/charcase.h"
#include "platform/thread/per_thread.h"

#include <unordered_map>
#include <vector>

namespace rt {

namespace {

struct Scope {
    std::unordered_map<std::string, BoundVariable> variables;
    std::unordered_map<std::string, std::shared_ptr<const BoundFunction>> functions;
};

// Trims spaces only, not tabs; a name made of spaces becomes the empty key.
std::string key(std::string_view name) {
    std::size_t b = 0, e = name.size();
    while (b < e && name[b] == ' ') ++b;
    while (e > b && name[e - 1] == ' ') --e;
    return upper(name.substr(b, e - b));
}

}  // namespace

struct BindStack {
    // Starts with the base scope, so back() has a scope to return even when no BindScope is open.
    std::vector<Scope> scopes = std::vector<Scope>(1);
};

namespace {

BindStack& stack() {
    return perThread<BindStack>();
}

}  // namespace

// depth_ is computed from stack_, which relies on stack_ being declared first in the class.
BindScope::BindScope() : stack_(&stack()), depth_(stack_->scopes.size()) {
    stack_->scopes.emplace_back();
}

BindScope::~BindScope() {
    // Without the check, resize() would add empty scopes if an outer BindScope had already cut the
    // stack below this depth.
    if (stack_->scopes.size() > depth_) stack_->scopes.resize(depth_);
}

void bindVariable(std::string_view name, VarRef var) {
    stack().scopes.back().variables[key(name)] = BoundVariable{var, nullptr};
}

void bindGetter(std::string_view name, std::function<Value()> get) {
    // The reference holds only a raw pointer to the function, so shared ownership must travel with
    // it in BoundVariable. Moving owner later leaves the function at the same address.
    auto owner = std::make_shared<const std::function<Value()>>(std::move(get));
    const VarRef ref = VarRef::getter(
        [](const void* f) { return (*static_cast<const std::function<Value()>*>(f))(); },
        owner.get());
    stack().scopes.back().variables[key(name)] = BoundVariable{ref, std::move(owner)};
}

void bindFunction(std::string_view name, BoundFunction fn) {
    stack().scopes.back().functions[key(name)] =
        std::make_shared<const BoundFunction>(std::move(fn));
}

bool unbind(std::string_view name) {
    const std::string k = key(name);
    auto& scopes = stack().scopes;
    // Stops at the first scope that held the name, which uncovers an outer binding if there is
    // one.
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it)
        if (it->variables.erase(k)) return true;
    return false;
}

bool unbindFunction(std::string_view name) {
    const std::string k = key(name);
    auto& scopes = stack().scopes;
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it)
        if (it->functions.erase(k)) return true;
    return false;
}

std::optional<BoundVariable> findVariable(std::string_view name) {
    const std::string k = key(name);
    const auto& scopes = stack().scopes;
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
        auto f = it->variables.find(k);
        if (f != it->variables.end()) return f->second;
    }
    return std::nullopt;
}

std::shared_ptr<const BoundFunction> findFunction(std::string_view name) {
    const std::string k = key(name);
    const auto& scopes = stack().scopes;
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
        auto f = it->functions.find(k);
        if (f != it->functions.end()) return f->second;
    }
    return nullptr;
}

std::size_t openBindScopes() {
    // The base scope is not counted.
    return stack().scopes.size() - 1;
}

}  // namespace rt
