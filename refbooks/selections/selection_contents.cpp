/*
 * Edits the goods of one selection through three linked lists: types, goods of the highlighted
 * type, and the selection's lines. setup() takes over the current selection's number, refresh()
 * rebuilds types, then goods, then lines, and the button handlers change SEL and bring the lines
 * list up to date. Lists and handlers share the record buffers TTV, STV and SEL, so a handler that
 * works on a highlighted row first reads that record again by its position.
 */
#include "refbooks/selections/selection_contents.h"

#include "core/data/file_names.h"
#include "core/data/records/goods.h"
#include "core/data/records/goods_types.h"
#include "core/data/records/selection_headers.h"
#include "core/data/records/selection_lines.h"
#include "core/login/login_state.h"
#include "core/names/procedure_names.h"
#include "core/posting_message.h"
#include "core/standard_message.h"
#include "core/start_settings.h"
#include "platform/errors/error_state.h"
#include "platform/store/lock_set.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/binding.h"
#include "platform/window/message_box.h"
#include "refbooks/engine/selection_type_postings.h"
#include "refbooks/selections/selection_rules.h"

#include <vector>

namespace refbooks {

using namespace rt::literals;
using core::HS;
using core::SEL;
using core::STV;
using core::TTV;

namespace {

std::string fileName() { return std::string(rt::clip(core::Sel_File)); }

void error(std::string_view text, std::string_view caption) {
    rt::message(text, caption, rt::Icon::Question, rt::Button::Ok);
}

}  // namespace

SelectionContents::SelectionContents()
    : Procedure(core::Proc::Update_TempT, {&HS, &STV, &SEL, &TTV}), types_(TTV), goods_(STV), lines_(SEL) {
    keepDesignedMinimum();
    for (core::PageList* l : {&types_, &goods_, &lines_}) host(*l);
    // The line's ID leads to its goods record, from which the lines column takes the name.
    lines_.view().join(STV, "BY_ID", {"ID"});
}

// The lists have no form and no popup; a failed read ends the window.
void SelectionContents::host(core::PageList& list) {
    list.setHost({.refreshWindow = [this] { RefreshWindow(); },
                  .close = {},
                  .failed =
                      [this] {
                          // The response is set before leaving, so that the caller finds a failed
                          // read reported as a cancelled window.
                          ProcResponse = core::Response::Cancelled;
                          leave();
                      },
                  .selectMode = {},
                  .embedded = true});
}

void SelectionContents::layout(rt::Window& w) {
    w.setCaption("Подготовка списка товаров"_cp);
    w.setResizable(false);
    w.prompt(kNamePrompt, "Выборка:"_cp);
    w.readOnlyEntry(kName, rt::bind(name_), "@s20");
    for (core::PageList* l : {&types_, &goods_, &lines_}) l->attach(w);
    types_.listBox(kTypes, "160L(2)|M~Тип товара~@s40@"_cp, 12);
    types_.column(TTV->Name);
    types_.sortOrder({.key = "BY_NAME", .stops = core::Stops::Ends});
    goods_.listBox(kGoods, "160L(2)|M~Наименование товара~@s40@"_cp, 12);
    goods_.column(STV->Name);
    // The filter looks at goodsType_ when a record is tested, so refresh() can switch the list to
    // another type by changing the member and restarting the list.
    goods_.sortOrder({.key = "BY_NAME",
                      .stops = core::Stops::Ends,
                      .accept = [this] { return engine::goodsTypeNumber(STV->ID_TTV.view()) == goodsType_ && engine::inStock(*STV); }});
    button(kAddGoods, "Добавить наименование товара в выборку"_cp, [this] { addGoods(); }).icon = "VCRNext.ico";
    button(kRemoveGoods, "Удалить наименование в выборке"_cp, [this] { removeGoods(); }).icon = "VCRPrior.ico";
    button(kAddType, "Добавить группу товара в выборку"_cp, [this] { addType(); }).icon = "VCRDown.ico";
    button(kRemoveType, "Удалить группу в выборке"_cp, [this] { removeType(); }).icon = "VCRUp.ico";
    button(kClear, "Очистить выборку"_cp, [this] { clearSelection(); }).icon = "Ditto.ico";
    lines_.listBox(kLines, "160L(2)|M~Параметры выборки~@s40@"_cp, 12);
    lines_.column([] {
        // When the lookup misses, STV doesn't match the line and the goods number is shown
        // instead. The test for 0 is needed because a line without a number would match an empty
        // STV record.
        if (STV->ID != SEL->ID || SEL->ID == 0) return std::string("Товар не найден, код "_cp) + std::to_string(SEL->ID);
        return std::string(STV->Name.view());
    });
    lines_.sortOrder({.key = "BY_HS",
                      .filter = "(SEL:ID_HS=CurrentSel)",
                      .range = 1,
                      .prime = [this] { SEL->ID_HS = selection_; },
                      .stops = core::Stops::Ends});
}

void SelectionContents::setup() {
    selection_ = core::CurrentSel;
    // The lines filter uses the name CurrentSel. Binding it to selection_ keeps the window on its
    // own selection when the global one changes later.
    bindLocal("CurrentSel", selection_);
    HS.clear();
    HS->ID = selection_;
    // If the header can't be read, the name stays empty and viewOnly_ stays false, so the editing
    // buttons remain visible.
    if (HS.get("BY_ID") == 0) {
        name_ = std::string(rt::clip(HS->NAME.view()));
        viewOnly_ = lockedByOther(HS->LOCKS.view(), core::Usr.view());
    }
    rt::Window& w = window();
    // The buttons are hidden rather than disabled, since enableButtons() sets the enabled state
    // again on later events.
    if (viewOnly_)
        for (int n : {kAddGoods, kRemoveGoods, kAddType, kRemoveType, kClear}) w.setHidden(n, true);
    for (core::PageList* l : {&types_, &goods_, &lines_}) l->opened();
}

// Types first, then the goods of the highlighted type (from the top when the type changed),
// then the lines.
void SelectionContents::refresh() {
    types_.refresh(forceRefresh);
    // Filling a page moves the TTV buffer on, so the highlighted type is read back before its ID
    // is used.
    if (!types_.highlightedPosition().empty()) TTV.getAt(types_.highlightedPosition());
    // Without types the goods list looks for type -1. Going from type 1 to 2 restarts the goods; a
    // refresh with the type unchanged leaves their page where it was.
    const rt::Long type = types_.rowCount() ? TTV->ID : -1;
    if (type != goodsType_) {
        goodsType_ = type;
        goods_.restart();
    }
    goods_.refresh(forceRefresh);
    lines_.refresh(forceRefresh);
    enableButtons();
    window().display();
}

// Removing a line and clearing are not switched here: removeGoods() returns when no line is
// highlighted, and clearing an empty selection erases nothing.
void SelectionContents::enableButtons() {
    rt::Window& w = window();
    w.setEnabled(kAddGoods, goods_.rowCount() > 0);
    w.setEnabled(kAddType, types_.rowCount() > 0);
    w.setEnabled(kRemoveType, types_.rowCount() > 0);
}

// A new highlight in the types refreshes the window (the goods follow it).
void SelectionContents::onEvent(const rt::WindowEvent& ev) {
    // The first list that takes the event ends the chain, so the others are not asked.
    if (types_.event(ev) || goods_.event(ev) || lines_.event(ev)) enableButtons();
}

int SelectionContents::findLine(rt::Long goods) { return engine::readSelectionLine(selection_, goods); }

void SelectionContents::showLine(rt::Long goods) {
    // A successful findLine() leaves the line in the SEL buffer, ready for the lines list to go to
    // it. If there is no such line, the list stays on its page.
    if (findLine(goods) == 0) lines_.locateByPosition();
    else lines_.keepPage();
}

void SelectionContents::addGoods() {
    const std::string at = goods_.highlightedPosition();
    if (at.empty() || STV.getAt(at) != 0) return;
    const rt::Long goods = STV->ID;
    // A line is added just when the selection has none for these goods. Either way showLine()
    // runs, so pressing the button for goods already there moves the highlight to their line.
    if (findLine(goods) != 0) {
        SEL->ID = goods;
        // The type is stored in the line itself, and removal by type goes by this stored number
        // even if the goods change type later.
        SEL->NO = engine::goodsTypeNumber(STV->ID_TTV.view());
        SEL->ID_HS = selection_;
        SEL.add();  // a failure (a line added meanwhile elsewhere) is not reported
    }
    showLine(goods);
}

void SelectionContents::removeGoods() {
    const std::string at = lines_.highlightedPosition();
    if (at.empty()) return;
    // A line that can no longer be read is skipped, and the list is still brought up to date
    // afterwards.
    if (SEL.getAt(at) == 0) SEL.erase();
    lines_.keepPage();
}

void SelectionContents::addType() {
    const std::string at = types_.highlightedPosition();
    if (at.empty() || TTV.getAt(at) != 0) return;
    rt::Long last = 0;
    const engine::Result r = engine::addTypeToSelection(selection_, TTV->ID, &last);
    if (r.refused()) core::posting::tell(r);
    // Busy ends the handler with the lists untouched. After any other refusal the message is
    // followed by the same update of the lists as after a success.
    if (r.refused() && r.why == core::posting::Refusal::Busy) return;
    // The walk by type left STV in another order than the goods list reads in.
    goods_.restart();
    // A last of 0 names no goods to go to, so the lines keep their page.
    if (last) showLine(last);
    else lines_.keepPage();
    RefreshWindow();
}

void SelectionContents::removeType() {
    const std::string at = types_.highlightedPosition();
    if (at.empty() || TTV.getAt(at) != 0) return;
    const engine::Result r = engine::removeTypeFromSelection(selection_, TTV->ID);
    if (r.refused()) core::posting::tell(r);
    if (r.refused() && r.why == core::posting::Refusal::Busy) return;
    lines_.keepPage();
}

void SelectionContents::clearSelection() {
    // The lock covers both the search and the erasing. If it can't be had, the message is shown
    // and nothing has been changed.
    rt::store::LockSet lock({&SEL}, {.rounds = 1, .waitSeconds = 5});
    if (lock.take() != 0) {
        error(rt::errorText() + fileName(), "Ошибка"_cp);
        return;
    }
    // Positions are gathered first and erased in a second pass, so the walk along BY_HS never
    // steps on from a record that was just removed. It stops at the first line of another
    // selection.
    std::vector<std::string> found;
    SEL.clear();
    SEL->ID_HS = selection_;
    SEL.setOrderAt("BY_HS");
    while (SEL.next() == 0 && SEL->ID_HS == selection_) found.push_back(SEL.position());
    for (const std::string& p : found)
        if (SEL.getAt(p) == 0) SEL.erase();
    lock.release();
    lines_.fromStart();
}

}  // namespace refbooks
