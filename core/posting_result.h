#pragma once
// What a posting of a subsystem's engine gives back.
//
// A posting is done, changed nothing, or was refused with the message the form shows (its
// text, caption and icon), whether the form then ends cancelled, and what kind of refusal it
// was, for the forms that act on more than the message. A refused posting has changed
// nothing: it runs in one transaction, rolled back on the way out unless it committed.
// The engines know no windows: a form tells the result (core/posting_message.h).
//
//   const core::posting::Result r = post(...);
//   if (!r.done()) core::posting::tell(r);

#include <string>
#include <string_view>

namespace core::posting {

// The icon of the refusal's message.
enum class Icon { None, Exclamation, Question, Stop, Information };

// The kind of a refusal.
enum class Refusal {
    Other,             // told and nothing more
    Busy,              // another station holds the files
    AlreadyPosted,     // the document is posted already (maybe by another station meanwhile)
    ChangedElsewhere,  // the stored record is no longer the one the caller read
    DuplicateKey,      // a record of that identifier exists
    InUse,             // records of other files name the record
    Invalid,           // the data cannot be posted (a value outside its field or its counters, ...)
    Failed,            // a read or write of the files failed
};

struct Result {
    enum class Kind { Done, Unchanged, Refused };
    Kind kind = Kind::Done;
    std::string text{};     // the refusal's message, cp1251
    std::string caption{};  // its caption; empty for none
    Icon icon = Icon::None;
    // Not empty: a failure the runtime stops at; its stop box (end the program or go on)
    // shows this text before the message, and an empty text leaves the stop box alone.
    std::string stop{};
    bool ends = false;      // the form ends cancelled after the message
    Refusal why = Refusal::Other;
    int error = 0;  // the runtime's code of the failing step, when there was one

    bool done() const { return kind == Kind::Done; }
    bool refused() const { return kind == Kind::Refused; }
};

inline Result done() { return {}; }
inline Result unchanged() { return {.kind = Result::Kind::Unchanged}; }
// A refusal after which the form stays open.
inline Result refusal(std::string_view text, std::string_view caption = {}, Icon icon = Icon::None) {
    return {.kind = Result::Kind::Refused, .text = std::string(text), .caption = std::string(caption), .icon = icon};
}
// A refusal of a kind the form acts on.
inline Result refusal(Refusal why, std::string_view text, std::string_view caption, Icon icon, int error = 0) {
    Result r = refusal(text, caption, icon);
    r.why = why;
    r.error = error;
    return r;
}
// A refusal that ends the form cancelled.
inline Result ending(std::string_view text) {
    Result r = refusal(text);
    r.ends = true;
    return r;
}

}  // namespace core::posting
