#pragma once
// The acceptance of an internal move at its receiving warehouse, one line at a time: one
// transaction over HN, STV and NData with the three locked, held from start() to the end of
// the pass. Each line's quantity goes into STV:Ost[HN:To_] (STV:Ost[9] stays), its ND:OST
// becomes 0 and its amount leaves HN:Current. When the lines are done and HN:Current is
// exactly 0 the header gets HN:To_Man := Usr and HN:Is_Pay := 1 and everything commits;
// any failure, or the pass left unfinished, rolls the whole acceptance back. A move accepted
// already (HN:Is_Pay not 0 as stored) is refused.
//
// The HN buffer holds the move on start().

#include "stock/engine/posting.h"

#include <memory>

namespace stock::engine {

class MoveAcceptancePass {
public:
    MoveAcceptancePass() = default;
    MoveAcceptancePass(const MoveAcceptancePass&) = delete;
    MoveAcceptancePass& operator=(const MoveAcceptancePass&) = delete;
    ~MoveAcceptancePass() { abandon(); }

    // Begins, locks, reads the move again and stands before its first line; done, or the
    // refusal (nothing is left open).
    Result start();
    // The move's lines when the pass began (the file's records: the progress bar's end).
    long lines() const { return lines_; }
    // The lines taken so far (each step counts, the last one too).
    int steps() const { return steps_; }
    bool active() const { return tx_ != nullptr; }

    // One line: nothing while lines remain; at the end done (committed) or the refusal
    // (rolled back).
    std::optional<Result> step();
    // Ends the pass with the text as its refusal (rolled back).
    Result stop(std::string_view text);
    // Rolls back what the pass did (nothing when it has ended).
    void abandon() { tx_.reset(); }

private:
    Result finish();

    std::unique_ptr<rt::store::Transaction> tx_;
    long lines_ = 0;
    int steps_ = 0;
};

// The caption of the acceptance's failures ("Ошибка!").
std::string_view acceptanceCaption();

}  // namespace stock::engine
