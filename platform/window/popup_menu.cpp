/*
 * Turns a one-line menu description into a tree of items and looks items up in that tree. Parsing
 * takes two passes: the recursive Parser builds the tree, then number() walks the finished tree
 * depth first and hands out the numbers. Both lookups go through search(), which walks in the same
 * order, so among several matches the one written first wins.
 */
#include "platform/window/popup_menu.h"

namespace rt {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Applies the leading marks of an item's text to it; returns the text without them.
std::string_view takeMarks(std::string_view s, PopupItem& item) {
    // Marks can be stacked, with blanks between them: "~ +Copy" loses '~' (disabled), is trimmed,
    // loses '+' (checked) and returns "Copy". The size tests keep a lone mark as text, so the
    // result is empty only for an empty input.
    for (;;) {
        s = trimmed(s);
        if (s.size() > 1 && s.front() == '~') {
            item.enabled = false;
        } else if (s.size() > 1 && (s.front() == '-' || s.front() == '+')) {
            item.checkable = true;
            item.checked = s.front() == '+';
        } else {
            return s;
        }
        s.remove_prefix(1);
    }
}

class Parser {
public:
    explicit Parser(std::string_view s) : s_(s) {}

    std::vector<PopupItem> list(bool nested) {
        std::vector<PopupItem> out;
        std::string piece;
        for (;;) {
            if (i_ >= s_.size()) {
                finish(piece, out, nullptr);
                return out;
            }
            const char c = s_[i_++];
            if (c == '|') {
                finish(piece, out, nullptr);
            } else if (c == '{') {
                // The nested call shares i_, so it consumes the text up to its '}' and this loop
                // goes on right behind it. The piece gathered so far is the heading.
                std::vector<PopupItem> sub = list(true);
                finish(piece, out, &sub);
            } else if (c == '}') {
                // At the top level a '}' vanishes without ending the piece: "a}b" is one item
                // "ab".
                if (nested) {
                    finish(piece, out, nullptr);
                    return out;
                }
            } else {
                piece += c;
            }
        }
    }

    int numbered = 0;

private:
    // Ends the current piece: an item, a separator or (with sub) a submenu.
    void finish(std::string& piece, std::vector<PopupItem>& out, std::vector<PopupItem>* sub) {
        const std::string_view t = trimmed(piece);
        if (sub) {
            PopupItem m;
            m.kind = PopupItem::Kind::Submenu;
            m.text = std::string(takeMarks(t, m));
            // Marks are stripped from a heading too, but only '~' keeps its effect there.
            m.checkable = m.checked = false;
            m.children = std::move(*sub);
            out.push_back(std::move(m));
        } else if (t == "-") {
            PopupItem m;
            m.kind = PopupItem::Kind::Separator;
            out.push_back(std::move(m));
        } else if (!t.empty()) {
            PopupItem m;
            m.text = std::string(takeMarks(t, m));
            out.push_back(std::move(m));
        }
        piece.clear();
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

// n is passed by reference through the recursion, so the count runs on across levels: "a {b|c}|d"
// numbers b 1, c 2 and d 3, and n ends as the number of items.
void number(std::vector<PopupItem>& items, int& n) {
    for (auto& it : items) {
        if (it.kind == PopupItem::Kind::Item)
            it.number = ++n;
        else if (it.kind == PopupItem::Kind::Submenu)
            number(it.children, n);
    }
}

template <class Pred>
const PopupItem* search(const std::vector<PopupItem>& items, Pred pred) {
    for (const auto& it : items) {
        if (it.kind == PopupItem::Kind::Item && pred(it)) return &it;
        if (it.kind == PopupItem::Kind::Submenu)
            if (const PopupItem* p = search(it.children, pred)) return p;
    }
    return nullptr;
}

}  // namespace

PopupMenu PopupMenu::parse(std::string_view text) {
    Parser p(text);
    PopupMenu m;
    m.items = p.list(false);
    number(m.items, m.count);
    return m;
}

const PopupItem* PopupMenu::find(int n) const {
    return search(items, [n](const PopupItem& it) { return it.number == n; });
}

const PopupItem* PopupMenu::findText(std::string_view text) const {
    // The argument is compared as it is, so it must be given without marks, and a literal "&&" as
    // one '&'. The pointer refers into items and lasts no longer than they do.
    return search(items, [text](const PopupItem& it) { return withoutMnemonic(it.text) == text; });
}

std::string withoutMnemonic(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            // A pair is consumed whole, so its second '&' is not taken for a mark; a single '&' at
            // the end is simply dropped.
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

}  // namespace rt
