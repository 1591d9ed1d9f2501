// The frame properties window under the Qt face, offscreen, in both languages: grabbed into
// a PNG (in QUELT_SHOTS, else a temporary folder) and every text of a prompt, check box,
// button, group and drop list found whole within its control; the font and colour chosen
// in Qt's dialogs come back in the frame's terms.
#include "designer/dialogs/frame_properties.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "designer/dialogs/frame_properties_texts.h"
#include "platform/qtface/qt_text.h"
#include "platform/qtface/test_application.h"
#include "platform/window/face.h"
#include "platform/window/window.h"
#include "reportengine/model/builder_texts.h"

namespace designer {
namespace {

using rt::test::turnUntil;

// Gives the folder named by the variable, or a new temporary one. An empty path means none could
// be made, which the test checks before it goes on.
std::filesystem::path shotsFolder() {
    if (const char* given = std::getenv("QUELT_SHOTS")) return given;
    std::string name = (std::filesystem::temp_directory_path() / "frame_shots_XXXXXX").string();
    // mkdtemp replaces the X characters inside name itself, so name is the real folder only after
    // this call succeeds.
    return mkdtemp(name.data()) ? std::filesystem::path(name) : std::filesystem::path();
}

// The width a control's text takes (a drop list's: its widest choice with the arrow).
int textRoom(QWidget* w) {
    // A drop list is measured over all its choices, not just the one shown, because any of them
    // may be selected later.
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        int widest = 0;
        for (int i = 0; i < c->count(); ++i) widest = std::max(widest, QFontMetrics(c->font()).horizontalAdvance(c->itemText(i)));
        return widest + 24;
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) return QFontMetrics(g->font()).horizontalAdvance(g->title());
    QString text;
    if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
    // The ampersand marks the access key and is not drawn as a character, so it must not count
    // towards the width.
    text.remove('&');
    return QFontMetrics(w->font()).horizontalAdvance(text.trimmed());
}

// The dialog shown over the windows of the model, if any.
QDialog* shownDialog() {
    // Accepts a colour dialog itself or a dialog that directly holds a font dialog. The properties
    // window fits neither, so it is not mistaken for the one on top.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && !d->windowTitle().isEmpty() &&
                                                 (qobject_cast<QColorDialog*>(d) || d->findChild<QFontDialog*>(QString(), Qt::FindDirectChildrenOnly)))
            return d;
    // Null while nothing is up yet, so callers can poll it until the dialog appears.
    return nullptr;
}

// The report language is shared by the whole program, so it is put back to English after the test,
// even when an assertion ended it early.
class FramePropertiesShots : public rt::test::QtFaceFixture {
protected:
    void TearDown() override {
        reportengine::ReportLanguage = "English";
        QtFaceFixture::TearDown();
    }
};

TEST_F(FramePropertiesShots, EveryTextFitsItsControlInBothLanguages) {
    const std::filesystem::path shots = shotsFolder();
    ASSERT_FALSE(shots.empty()) << "no folder for the shots";
    for (const char* language : {"Russian", "English"}) {
        SCOPED_TRACE(language);
        reportengine::ReportLanguage = language;
        Designer designer;
        ReportFrame frame;
        frame.CONTENTS = "=STV:Price_R";
        bool modified = false, done = false;
        // EditProperties returns only after its window closes, so it runs on a thread of the
        // runtime while the test turns events. It uses the frame, the designer and both flags by
        // reference, so the loop body must wait for done before they go out of scope.
        rt::start([&] {
            EditProperties(frame, designer, modified);
            done = true;
        });
        const std::string caption(frameText(FText::Caption));
        rt::Window* w = nullptr;
        // The window appears some turns after the start, so it is looked up by its caption in the
        // current language, and w is set before its visibility is asked.
        ASSERT_TRUE(turnUntil([&] { return (w = window(caption)) != nullptr && face().widgetOf(*w)->isVisible(); }));
        const auto fits = [&] {
            for (const rt::Control* c : w->controls()) {
                QWidget* widget = face().controlWidget(*w, c->number);
                // Controls without a widget or text have nothing to measure. Drop lists stay in,
                // as their texts are the rows and not the control's own.
                if (!widget || (c->text.empty() && c->type != rt::ControlType::DropList)) continue;
                EXPECT_LE(textRoom(widget), widget->width()) << "control " << c->number << " \"" << rt::toUtf8(c->text) << "\"";
            }
        };
        rt::test::shoot(face().widgetOf(*w), shots / (std::string("frame_properties_") + language + ".png"));
        fits();
        // word wrap offers the fourth vertical choice
        rt::face::report(w->id(), rt::Ev::Accepted, frame_properties::kSplitEnable, 1);
        // The report above only queues what a user's tick would cause; the fourth row is there
        // once the window has handled it and refilled the list.
        ASSERT_TRUE(turnUntil([&] { return w->at(frame_properties::kAlignV).rowCount() == 4; }));
        rt::test::shoot(face().widgetOf(*w), shots / (std::string("frame_properties_wrap_") + language + ".png"));
        fits();
        // the runtime's font and colour dialogs over it
        for (const auto& [button, name] : {std::pair{frame_properties::kFont, "font"},
                                           std::pair{frame_properties::kBorderColor, "colour"}}) {
            rt::face::report(w->id(), rt::Ev::Accepted, button, 0);
            QDialog* shown = nullptr;
            ASSERT_TRUE(turnUntil([&] { return (shown = shownDialog()) != nullptr; })) << name;
            rt::test::shoot(shown, shots / (std::string(name) + "_dialog_" + language + ".png"));
            if (auto* colours = qobject_cast<QColorDialog*>(shown)) {
                colours->setCurrentColor(QColor(255, 128, 0));
            } else {
                QFont chosen("Liberation Sans", 14, QFont::Bold, true);
                shown->findChild<QFontDialog*>()->setCurrentFont(chosen);
            }
            // Accepting the Qt dialog hands the choice back to the window, which writes it into
            // the frame straight away.
            shown->accept();
            // Waits until the dialog is gone and the window takes input again; before that, the
            // frame may not hold the choice and the next button would come too early.
            ASSERT_TRUE(turnUntil([&] { return w->takesInput(); })) << name;
        }
        // QColor(255, 128, 0) becomes 0x0080FF: red 255 is the low FF, green 128 the 80 above it,
        // and blue 0 the high byte.
        EXPECT_EQ(frame.BORDERCOLOR, 0x0080FF) << "red in the low byte";
        EXPECT_EQ(frame.FONT.SIZE, 14);
        EXPECT_EQ(frame.FONT.STYLE, rt::FontStyle::Bold | rt::FontStyle::Italic);
        EXPECT_EQ(frame.FONT.NAME.clip(), "Liberation Sans");
        // Closes without Save. The font and colour were checked before this, and they are in the
        // frame anyway because the dialogs write to it directly.
        rt::post(rt::Ev::CloseRequest, 0, w->thread());
        ASSERT_TRUE(turnUntil([&] { return done; }));
    }
    // Shots in a folder given by the variable are kept and named; a temporary folder is removed
    // with its contents.
    if (std::getenv("QUELT_SHOTS")) std::cout << "shots in " << shots << "\n";
    else std::filesystem::remove_all(shots);
}

}  // namespace
}  // namespace designer
