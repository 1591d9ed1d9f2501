#pragma once
// The relations between a parent's identifier and the child records that hold it, and the
// three things done with them: refuse while a child exists, delete the children, rewrite
// them with a new identifier. Internal to the integrity routines.
//
// Reading the children: the child's key is set at the identifier (the other components
// blank, so left out) and read forward; the first record whose link differs, or the end of
// the key, ends the walk. Text links (the identifier as left-aligned digits) are compared as
// numbers. Every delete and rewrite is followed by a fresh seek, so a child that a rewrite
// moves within the key it walks never makes the walk skip another.

#include <charconv>
#include <optional>
#include <string_view>

#include "platform/errors/error_codes.h"
#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"
#include "platform/text/clip.h"
#include "platform/text/fixed_string.h"

namespace core::integrity {

template <class C, class F>
struct Link {
    rt::FileRef<C>& file;
    F C::*field;
    std::string_view key;
    std::string_view name;  // the child as the messages name it
    void (*saveKey)();
};

inline void setLink(rt::Long& f, rt::Long id) { f = id; }
template <std::size_t N>
void setLink(rt::String<N>& f, rt::Long id) {
    f = std::to_string(id);
}

inline std::optional<rt::Long> linkOf(const rt::Long& f) { return f; }
template <std::size_t N>
std::optional<rt::Long> linkOf(const rt::String<N>& f) {
    std::string_view t = rt::clip(f.view());
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    rt::Long v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size() || t.empty()) return std::nullopt;
    return v;
}

enum class Walk { Done, Found, ReadFailed, WriteFailed };

// The first child of id: Found (it is current), Done (none), ReadFailed.
template <class C, class F>
Walk firstChild(const Link<C, F>& l, rt::Long id) {
    l.file.clear();
    setLink(l.file.rec().*l.field, id);
    if (l.file.setOrderAt(l.key) != 0) return Walk::ReadFailed;
    const int rc = l.file.next();
    if (rc == rt::err::RecordNotAvailable) return Walk::Done;
    if (rc != 0) return Walk::ReadFailed;
    return linkOf(l.file.rec().*l.field) == id ? Walk::Found : Walk::Done;
}

template <class C, class F>
Walk deleteChildren(const Link<C, F>& l, rt::Long id) {
    for (;;) {
        const Walk w = firstChild(l, id);
        if (w != Walk::Found) return w;
        if (l.file.erase() != 0) return Walk::WriteFailed;
    }
}

template <class C, class F>
Walk rewriteChildren(const Link<C, F>& l, rt::Long oldId, rt::Long newId) {
    for (;;) {
        const Walk w = firstChild(l, oldId);
        if (w != Walk::Found) return w;
        if (l.saveKey) l.saveKey();
        setLink(l.file.rec().*l.field, newId);
        if (l.file.put() != 0) return Walk::WriteFailed;
    }
}

}  // namespace core::integrity
