/*
 * Drives the parameter editors through the headless user interface against a temporary parameter
 * file. Each editor runs through updateParameter on a program thread of its own, while the test
 * works the window from outside by typing, pressing buttons and queueing answers to messages and
 * dialogs. What the editor gave back reaches the test through a shared Outcome, filled once
 * updateParameter has returned. What was really saved is read from the file again with stored, so
 * a value that only sits in the editor's buffer does not count as saved.
 */
#include "core/params/parameter_editors.h"

#include "core/framework/procedure_codes.h"
#include "core/params/params_test_util.h"
#include "core/service_globals.h"

#include <memory>

namespace core::testing {
namespace {

constexpr std::string_view kCaption = "Изменение параметра"_cp;
using E = ParameterEditor;

// The members keep -1 and an empty text until the editor's thread has come back from
// updateParameter, so they say nothing while the window is still open.
struct Outcome {
    Long response = -1;
    std::string data;
    Long no = -1;
};

class Editors : public ParametersUiTest {
protected:
    // The procedure table and ReportFileName outlive a test. The handler registered by the report
    // test refers to that test's local variables, so it is removed before another test could reach
    // it.
    void TearDown() override {
        setNamedProcedure("TVK:Manager:Nakl", {});
        ReportFileName = "";
        ParametersUiTest::TearDown();
    }
    // Update:STP on a thread of its own, with the parameter read first.
    std::shared_ptr<Outcome> open(Long id, Long request = Request::Change) {
        // Shared with the thread, which may fill it long after this method has returned; the
        // thread's own copy keeps it alive even when the test has replaced its pointer.
        auto out = std::make_shared<Outcome>();
        rt::start([out, id, request] {
            FileUse use{STP};
            STP.clear();
            STP->ID = id;
            // The record must be in this thread's buffer before updateParameter, which chooses the
            // editor by STP:TPAR. The request code is set on the same thread for the same reason.
            STP.get("BY_ID");
            RequestCode() = request;
            updateParameter();
            out->response = ResponseCode();
            out->data = std::string(rt::clip(STP->Data.view()));
            out->no = STP->No;
        });
        // After this the tests expect either the editor's window waiting for input or, for a
        // refused request, the outcome already filled.
        ui.settle();
        return out;
    }
    std::string storedData(Long id) { return std::string(rt::clip(stored(id).Data.view())); }
};

// Covers refusals over different kinds of value. No window may open, and the thread must come back
// by itself with a cancelled response.
TEST_F(Editors, InsertAndDeleteAreRefused) {
    struct Case {
        Long id, request;
        std::string_view message;
    } cases[] = {
        {1, Request::Insert, "для добавления записи"_cp},
        {ParamId::TempDir, Request::Delete, "для удаления записи"_cp},
        {2001, Request::Delete, "для удаления записи"_cp},
        {ParamId::WaybillForm, Request::Insert, "для добавления записи"_cp},
        {4901, Request::Delete, "для удаления записи"_cp},
    };
    for (const Case& c : cases) {
        // Queued before open, because the message comes up while open is still settling.
        ui.answer(rt::Button::Ok, c.message);
        auto out = open(c.id, c.request);
        EXPECT_FALSE(ui.isOpen(kCaption)) << c.id;
        EXPECT_EQ(out->response, Response::Cancelled) << c.id;
        EXPECT_EQ(ui.messages().back().caption, "Недопустимый запрос"_cp);
    }
    ui.expectAllAnswered();
}

// Ditto carries the value saved by one editor into the next one, although that runs on another
// thread and edits another record.
TEST_F(Editors, TextIsSavedAndOfferedByDittoInTheNextEditor) {
    auto out = open(1);
    auto e = ui.window(kCaption);
    EXPECT_TRUE(e.model().find(E::kName)->readOnly);
    EXPECT_TRUE(sharedToolbar().enabled(Tool::Ditto));
    EXPECT_FALSE(sharedToolbar().enabled(Tool::Insert));
    e.type(E::kData, "Бартер"_cp);
    e.press(E::kOk);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_EQ(storedData(1), "Бартер"_cp);

    out = open(2);
    auto next = ui.window(kCaption);
    // Ctrl+apostrophe is the ditto key; it fills only the control it is pressed in, and the Cancel
    // below must keep the copied text out of the file.
    next.key(E::kData, rt::Key::ctrl(rt::Key::Apostrophe));
    EXPECT_EQ(std::string(rt::clip(next.text(E::kData))), "Бартер"_cp);
    next.press(E::kCancel);
    EXPECT_EQ(out->response, Response::Cancelled);
    EXPECT_NE(storedData(2), "Бартер"_cp);
}

// The number entry must take a negative value, and ditto must work there as in the text: -55 saved
// for extra price 1 is copied to extra price 3 without typing.
TEST_F(Editors, TheNumberOfAPriceIsEditedAndCoveredByDitto) {
    auto out = open(ParamId::extraPrice(1));
    auto e = ui.window(kCaption);
    e.type(E::kExtra, "-55");
    e.press(E::kOk);
    EXPECT_EQ(stored(ParamId::extraPrice(1)).No, -55);

    out = open(ParamId::extraPrice(3));
    auto next = ui.window(kCaption);
    next.key(E::kExtra, rt::Key::ctrl(rt::Key::Apostrophe));
    next.press(E::kOk);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_EQ(stored(ParamId::extraPrice(3)).No, -55);
}

// The rows run in order and build on each other: the third stores E:\A\b.rpt in parameter 5900,
// and the fourth, whose dialog is cancelled, expects to find that same path kept. An answer of
// nullopt stands for a cancelled dialog, after which OK still completes with the old value.
TEST_F(Editors, DialogsFillTheReadOnlyValue) {
    putParameter(5900, ParamKind::FileName, "old.txt", 0);
    struct Case {
        Long id;
        rt::FileRequest::Kind kind;
        std::optional<std::string> answer;
        std::string saved;
    } cases[] = {
        {ParamId::TempDir, rt::FileRequest::Kind::Directory, std::string("D:\\TEMP"), "D:\\TEMP"},
        {ParamId::ReportsDir, rt::FileRequest::Kind::Directory, std::nullopt, "c:\\"},
        {5900, rt::FileRequest::Kind::Open, std::string("E:\\A\\b.rpt"), "E:\\A\\b.rpt"},
        {5900, rt::FileRequest::Kind::Open, std::nullopt, "E:\\A\\b.rpt"},
    };
    for (const Case& c : cases) {
        auto out = open(c.id);
        auto e = ui.window(kCaption);
        EXPECT_TRUE(e.model().find(E::kData)->readOnly) << c.id;
        ui.answerFile(c.answer);
        e.press(E::kExtra);
        ASSERT_FALSE(ui.face.shownDialogs.empty());
        EXPECT_EQ(ui.face.shownDialogs.back().kind, c.kind);
        // The dialog's title is the parameter's name, so it differs from row to row.
        EXPECT_EQ(ui.face.shownDialogs.back().title, std::string(rt::clip(stored(c.id).Name.view())));
        e.press(E::kOk);
        EXPECT_EQ(out->response, Response::Completed);
        EXPECT_EQ(storedData(c.id), c.saved) << c.id;
    }
}

TEST_F(Editors, TheReportButtonAsksTheManagerOfTheTemplatesType) {
    int calls = 0;
    rt::Byte modeSeen = 0;
    bool choose = false;
    // Stands in for the report manager. With choose false it leaves the globals alone, like a
    // manager closed without a choice; otherwise it returns a name and changes the mode, to show
    // that the editor resets the mode itself.
    setNamedProcedure("TVK:Manager:Nakl", [&] {
        ++calls;
        modeSeen = ReportSelectMode;
        if (choose) ReportFileName = "NAKL5.RPT", ReportSelectMode = 2;
    });
    putParameter(ParamId::WaybillForm, ParamKind::ReportTemplate, "", 1);
    auto out = open(ParamId::WaybillForm);
    auto e = ui.window(kCaption);
    ReportFileName = "OTHER.RPT";  // left by an earlier start
    e.press(E::kExtra);             // closed without a choice
    // The value stays empty although ReportFileName held OTHER.RPT before the button was pressed:
    // an old name must not pass for a choice.
    EXPECT_EQ(std::string(rt::clip(e.text(E::kData))), "");
    choose = true;
    e.press(E::kExtra);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(modeSeen, 1);
    // 0 again although the manager left 2, so the mode set for the call does not linger for other
    // users of the global.
    EXPECT_EQ(ReportSelectMode, 0);
    EXPECT_EQ(std::string(rt::clip(e.text(E::kData))), "NAKL5.RPT");
    e.press(E::kCancel);  // the user can still cancel
    EXPECT_EQ(out->response, Response::Cancelled);
    EXPECT_EQ(storedData(ParamId::WaybillForm), "");

    // Number 3 belongs to no report manager: the button only beeps, calls stays at 2 and the value
    // is kept.
    putParameter(ParamId::WaybillForm, ParamKind::ReportTemplate, "X.RPT", 3);
    const int beeps = ui.beeps();
    out = open(ParamId::WaybillForm);
    ui.window(kCaption).press(E::kExtra);
    EXPECT_EQ(ui.beeps(), beeps + 1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(std::string(rt::clip(ui.window(kCaption).text(E::kData))), "X.RPT");
    ui.window(kCaption).press(E::kCancel);
}

// Two checks stand before saving: first a type must be chosen, then the text must be free of the
// refused characters. Each failure leaves the window open with the focus on the control to
// correct.
TEST_F(Editors, APrintEntryNeedsATypeAndATextWithoutMenuCharacters) {
    const Long id = ParamId::userPrintEntry(1);
    auto out = open(id);
    auto e = ui.window(kCaption);
    // Row 0 means that no type is selected yet.
    EXPECT_EQ(e.model().selected(E::kExtra), 0);
    const int beeps = ui.beeps();
    e.press(E::kOk);  // no type chosen yet
    EXPECT_TRUE(ui.isOpen(kCaption));
    EXPECT_EQ(ui.beeps(), beeps + 1);
    EXPECT_EQ(e.focused(), E::kExtra);
    e.pick(E::kExtra, 7);

    // The accepted text must stay last, since OK then closes the window that the earlier rows go
    // on using. A hyphen is refused inside the text as well as in front, while parentheses pass.
    struct Case {
        const char* text;
        bool refused;
    } cases[] = {
        {"-Копия", true}, {"Счет+копия", true}, {"|Печать", true}, {"Печать~", true},
        {"A{B}", true},   {"Акт - сверки", true}, {"Накладная (опт)", false},
    };
    for (const Case& c : cases) {
        e.type(E::kData, rt::fromUtf8(c.text));
        // Only a refused text brings up the message; an answer queued for the accepted one would
        // be left over and fail expectAllAnswered.
        if (c.refused) ui.answer(rt::Button::Ok, "и вертикальную черту"_cp);
        e.press(E::kOk);
        EXPECT_EQ(ui.isOpen(kCaption), c.refused) << c.text;
        if (c.refused) {
            EXPECT_EQ(e.focused(), E::kData) << c.text;
        }
    }
    ui.expectAllAnswered();
    EXPECT_EQ(ui.messages().back().caption, "Недопустимые символы"_cp);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_EQ(stored(id).No, 7);
    EXPECT_EQ(storedData(id), "Накладная (опт)"_cp);

    // Opened again, the stored type is preselected.
    open(id);
    EXPECT_EQ(ui.window(kCaption).model().selected(E::kExtra), 7);
    ui.window(kCaption).press(E::kCancel);
}

}  // namespace
}  // namespace core::testing
