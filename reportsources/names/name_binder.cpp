/*
 * Puts the names of a data source into the evaluator's current bind scope and notes each one in
 * names_. Record fields take a detour: bindFile binds them under the framework's own names in a
 * short-lived scope, collects a reference for each offered name, and rebinds those in the caller's
 * scope. Variables, functions and the amount-in-words function go through bindVariable and
 * bindFunction, which keep the scope and names_ in step, so a name bound around them would not
 * show in names().
 */
#include "reportsources/names/name_binder.h"

#include <optional>
#include <stdexcept>

#include "core/amount_in_words.h"
#include "platform/text/cp1251.h"
#include "reportsources/names/field_lookup.h"

namespace reportsources {

void NameBinder::bindFile(const FileTable& table) {
    // The record's fields as the framework binds them ("<label>:<field>"), in a scope of their
    // own that closes at once: only the names of the table stay bound.
    std::vector<std::pair<std::string, rt::VarRef>> found;
    {
        // Closes before the loop that calls bindVariable, so the offered names land in the
        // caller's scope rather than in this one.
        rt::BindScope scratch;
        core::bindRecordFields(table.file, fields_);
        const std::string label = table.file.file().label() + ":";
        for (const OfferedField& o : offeredFields(table)) {
            std::optional<rt::BoundVariable> v = rt::findVariable(label + o.decl->name);
            if (!v) throw std::logic_error("not bound: " + label + o.decl->name);
            // Element 0 stands for a field offered whole; another value is the index handed to
            // readElement.
            if (o.element == 0) {
                found.emplace_back(o.name, v->var);
                continue;
            }
            // The getter keeps the address of this entry. A deque leaves earlier entries in place
            // when it grows at the end, whereas a vector could move them and leave the getters
            // dangling.
            const Element& e = elements_.emplace_back(Element{v->var, o.element});
            found.emplace_back(o.name, rt::VarRef::getter(
                                           [](const void* c) {
                                               const auto* el = static_cast<const Element*>(c);
                                               return el->array.readElement(el->index);
                                           },
                                           &e));
        }
    }
    for (auto& [name, var] : found) bindVariable(name, var);
}

void NameBinder::bindVariable(std::string_view name, rt::VarRef var) {
    rt::bindVariable(name, var);
    names_.emplace_back(name);
}

void NameBinder::bindFunction(std::string_view name, rt::BoundFunction fn) {
    rt::bindFunction(name, std::move(fn));
    names_.emplace_back(name);
}

void NameBinder::bindAmountInWords(std::string_view name) {
    using namespace rt::literals;
    bindFunction(name.empty() ? "Сумма_строкой"_cp : name, [](std::span<const rt::Value> args) {
        // The error carries this fixed name even when the function was bound under another one.
        if (args.size() != 1) throw rt::ValueError("Сумма_строкой");
        return rt::Value(core::amountInWords(args[0].text()));
    });
}

}  // namespace reportsources
