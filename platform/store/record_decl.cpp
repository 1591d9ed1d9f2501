/*
 * Checks a record declaration once, at construction, and resolves it into tables of fields,
 * columns and keys that later calls use to move records to and from stored rows, build key bytes
 * and describe the layout as text. Names and offsets become indexes into the fields, and an index
 * with a 1-based element becomes a pointer inside the record. Work that depends on a field's type
 * goes through its ops, so a record is handled here as raw memory. Key bytes are not kept in the
 * record but rebuilt from its fields whenever a row is written.
 */
#include "platform/store/record_decl.h"

#include <stdexcept>

#include "platform/text/charcase.h"

namespace rt {

namespace {

const char* kindName(FieldKind k) {
    switch (k) {
        case FieldKind::Long: return "LONG";
        case FieldKind::ULong: return "ULONG";
        case FieldKind::Short: return "SHORT";
        case FieldKind::Byte: return "BYTE";
        case FieldKind::Real: return "REAL";
        case FieldKind::String: return "STRING";
        case FieldKind::CString: return "CSTRING";
        case FieldKind::Decimal: return "DECIMAL";
        case FieldKind::Memo: return "MEMO";
        case FieldKind::Blob: return "BLOB";
    }
    return "?";
}

[[noreturn]] void bad(const std::string& record, const std::string& what) {
    throw std::logic_error("record " + record + ": " + what);
}

// The field declared at the offset; -1 when none is.
int fieldAtOffset(const std::vector<FieldDecl>& fields, std::size_t offset) {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].offset == offset) return static_cast<int>(i);
    return -1;
}

}  // namespace

RecordLayout::RecordLayout(std::string_view name, std::vector<FieldDecl> fields, std::vector<KeyDecl> keys,
                           const std::type_info& type, std::vector<NonzeroOrderDecl> nonzero)
    : name_(name), fields_(std::move(fields)) {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const FieldDecl& f = fields_[i];
        if (*f.owner != type) bad(name_, "field " + f.name + " belongs to another record type");
        if (fieldIndex(f.name) != static_cast<int>(i)) bad(name_, "field " + f.name + " declared twice");
        for (std::uint32_t e = 1; e <= f.count; ++e)
            columns_.push_back({f.count > 1 ? f.name + "_" + std::to_string(e) : f.name, static_cast<int>(i), e});
    }
    for (const KeyDecl& k : keys) {
        if (k.parts.empty()) bad(name_, "key " + k.name + " has no components");
        KeyInfo info{k.name, {}, k.flags};
        for (const KeyPart& p : k.parts) {
            if (*p.owner != type) bad(name_, "key " + k.name + " names a field of another record type");
            const int found = fieldAtOffset(fields_, p.offset);
            if (found < 0 || p.element < 1 || p.element > fields_[static_cast<std::size_t>(found)].count)
                bad(name_, "key " + k.name + " names an undeclared field");
            info.components.push_back({found, p.element, p.descending});
        }
        if (keyIndex(k.name) >= 0) bad(name_, "key " + k.name + " declared twice");
        if (k.flags.covering && k.flags.unique) bad(name_, "unique key " + k.name + " cannot be covering");
        if (k.flags.covering)
            for (const FieldDecl& f : fields_)
                if (f.ops->kind == FieldKind::Blob) bad(name_, "key " + k.name + " cannot cover BLOB " + f.name);
        keys_.push_back(std::move(info));
    }
    for (const NonzeroOrderDecl& o : nonzero) {
        const int key = keyIndex(o.key);
        if (key < 0) bad(name_, "nonzero order over an undeclared key " + o.key);
        if (*o.owner != type) bad(name_, "nonzero order over " + o.key + " names a field of another record type");
        const int field = fieldAtOffset(fields_, o.offset);
        if (field < 0) bad(name_, "nonzero order over " + o.key + " names an undeclared field");
        // Stored as a number, so that "not zero" is a comparison with 0.
        const store::FieldOps& ops = *fields_[field].ops;
        const bool number = ops.kind == FieldKind::Long || ops.kind == FieldKind::ULong ||
                            ops.kind == FieldKind::Short || ops.kind == FieldKind::Byte ||
                            ops.kind == FieldKind::Real || (ops.kind == FieldKind::Decimal && ops.size <= 18);
        if (!number) bad(name_, "nonzero order over " + o.key + ": " + fields_[field].name + " is not a stored number");
        for (std::size_t c = 0; c < columns_.size(); ++c)
            if (columns_[c].field == field) {
                if (nonzeroOrder(key, fields_[field].name, columns_[c].element) >= 0)
                    bad(name_, "nonzero order over " + o.key + " and " + fields_[field].name + " declared twice");
                nonzero_.push_back({key, static_cast<int>(c)});
            }
    }
}

int RecordLayout::nonzeroOrder(int key, std::string_view field, std::uint32_t element) const {
    const int f = fieldIndex(field);
    for (std::size_t i = 0; i < nonzero_.size(); ++i) {
        const ColumnInfo& c = columns_[static_cast<std::size_t>(nonzero_[i].column)];
        if (nonzero_[i].key == key && c.field == f && c.element == element) return static_cast<int>(i);
    }
    return -1;
}

int RecordLayout::fieldIndex(std::string_view name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (equalNoCase(fields_[i].name, name)) return static_cast<int>(i);
    return -1;
}

bool RecordLayout::fieldValue(const void* rec, std::string_view name, std::uint32_t element,
                              store::FieldValue& out) const {
    const int i = fieldIndex(name);
    if (i < 0 || element < 1 || element > fields_[static_cast<std::size_t>(i)].count) return false;
    fields_[static_cast<std::size_t>(i)].ops->get(address(rec, i, element), out);
    return true;
}

int RecordLayout::keyIndex(std::string_view name) const {
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (equalNoCase(keys_[i].name, name)) return static_cast<int>(i);
    return -1;
}

std::string RecordLayout::signature() const {
    std::string s = "fields";
    for (const FieldDecl& f : fields_) {
        s += ' ' + upper(f.name) + ':' + kindName(f.ops->kind) + '(' + std::to_string(f.ops->size);
        if (f.ops->kind == FieldKind::Decimal) s += ',' + std::to_string(f.ops->scale);
        s += ')';
        if (f.count > 1) s += '[' + std::to_string(f.count) + ']';
    }
    s += "; keys";
    for (const KeyInfo& k : keys_) {
        s += ' ' + upper(k.name) + ':';
        s += k.flags.unique ? 'U' : 'D';
        s += k.flags.primary ? "P" : "";
        s += k.flags.optional ? "O" : "";
        s += k.flags.noCase ? "I" : "S";
        s += '(';
        for (std::size_t i = 0; i < k.components.size(); ++i) {
            const auto& c = k.components[i];
            if (i) s += ',';
            s += c.descending ? '-' : '+';
            s += upper(fields_[c.field].name);
            if (fields_[c.field].count > 1) s += '[' + std::to_string(c.element) + ']';
        }
        s += ')';
    }
    return s;
}

const void* RecordLayout::address(const void* rec, int field, std::uint32_t element) const {
    const FieldDecl& f = fields_[field];
    return static_cast<const char*>(rec) + f.offset + (element - 1) * f.stride;
}

void RecordLayout::appendComponent(const KeyInfo::Component& c, CaseRule rule, const void* rec,
                                   std::string& out) const {
    fields_[c.field].ops->key(address(rec, c.field, c.element), out, rule, c.descending);
}

bool RecordLayout::keyBytes(int key, const void* rec, std::string& out) const {
    const KeyInfo& k = keys_[key];
    out.clear();
    if (k.flags.optional) {
        bool blank = true;
        for (const auto& c : k.components)
            if (!fields_[c.field].ops->blank(address(rec, c.field, c.element))) blank = false;
        if (blank) return false;
    }
    const CaseRule rule = k.flags.noCase ? CaseRule::Insensitive : CaseRule::Sensitive;
    for (const auto& c : k.components) appendComponent(c, rule, rec, out);
    return true;
}

void RecordLayout::keyPrefix(int key, const void* rec, std::size_t components, std::string& out) const {
    const KeyInfo& k = keys_[key];
    out.clear();
    const CaseRule rule = k.flags.noCase ? CaseRule::Insensitive : CaseRule::Sensitive;
    for (std::size_t i = 0; i < components && i < k.components.size(); ++i) appendComponent(k.components[i], rule, rec, out);
}

std::size_t RecordLayout::givenComponents(int key, const void* rec) const {
    const KeyInfo& k = keys_[key];
    std::size_t n = k.components.size();
    while (n > 0) {
        const auto& c = k.components[n - 1];
        if (!fields_[c.field].ops->blank(address(rec, c.field, c.element))) break;
        --n;
    }
    return n;
}

void RecordLayout::writeRow(const void* rec, store::RowOut& out, std::string& scratch) const {
    int col = 0;
    for (const ColumnInfo& c : columns_) fields_[c.field].ops->write(address(rec, c.field, c.element), out, col++, scratch);
    for (std::size_t k = 0; k < keys_.size(); ++k, ++col) {
        if (keyBytes(static_cast<int>(k), rec, scratch)) out.blob(col, scratch);
        else out.null(col);
    }
}

bool RecordLayout::readRow(void* rec, store::RowIn& in) const {
    bool ok = true;
    int col = 0;
    for (const ColumnInfo& c : columns_) {
        void* p = const_cast<void*>(address(rec, c.field, c.element));
        if (!fields_[c.field].ops->read(p, in, col++)) ok = false;
    }
    return ok;
}

}  // namespace rt
