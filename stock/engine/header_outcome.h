#pragma once
// What a posting of a waybill header (presenting, repricing, the cash-desk mark) came to:
// done, failed (the form tells the text and stays open) or refused by a limit (the form
// tells the text and ends cancelled).

#include "platform/window/message_box.h"

#include <string>
#include <utility>

namespace stock {

struct HeaderOutcome {
    enum class Kind { Done, Failed, Refused };
    Kind kind = Kind::Done;
    std::string text;
    std::string caption;
    rt::Icon icon = rt::Icon::None;

    static HeaderOutcome done() { return {}; }
    static HeaderOutcome failed(std::string text, std::string caption = {}, rt::Icon icon = rt::Icon::None) {
        return {Kind::Failed, std::move(text), std::move(caption), icon};
    }
    static HeaderOutcome refused(std::string text) { return {Kind::Refused, std::move(text), {}, rt::Icon::None}; }

    explicit operator bool() const { return kind == Kind::Done; }
    // Shows the text in a box (nothing when done).
    void tell() const {
        if (kind != Kind::Done) rt::message(text, caption, icon);
    }
};

}  // namespace stock
