/*
 * Runs a report read and a Save As under the test user interface, which answers the box and the
 * dialog in the user's place.
 */
#include "reportengine/file/boxed_messages.h"

#include "platform/window/test_ui.h"
#include "reportengine/file/file_test_util.h"

namespace reportengine::testing {
namespace {

class BoxedMessagesTest : public ReportFileTest {};

TEST_F(BoxedMessagesTest, AMissingReportIsToldInABoxAndTheProgramGoesOn) {
    rt::test::Ui ui;
    std::optional<ReadStatus> status;
    // The outcome goes into an optional outside the lambda and is looked at only after settle(),
    // when the answered box has let the read finish.
    rt::start([&] { status = readReportFile(rpt("gone.rpt"), boxedFileMessages(), 1).status; });
    ui.answer(rt::Button::Ok, rt::toDosPath(path("gone.rpt")));
    ui.settle();
    EXPECT_EQ(status, ReadStatus::Failed);  // message 4 ended the read, not the program
    ASSERT_EQ(ui.messages().size(), 1u);
    ui.expectAllAnswered();
}

TEST_F(BoxedMessagesTest, SaveAsAsksForTheFileInTheSaveDialog) {
    rt::test::Ui ui;
    bool saved = false;
    ReportDocument doc;
    doc.report = sampleReport();
    rt::start([&] { saved = SaveAs(doc, boxedSaveDialog(), boxedFileMessages()); });
    // Chosen without an extension; SaveAs adds it, hence "chosen.rpt" below.
    ui.answerFile(rpt("chosen"));
    ui.settle();
    EXPECT_TRUE(saved);
    EXPECT_EQ(doc.FILENAME.clip(), rpt("chosen.rpt"));
    EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace reportengine::testing
