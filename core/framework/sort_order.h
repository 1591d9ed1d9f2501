#pragma once
// A sort order of a page list: its key, range, filter, locator and thumb stops.

#include <cstddef>
#include <functional>
#include <string>

namespace core {

enum class Locator { None, Entry, Step, Incremental };
enum class Stops { None, String, Numeric, Ends };

struct SortOrder {
    std::string key{};
    std::string filter{};         // an expression over bound names; empty: none
    std::size_t range = 0;        // leading key components fixed while the view is open
    std::function<void()> prime{};  // puts the range values into the buffer
    Locator locator = Locator::None;
    Stops stops = Stops::None;
    long stopKeyLength = 40;      // string stops
    int stopClasses = 9;
    int locatorEntry = 0;         // the entry of an entry locator (locatorEntry())
    std::function<bool()> accept{};  // the record just read is shown; empty: every record
    std::size_t locatorComponent = 0;  // the key component the locator works on
};

}  // namespace core
