/*
 * Converts dictionary items to and from one flat text, five fields to an item, each field closed
 * by a bar. Nothing escapes a bar, so a field must not contain one. displayText is separate from
 * this and turns heading keywords into Russian or English captions, leaving other text as it is.
 */
#include "reportsources/dictionary/dictionary_string.h"

#include <charconv>

#include "platform/text/cp1251.h"

namespace reportsources {

namespace {

constexpr std::size_t kFieldWidth = 40;

long number(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    // v stays 0 when from_chars finds no number; leading spaces go first because it does not skip
    // them.
    long v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

struct Header {
    std::string_view keyword, english, russian;
};

const Header* header(std::string_view text) {
    using namespace rt::literals;
    static const Header headers[] = {
        {"@ProcessedTables", "Processed tables", "Обрабатываемые таблицы"_cp},
        {"@ProcessedFiles", "Processed files", "Обрабатываемые файлы"_cp},
        {"@Others", "Others", "Прочие"_cp},
        {"@Data", "Data", "Данные"_cp},
        {"@Functions", "Functions", "Функции"_cp},
    };
    for (const Header& h : headers)
        if (h.keyword == text) return &h;
    return nullptr;
}

}  // namespace

std::vector<DictionaryItem> parseDictionary(std::string_view text) {
    std::vector<DictionaryItem> items;
    std::string fields[5];
    int collected = 0;
    std::size_t from = 0;
    for (std::size_t bar = text.find('|'); bar != std::string_view::npos; bar = text.find('|', from)) {
        // Only the stored part is cut to 40 characters; from still moves past the whole field.
        fields[collected++] = std::string(text.substr(from, std::min(bar - from, kFieldWidth)));
        from = bar + 1;
        if (collected < 5) continue;
        items.push_back({std::move(fields[0]), static_cast<rt::Short>(number(fields[1])), static_cast<rt::Long>(number(fields[2])),
                         std::move(fields[3]), std::move(fields[4])});
        collected = 0;
    }
    // An unfinished item is dropped: "A|1|2|n|p" gives none, as its fifth field has no closing
    // bar.
    return items;
}

std::string printDictionary(const std::vector<DictionaryItem>& items) {
    std::string out;
    for (const DictionaryItem& i : items) {
        out += i.text + '|';
        out += std::to_string(i.icon) + '|';
        out += std::to_string(i.level) + '|';
        out += i.name + '|';
        out += i.picture + '|';
    }
    return out;
}

std::string displayText(std::string_view text, bool russian) {
    if (const Header* h = header(text)) return std::string(russian ? h->russian : h->english);
    return std::string(text);
}

}  // namespace reportsources
