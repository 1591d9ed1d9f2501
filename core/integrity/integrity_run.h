#pragma once
// One call of an integrity routine: the dependants opened by the use-counter protocol, one
// transaction over the file and its dependants (2 seconds), and the failure steps, each of
// which saves the error, rolls back and shows its standard message. Internal to the
// integrity routines.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/data_hooks.h"
#include "core/data/file_use.h"
#include "core/integrity/child_links.h"
#include "core/integrity/saved_keys.h"
#include "platform/store/transaction.h"

namespace core::integrity {

inline constexpr auto kTimeout = std::chrono::seconds(2);

class Run {
public:
    // action: "Delete" or "Update"
    Run(rt::FileBase& file, std::vector<rt::FileBase*> dependants, std::string_view action)
        : file_(file), use_(dependants), action_(action), tx_(withFile(file, dependants), {.timeout = kTimeout}) {
        begun_ = static_cast<bool>(tx_);
        if (!begun_) fail(34, action_, file_.label());
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    bool begun() const { return begun_; }
    rt::FileBase& file() const { return file_; }

    // Saves the error, rolls back, shows the message; false, for `return run.fail(...)`.
    bool fail(long message, std::string_view text1 = {}, std::string_view text2 = {}) {
        SaveErrorAndRollback(tx_);
        showStandardMessage(message, text1, text2);
        return false;
    }

    bool commit() {
        if (tx_.commit() == 0) return true;
        return fail(34, action_, file_.label());
    }

    // Message 13 while a child exists.
    template <class C, class F>
    bool refuse(const Link<C, F>& l, rt::Long id) {
        switch (firstChild(l, id)) {
        case Walk::Done: return true;
        case Walk::Found: return fail(13, l.name);
        default: return fail(35, l.name);
        }
    }
    template <class C, class F>
    bool cascadeDelete(const Link<C, F>& l, rt::Long id) {
        switch (deleteChildren(l, id)) {
        case Walk::Done: return true;
        case Walk::WriteFailed: return fail(17, l.name);
        default: return fail(35, l.name);
        }
    }
    template <class C, class F>
    bool rewrite(const Link<C, F>& l, rt::Long oldId, rt::Long newId) {
        switch (rewriteChildren(l, oldId, newId)) {
        case Walk::Done: return true;
        case Walk::WriteFailed: return fail(15, l.name);
        default: return fail(35, l.name);
        }
    }

private:
    static std::vector<rt::FileBase*> withFile(rt::FileBase& file, const std::vector<rt::FileBase*>& dependants) {
        std::vector<rt::FileBase*> all{&file};
        all.insert(all.end(), dependants.begin(), dependants.end());
        return all;
    }

    rt::FileBase& file_;
    FileUse use_;
    std::string action_;
    rt::store::Transaction tx_;  // after use_: begins over the opened dependants
    bool begun_ = false;
};

}  // namespace core::integrity
