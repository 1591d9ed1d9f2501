// The dictionary window and the total editor under the Qt face in Russian and in English: every
// text a control shows fits it, and both are grabbed into <language>_dictionary.png and
// <language>_total_editor.png in a temporary folder (its path printed) to be looked at.
#include "designer/dictionary/name_search.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "designer/dictionary/dictionary_tree.h"
#include "designer/model/designer.h"
#include "designer/model/designer_test_util.h"
#include "platform/fs/dos_path.h"
#include "platform/qtface/test_application.h"
#include "platform/window/queue_rows.h"
#include "platform/text/cp1251.h"
#include "reportengine/model/builder_settings.h"
#include "reportengine/model/builder_texts.h"

namespace designer {
namespace {

using namespace rt::literals;
using rt::test::turnUntil;
namespace Ev = rt::Ev;

// kInsert and kList repeat the ids name_search.cpp gives these controls, so a renumbering there
// must be made here too. kCancel is reported to the total editor's window, not to the
// dictionary's.
constexpr int kInsert = 2, kList = 8, kCancel = 15;

// Texts a control cannot show whole: the control and its text.
std::vector<std::string> clipped(QWidget* top) {
    // Widths are in pixels, and each kind of control gives up part of its width to its frame
    // before the text is measured. A button 80 wide without an icon leaves 72, so a text 75 wide
    // is reported. Widgets of other kinds keep an empty text and are never reported.
    std::vector<std::string> out;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        QString text;
        int room = w->width();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            text = b->text();
            room -= b->icon().isNull() ? 8 : b->iconSize().width() + 12;
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            text = l->text();
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            text = c->currentText();
            room -= 24;
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            text = g->title();
            room -= 12;
        }
        // The mnemonic mark is not drawn as a character, so "&Save" is measured as "Save".
        text.remove('&');
        if (!text.isEmpty() && w->fontMetrics().horizontalAdvance(text) > room) out.push_back(text.toStdString());
    }
    return out;
}

class DictionaryShots : public rt::test::QtFaceFixture {
protected:
    void SetUp() override {
        QtFaceFixture::SetUp();
        // The process id keeps the folders of two runs at the same time apart.
        dir = std::filesystem::temp_directory_path() / ("quelt_dictionary_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // The dictionary window reads its place and column widths from this file and writes them
        // back, so the test must point it into its own folder before a window opens.
        reportengine::setBuilderSettingsFile(rt::toDosPath((dir / "report_builder.ini").string()));
    }
    void TearDown() override {
        // The language and the settings file are shared by the whole process, so both are put back
        // for the tests that follow.
        reportengine::ReportLanguage = "English";
        reportengine::setBuilderSettingsFile({});
        QtFaceFixture::TearDown();
        std::cout << "shots in " << dir << "\n";
    }
    std::filesystem::path dir;
};

TEST_F(DictionaryShots, TheDictionaryAndTheTotalEditorShowTheirTextsWhole) {
  // Both passes use one settings file: sizes saved in the Russian pass are read by the English
  // one.
  for (const char* language : {"Russian", "English"}) {
    SCOPED_TRACE(language);
    reportengine::ReportLanguage = language;
    const bool russian = language == std::string("Russian");
    const std::string dictionaryCaption = russian ? std::string("Словарь"_cp) : "Dictionary";
    const std::string editorCaption = russian ? std::string("Свойства"_cp) : "Properties";
    const std::string grandTotals = russian ? std::string("Итоги общие"_cp) : "Grand Totals";
    Report r = test::report({test::band(reportengine::BandType::GroupBreak, 0),
                             test::band(reportengine::BandType::Detail, 40, {}, 1)});
    r.bands[0].BANDEXPRESSION = "HN:ID_Client";
    renumberBands(r);
    Designer d(r);
    d.dictionaryHead() = dictionaryHead(
        "@ProcessedFiles|1|0|TVK:PrintNakl||Заголовки накладных|2|-1|HN||Дата выписки накладной|5|2|HN:Date_N|@d6|"
        "Сумма накладной|5|2|HN:Sum|@n-14.2|@Data|2|-1|------------------------------||Копия|5|2|Copy_Str|@s5|"_cp);
    bool done = false;
    // NameSearch returns only after its window closes, so it is started beside the test, which
    // drives the window by events. The lambda holds d and done by reference; the wait for done at
    // the end of the pass keeps them alive long enough.
    rt::start([&] {
        std::string text;
        NameSearch(d, text, {});
        done = true;
    });
    ASSERT_TRUE(turnUntil([&] { return window(dictionaryCaption) != nullptr; }));
    rt::Window* w = window(dictionaryCaption);
    QWidget* top = face().widgetOf(*w);
    rt::test::shoot(top, dir / (std::string(language) + "_dictionary.png"));
    EXPECT_EQ(clipped(top), std::vector<std::string>{});

    // the editor of a new grand total
    int grand = 0;
    // List rows count from 1, so 0 can stand for "not found". The first column carries indentation
    // and an open or closed mark before the text, hence the comparison of endings.
    for (int row = 1; row <= static_cast<int>(w->at(kList).rowCount()); ++row)
        if (rt::clip(rt::shownCell(w->at(kList), static_cast<std::size_t>(row), 0)).ends_with(grandTotals))
            grand = row;
    ASSERT_GT(grand, 0);
    // The window's handler reads the row back from the list and not from the event, so the
    // selection is set as well before events are turned.
    rt::face::report(w->id(), Ev::NewSelection, kList, grand);
    w->setSelected(kList, grand);
    // Insert becoming enabled shows that the window has taken the new row; pressed earlier, it
    // would be judged by the old one.
    ASSERT_TRUE(turnUntil([&] { return w->enabled(kInsert); }));
    rt::face::report(w->id(), Ev::Accepted, kInsert);
    ASSERT_TRUE(turnUntil([&] { return window(editorCaption) != nullptr; }));
    rt::Window* e = window(editorCaption);
    QWidget* editor = face().widgetOf(*e);
    rt::test::shoot(editor, dir / (std::string(language) + "_total_editor.png"));
    EXPECT_EQ(clipped(editor), std::vector<std::string>{});

    // The editor runs inside the dictionary's Insert command, so it has to be gone before the
    // dictionary can handle its own close request.
    rt::face::report(e->id(), Ev::Accepted, kCancel);
    ASSERT_TRUE(turnUntil([&] { return window(editorCaption) == nullptr; }));
    rt::face::report(w->id(), Ev::CloseRequest);
    ASSERT_TRUE(turnUntil([&] { return done; }));
    // Opening and cancelling the editor must leave the report unmarked: only a variable returned
    // by the editor is inserted.
    EXPECT_FALSE(d.modified());
  }
}

}  // namespace
}  // namespace designer
