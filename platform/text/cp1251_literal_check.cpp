// Compiled by the tests only: with REJECT_CHARACTER or REJECT_UTF8 defined it must not compile.
#include "platform/text/cp1251.h"

using namespace rt::literals;

constexpr std::string_view kFine = "Склад №1 «ё»"_cp;
#if defined(REJECT_CHARACTER)
constexpr std::string_view kBad = "Straße"_cp;  // ß is not in cp1251
#elif defined(REJECT_UTF8)
constexpr std::string_view kBad = "\xC0\xAF"_cp;
#endif

int main() { return kFine.size() == 12 ? 0 : 1; }
