/*
 * Splits the field words of a script into terms and applies them to a record buffer. setField
 * writes a term at the address its field's declaration gives, and works out "today" itself;
 * fieldMatches compares the value as written, so a caller passes it through termValue first.
 * Reading and storing the record is left to the caller.
 */
#include "tools/scenario/record_fields.h"

#include "core/data/records.h"
#include "platform/datetime/date.h"
#include "platform/store/field_value.h"
#include "platform/text/charcase.h"
#include "platform/text/clip.h"
#include "tools/scenario/script.h"

namespace scenario {

std::optional<std::vector<FieldTerm>> parseTerms(const std::vector<std::string>& words, std::string& problem) {
    std::vector<FieldTerm> terms;
    for (const std::string& w : words) {
        const std::size_t eq = w.find('=');
        if (eq == std::string::npos || eq == 0) {
            problem = "a term is <field>=<value> or <field>^=<beginning>";
            return std::nullopt;
        }
        FieldTerm t;
        // The split is at the first equals sign: in "Name^=Tea" eq is 5 and w[4] is the caret, so
        // the field is the first four characters. eq is at least 1 here.
        t.prefix = w[eq - 1] == '^';
        t.field = w.substr(0, t.prefix ? eq - 1 : eq);
        t.value = w.substr(eq + 1);
        if (const std::size_t open = t.field.find('['); open != std::string::npos && t.field.back() == ']') {
            // For "Ost[9]" open is 3 and the size 6, so one character from position 4 is read and
            // the field is cut to "Ost".
            const auto n = wholeNumber(std::string_view(t.field).substr(open + 1, t.field.size() - open - 2));
            // A bad index becomes element 0, which setField refuses as out of range.
            t.element = n && *n > 0 ? static_cast<std::uint32_t>(*n) : 0;
            t.field.resize(open);
        }
        terms.push_back(std::move(t));
    }
    return terms;
}

std::string termValue(std::string_view value) {
    constexpr std::string_view kToday = "today";
    if (!value.starts_with(kToday)) return std::string(value);
    const std::string_view rest = value.substr(kToday.size());
    if (rest.empty()) return std::to_string(rt::today());
    // Text that merely begins with "today" stays as it is.
    if (rest[0] != '+' && rest[0] != '-') return std::string(value);
    const auto n = wholeNumber(rest.substr(1));
    if (!n) return std::string(value);
    return std::to_string(rt::today() + (rest[0] == '+' ? *n : -*n));
}

std::optional<core::RecordFile> recordFile(std::string_view label) {
    using namespace core;
    static const RecordFile files[] = {STV, TTV, CLI, ACC, IDAUTO, HN, NData, OOP, USR_, RES,
                                       KAS, MEM, SEL, HS, MN, BN, STP, TempT};
    for (const RecordFile& f : files)
        if (rt::upper(f.file().label()) == rt::upper(label)) return f;
    return std::nullopt;
}

bool setField(const core::RecordFile& file, const FieldTerm& term, std::string& problem) {
    const rt::RecordLayout& layout = file.layout();
    const int i = layout.fieldIndex(term.field);
    if (i < 0) {
        problem = "no field " + term.field;
        return false;
    }
    const rt::FieldDecl& f = layout.fields()[static_cast<std::size_t>(i)];
    if (term.element < 1 || term.element > f.count) {
        problem = "no element " + std::to_string(term.element) + " of " + term.field;
        return false;
    }
    rt::store::FieldValue v;
    v.kind = rt::store::FieldValue::Kind::Text;
    v.text = termValue(term.value);
    // Elements are counted from 1 and lie stride bytes apart: element 9 starts 8 strides after the
    // field's offset.
    char* at = static_cast<char*>(file.buffer()) + f.offset + (term.element - 1) * f.stride;
    if (!f.ops->assign(at, v)) {
        problem = "the value of " + term.field + " does not fit";
        return false;
    }
    return true;
}

std::optional<bool> fieldMatches(const rt::FileBase& file, const FieldTerm& term) {
    const auto text = file.fieldText(term.field, term.element);
    if (!text) return std::nullopt;
    // The stored text alone is clipped; the term's value is compared as given.
    const std::string v(rt::clip(*text));
    return term.prefix ? v.starts_with(term.value) : v == term.value;
}

}  // namespace scenario
