/*
 * Decides whether a text is an http or https address with a host, and passes only such addresses
 * to the window face.
 */
#include "platform/window/open_url.h"

#include "platform/window/face.h"

#include <string>

namespace rt {

namespace {

// Only s is folded, and only A to Z, so prefix must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Takes an unsigned char so that bytes from 0x80 up are not negative and do not fall under the
// 0x20 test.
bool forbidden(unsigned char c) {
    return c <= 0x20 || c == 0x7F || std::string_view("\"'<>\\`^{|}").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

bool isWebAddress(std::string_view address) {
    std::size_t rest = 0;
    if (startsWithNoCase(address, "https://"))
        rest = 8;
    else if (startsWithNoCase(address, "http://"))
        rest = 7;
    else
        return false;
    for (char c : address)
        if (forbidden(static_cast<unsigned char>(c))) return false;
    const std::size_t hostEnd = address.find_first_of("/?#", rest);
    const std::string_view host = address.substr(rest, hostEnd == std::string_view::npos ? std::string_view::npos : hostEnd - rest);
    return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool openUrl(std::string_view address) {
    if (!isWebAddress(address)) return false;
    windowFace().openUrl(std::string(address));
    return true;
}

}  // namespace rt
