/*
 * Exercises the per-thread error state: table texts, driver details, clearing and separation
 * between thread contexts. Expected texts come from errorTextFor(), so these tests do not depend
 * on the wording or language installed.
 */
#include "platform/errors/error_state.h"

#include "platform/errors/error_texts.h"
#include "platform/thread/per_thread.h"

#include <gtest/gtest.h>

namespace {

// The state belongs to the thread, not to a test, so it is cleared on both sides of every test.
class ErrorStateTest : public ::testing::Test {
protected:
    void SetUp() override { rt::clearError(); }
    void TearDown() override { rt::clearError(); }
};

TEST_F(ErrorStateTest, CodeTakesItsTextFromTheTable) {
    rt::setError(rt::err::NotFound);
    EXPECT_EQ(rt::errorCode(), 35);
    EXPECT_EQ(rt::errorText(), rt::errorTextFor(35));
    EXPECT_EQ(rt::fileErrorCode(), "");
}

TEST_F(ErrorStateTest, DriverErrorKeepsTheDriversCodeUntilTheNextError) {
    rt::setDriverError(rt::err::DriverError, "SQLITE_BUSY", "database is locked");
    EXPECT_EQ(rt::errorCode(), 90);
    EXPECT_EQ(rt::errorText(), rt::errorTextFor(90));
    EXPECT_EQ(rt::fileErrorCode(), "SQLITE_BUSY");
    EXPECT_EQ(rt::fileErrorText(), "database is locked");

    // The driver fields are still filled here, which makes the empty results below prove that
    // setError() clears them.
    rt::setError(rt::err::DuplicateKey, "own text");
    EXPECT_EQ(rt::errorText(), "own text");
    EXPECT_EQ(rt::fileErrorCode(), "");
    EXPECT_EQ(rt::fileErrorText(), "");

    rt::clearError();
    EXPECT_EQ(rt::errorCode(), 0);
    EXPECT_EQ(rt::errorText(), "");
}

TEST_F(ErrorStateTest, EachProgramThreadHasItsOwnState) {
    rt::setError(rt::err::RecordChanged);
    {
        rt::ThreadContext other;
        // makeCurrent() hands back the context that was current, which is needed to return to it.
        rt::ThreadContext* main = rt::ThreadContext::makeCurrent(&other);
        EXPECT_EQ(rt::errorCode(), 0);
        rt::setDriverError(90, "x", "y");
        rt::ThreadContext::makeCurrent(main);
        EXPECT_EQ(rt::errorCode(), 89);
        EXPECT_EQ(rt::fileErrorCode(), "");
        rt::ThreadContext::makeCurrent(&other);
        EXPECT_EQ(rt::fileErrorCode(), "x");
        // The main context must be current again before other is destroyed at the end of this
        // block.
        rt::ThreadContext::makeCurrent(main);
    }
    EXPECT_EQ(rt::errorCode(), 89);
}

}  // namespace
