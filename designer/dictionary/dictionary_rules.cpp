/*
 * Works out, from plain values and the dictionary's rows, what the dictionary window shows and
 * accepts. For an insertion, cursorMisplaced() tells whether cursorMessage() is due, and
 * insertName() builds the new text and cursor without touching the caller's. The evaluate-on
 * choices and their numbers hang on one count, beforeEndOfReport, which the two conversions
 * between choice and EVALUATEON share.
 */
#include "designer/dictionary/dictionary_rules.h"

#include <algorithm>

#include "designer/dictionary/dictionary_texts.h"
#include "designer/dictionary/dictionary_tree.h"
#include "platform/text/charcase.h"
#include "platform/text/clip.h"

namespace designer {

NameInsertion insertName(std::string_view target, std::size_t capacity, rt::TextSelection at, std::string_view name,
                         bool equalCheck) {
    NameInsertion out;
    const std::string n(rt::clip(name).substr(0, 64));
    if (rt::isBlank(target)) {
        out.text = equalCheck ? "=" + n + " " : n;
        out.cursor = static_cast<int>(n.size()) + (equalCheck ? 3 : 1);
    } else {
        std::string t(target);
        const int length = static_cast<int>(t.size());
        // Both ends are clamped into the text, the end not before the start; end is exclusive. In
        // "=a+b" with the cursor at 4, cut is 3: "+" stands before it and "b" after it, so both
        // blanks are added. HN:Date_N gives "=a+ HN:Date_N b" and the cursor 4 + 9 + 1 + 1 = 15.
        const int s = std::clamp(at.start, 1, length + 1);
        const int e = std::clamp(at.end, s, length + 1);
        t.erase(static_cast<std::size_t>(s - 1), static_cast<std::size_t>(e - s));
        const std::size_t cut = static_cast<std::size_t>(s - 1);
        const bool before = s > 1 && t[cut - 1] != ' ';
        const bool after = cut < t.size() && t[cut] != ' ';
        out.text = t.substr(0, cut) + (before ? " " : "") + n + (after ? " " : "") + t.substr(cut);
        out.cursor = s + static_cast<int>(n.size()) + (before ? 1 : 0) + (after ? 1 : 0);
    }
    if (out.text.size() > capacity) out.text.resize(capacity);
    // The cut may have removed part of the name, so the cursor goes no further than just behind
    // the last character left.
    out.cursor = std::min(out.cursor, static_cast<int>(out.text.size()) + 1);
    return out;
}

bool cursorMisplaced(std::string_view target, rt::TextSelection at, bool equalCheck) {
    return equalCheck && at.start <= 1 && !rt::isBlank(target);
}

std::string cursorMessage(std::string_view tooltip, rt::TextSelection at) {
    const std::string tip = rt::isBlank(tooltip) ? std::string() : "\"" + std::string(rt::clip(tooltip)) + "\"";
    std::string text;
    for (const std::string& part :
         {std::string(dictText(DictText::CursorMessage1)), tip, std::string(dictText(DictText::CursorMessage2)),
          std::to_string(at.start) + std::string(dictText(DictText::CursorMessage3)), tip,
          std::string(dictText(DictText::CursorMessage4))}) {
        // An entry without a tooltip leaves tip empty; skipping it avoids two blanks in a row.
        if (part.empty()) continue;
        if (!text.empty()) text += ' ';
        text += part;
    }
    return text;
}

DictionaryButtons dictionaryButtons(std::size_t row, const OwnArea& area, bool ownsVariable, bool nested,
                                    bool clipboardFilled) {
    DictionaryButtons b;
    if (nested) return b;
    b.insert = area.editable(row);
    b.paste = b.insert && clipboardFilled;
    b.change = b.remove = b.cut = b.copy = ownsVariable;
    return b;
}

int EvaluateOnChoices::choiceOf(rt::Long evaluateOn) const {
    // The inverse of evaluateOn(): with n = 4 and six choices, EVALUATEON 2 is choice 3, while -2
    // would be choice 7 and gives 0.
    const rt::Long c = beforeEndOfReport + 1 - evaluateOn;
    return c >= 1 && c <= static_cast<rt::Long>(texts.size()) ? static_cast<int>(c) : 0;
}

EvaluateOnChoices evaluateOnChoices(const TotalsTree& tree, bool calculated) {
    EvaluateOnChoices c;
    if (calculated) c.texts.emplace_back(dictText(DictText::OnTheStartOfReport));
    c.texts.emplace_back(dictText(DictText::OnTheEachRecord));
    // Group folders count only after the "Gather Totals" heading.
    bool below = false;
    for (const TreeRow& row : tree.rows()) {
        below = below || row.kind == TreeRowKind::GatherTotals;
        if (below && row.kind == TreeRowKind::GroupFolder)
            c.texts.push_back(std::string(dictText(DictText::OnTheEndOfGroup)) + " (" + std::string(rt::clip(row.name)) +
                              ")");
    }
    // Taken before the last two texts are added, so that the end of the report gets 0 and the end
    // of the page -1.
    c.beforeEndOfReport = static_cast<int>(c.texts.size());
    c.texts.emplace_back(dictText(DictText::OnTheEndOfReport));
    c.texts.emplace_back(dictText(DictText::OnTheEndOfPage));
    return c;
}

NameCheck checkName(std::string_view name, const reportengine::LevelQueue& dictionary,
                    std::optional<std::size_t> self) {
    if (name.empty() || !rt::isAlpha(name.front())) return NameCheck::NotALetter;
    const std::string bound = nameToBindId(name);
    for (std::size_t i = 0; i < dictionary.size(); ++i) {
        const LevelQueueRow& r = dictionary[i];
        // An empty self equals no index, so a new variable is compared with each name row. A name
        // with "(" is a function and does not clash.
        if (i == self || r.ICON != reportengine::LevelIcon::Name) continue;
        const std::string other = r.FIELDNAME.clip();
        if (other.find('(') == std::string::npos && rt::equalNoCase(other, bound)) return NameCheck::InUse;
    }
    return NameCheck::Good;
}

}  // namespace designer
