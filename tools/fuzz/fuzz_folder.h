#pragma once
// One temporary folder for the whole fuzzing run, made on first use.

#include <cstdlib>
#include <string>

namespace fuzz {

inline const std::string& folder() {
    static const std::string dir = [] {
        std::string tmpl = "/tmp/quelt_fuzz_XXXXXX";
        if (!::mkdtemp(tmpl.data())) std::abort();
        return tmpl;
    }();
    return dir;
}

}  // namespace fuzz
