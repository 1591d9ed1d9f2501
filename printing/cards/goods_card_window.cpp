/*
 * Runs the window as a small state machine on stage_. start() checks the input, fixes the goods
 * item and sets stage 1; the next timer event lets compute() build card_ and the gathering that
 * fills it, and computeStep() then works through one budget of records per event until the result
 * is other than Running. A finished card is copied to shown_ and totals_, which the lists and
 * fields display, and stage 4 opens the tabs for use. openRow() can set stage 1 again, which
 * repeats this path with the same period and item.
 */
#include "printing/cards/goods_card_window.h"

#include "core/data/records.h"
#include "core/framework/procedure_table.h"
#include "core/names/messages.h"
#include "core/names/procedure_names.h"
#include "core/standard_message.h"
#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "platform/window/message_box.h"
#include "platform/window/queue_rows.h"
#include "printing/cards/goods_card_gathering.h"

namespace printing::cards {

using namespace rt::literals;
using core::ASTV;
using core::CLI;
using core::HN;
using core::NData;
using core::OOP;
using core::STV;

namespace {

// The values run from 1 in this order, so the value minus 1 indexes shown_ and the names and
// formats in layout(); a new tab needs an entry in each.
constexpr GoodsTab kTabsInOrder[] = {GoodsTab::All, GoodsTab::Receipts, GoodsTab::Sales, GoodsTab::Corrections};

void stopMessage(std::string_view text) { rt::message(text, "Ошибка!"_cp, rt::Icon::Stop, rt::Button::Ok); }

}  // namespace

GoodsCardWindow::GoodsCardWindow(std::string name, std::vector<core::RecordFile> extraFiles)
    : CardWindow(std::move(name), {STV, ASTV, NData, HN, OOP, CLI}, extraFiles) {}

// Fields are bound to the records and to totals_, so the other methods change those and call
// display() to bring the new values to the screen.
void GoodsCardWindow::layout(rt::Window& w) {
    w.setCaption("Карточка товара"_cp);
    w.setIcon("CRDFLE12.ICO");
    layoutPeriod(w, kStartLabel);
    w.prompt(kGoodsLabel, "Наименование товара:"_cp);
    button(kPick, "...", [this] { pickGoods(); });
    w.sameRow();
    w.readOnlyEntry(kGoodsName, rt::bind(STV->Name), "@s40").tooltip = "Наименование товара"_cp;

    w.sheet(kSheet);
    w.into(kSheet);
    w.tab(kTab1, "Tab 1");
    w.into(kTab1);
    layoutWarning(w, kWarning1, status_);
    button(kRun, "Выполнить"_cp, [this] { start(); }).icon = "Wizok.ico";
    w.sameRow();
    button(kCancel, "Отменить"_cp, [this] { window().close(); }).icon = "Cancel.ico";

    w.into(kSheet);
    w.tab(kTab2, "Tab 2");
    w.into(kTab2);
    w.readOnlyEntry(kUnit, rt::bind(STV->Ed_R), "@s6");
    w.sameRow();
    button(kGoodsForm, "Подробнее"_cp, [this] { openGoods(); });
    w.sheet(kTabs);
    const char* names[] = {"Все", "Поступления", "Продажи", "Критичные операции"};
    // Zero shows blank: everywhere on "Все", in price and value on "Продажи" and the corrections.
    const char* formats[] = {
        "40L(2)~Дата~@d6@160L(2)~Действие~@s40@60R(2)~Количество~@n-14.3b@45R(2)~Цена~@n-10.2b@70R(2)~Стоимость~@n-17.2b@",
        "40L(2)~Дата~@d6@160L(2)~Действие~@s40@60R(2)~Количество~@n-14.3@45R(2)~Цена~@n-10.2@70R(2)~Стоимость~@n-17.2@",
        "40L(2)~Дата~@d6@160L(2)~Действие~@s40@60R(2)~Количество~@n-14.3@45R(2)~Цена~@n-10.2b@70R(2)~Стоимость~@n-17.2b@",
        "40L(2)~Дата~@d6@160L(2)~Действие~@s40@60R(2)~Количество~@n-14.3@45R(2)~Цена~@n-10.2b@70R(2)~Стоимость~@n-17.2b@"};
    for (GoodsTab t : kTabsInOrder) {
        // Bases lie ten apart: sales, the third tab, has 50, its list 51 and its print button 53.
        // A tab's own controls must therefore stay below 10.
        const int base = tab(t);
        const int i = static_cast<int>(t) - 1;
        w.into(kTabs);
        w.tab(base, rt::fromUtf8(names[i]));
        w.into(base);
        w.list(base + kList, rt::fromUtf8(formats[i]),
               rt::queueRows(shown_[i], &GoodsCardRow::date,
                             [](const GoodsCardRow& r) { return r.action.substr(0, 40); }, &GoodsCardRow::quantity,
                             &GoodsCardRow::price, &GoodsCardRow::value),
               12);
        // The double click arrives in onEvent() as an alert key and does the same as the details
        // button below.
        w.alert(base + kList, rt::Key::MouseLeft2);
        button(base + kDetails, "Подробнее"_cp, [this, t] { openRow(t); });
        w.sameRow();
        // The check sits here so that print() of a derived class is entered only with a computed
        // card.
        button(base + kPrint, {}, [this, t] {
            if (ready()) print(t);
        }).icon = "Print.ico";
        w.sameRow();
        switch (t) {
        case GoodsTab::All:
            w.prompt(base + kLabel1, "Остаток"_cp);
            w.sameRow();
            w.readOnlyEntry(base + kTotal1, rt::bind(totals_.allQuantity), "@n-12.3");
            break;
        case GoodsTab::Receipts:
        case GoodsTab::Sales: {
            const bool receipts = t == GoodsTab::Receipts;
            w.prompt(base + kLabel1, "Итого:"_cp);
            w.sameRow();
            w.readOnlyEntry(base + kTotal1, rt::bind(receipts ? totals_.receiptsQuantity : totals_.salesQuantity),
                            receipts ? "@n-12.3" : "@n-16.3");
            w.sameRow();
            w.prompt(base + kLabel2, "На сумму:"_cp);
            w.sameRow();
            w.readOnlyEntry(base + kTotal2, rt::bind(receipts ? totals_.receiptsValue : totals_.salesValue),
                            receipts ? "@n-17.2" : "@n-21.2");
            w.sameRow();
            w.prompt(base + kLabel3, receipts ? "руб."_cp : "руб.  "_cp);
            break;
        }
        case GoodsTab::Corrections:
            w.prompt(base + kLabel1, "Всего:"_cp);
            w.sameRow();
            w.readOnlyEntry(base + kTotal1, rt::bind(totals_.correctionsQuantity), "@n-16.3");
            break;
        }
    }
    w.into(0);
}

void GoodsCardWindow::onOpened() {
    resetPeriod();
    stage_ = 0;
    window().setEnabled(kRun, false);
    window().setTimer(10);
}

// Also reached when the window is closed midway. The gathering ends first, then the hold on the
// goods record is given back, which is possible only if the files were opened.
void GoodsCardWindow::onReturn() {
    gathering_.reset();
    if (filesOpened()) STV.release();
}

void GoodsCardWindow::onEvent(const rt::WindowEvent& ev) {
    if (ev.event == rt::Ev::Timer) {
        if (stage_ == 0) {
            // The button is only ever turned on here, not off again when the dates become wrong,
            // which is why start() repeats the test.
            if (endDate_ != 0 && endDate_ >= startDate_ && STV->ID != 0) window().setEnabled(kRun, true);
        } else if (stage_ == 1) {
            compute();
        } else if (stage_ == 2) {
            computeStep();
        }
        return;
    }
    if (ev.event == rt::Ev::AlertKey && ev.key == rt::Key::MouseLeft2)
        for (GoodsTab t : kTabsInOrder)
            if (ev.control == tab(t) + kList) openRow(t);
}

void GoodsCardWindow::pickGoods() {
    STV.clear();
    core::RequestCode() = core::Request::Select;
    core::callNamed(core::Proc::Select_STV);
    // A cancelled choice leaves an empty record, so the previous item does not stay chosen. An
    // item that ASTV cannot find ends as ID 0, which start() refuses.
    if (core::ResponseCode() != core::Response::Completed) STV.clear();
    ASTV->ID = STV->ID;
    if (ASTV.get("BY_ID") != 0) {
        STV->ID = 0;
        rt::beep();
    }
    window().display(kGoodsName);
}

void GoodsCardWindow::start() {
    rt::Window& w = window();
    ASTV->ID = STV->ID;
    if (endDate_ == 0 || endDate_ < startDate_ || STV->ID == 0 || ASTV.get("BY_ID") != 0) {
        rt::beep();
        w.select(kStart);
        return;
    }
    // Kept apart from STV because the procedures opened from a row may leave another goods record
    // there.
    goodsId_ = STV->ID;
    // Period and item are fixed from here on, so a repeated computation covers the same ones.
    for (int c : {kStart, kEnd, kPick, kRun}) w.setEnabled(c, false);
    w.setHidden(kProgress, false);
    stage_ = 1;
}

void GoodsCardWindow::compute() {
    stage_ = 2;
    // The gathering refers to card_, so it has to go before the card is replaced.
    gathering_.reset();
    card_.emplace(startDate_, endDate_);
    GoodsGatherProgress progress;
    progress.phase = [this](std::string_view text, long range) {
        rt::Window& w = window();
        if (!text.empty()) {
            status_ = std::string(text);
            w.display(kStatus);
        }
        // An empty phase gets the range 1, so that the bar's upper end stays above its start.
        w.at(kProgress).high = rt::Decimal(range > 0 ? range : 1);
        w.setProgress(kProgress, 0);
        // The hook for derived classes hangs on this phase text: if the gathering words it
        // differently, computing() is no longer called.
        if (text == "Получение остатка"_cp) computing();
    };
    progress.step = [this](long n) { window().setProgress(kProgress, static_cast<int>(n)); };
    progress.missingHeader = [](rt::Long waybill) {
        stopMessage(std::string("Ошибка в базе! Есть данные накладной при отсутствии заголовка. Код проверки: "_cp) +
                    std::to_string(waybill));
    };
    gathering_.emplace(*card_, goodsId_, std::move(progress));
    // The shorter interval lasts while records are read; computeStep() sets it back to 10. The
    // first step runs at once, without waiting for an event.
    window().setTimer(1);
    computeStep();
}

void GoodsCardWindow::computeStep() {
    rt::Window& w = window();
    const GoodsGathered got = gathering_->step(stepBudget());
    // The gathering keeps its place, and the next timer event continues from there.
    if (got == GoodsGathered::Running) return;
    gathering_.reset();
    w.setTimer(10);
    switch (got) {
    case GoodsGathered::Running:
    case GoodsGathered::Done: break;
    case GoodsGathered::HeldElsewhere: stopMessage("Не могу захватить запись!"_cp); break;
    case GoodsGathered::Gone: stopMessage("Товар удален: карточка не составлена."_cp); break;
    case GoodsGathered::ReadFailed: core::StandardMessage(core::Msg::ReadFailed, "STV, NData, HN, OOP"); break;
    case GoodsGathered::TooLarge: stopMessage("Количество или сумма не помещается в поле: карточка не составлена."_cp); break;
    }
    // Any failure closes the window, so a partly computed card is never shown.
    if (got != GoodsGathered::Done) {
        w.close();
        return;
    }
    for (GoodsTab t : kTabsInOrder) {
        auto& q = shown_[static_cast<int>(t) - 1];
        // Emptied first, since a repeated computation would otherwise append its rows to the old
        // ones.
        q.free();
        for (const GoodsCardRow& r : card_->rows(t)) q.add(r);
        // Names the same columns as the list in layout(), so a change to the columns has to be
        // made in both places.
        w.setRows(tab(t) + kList, rt::queueRows(q, &GoodsCardRow::date,
                                                [](const GoodsCardRow& r) { return r.action.substr(0, 40); },
                                                &GoodsCardRow::quantity, &GoodsCardRow::price, &GoodsCardRow::value));
    }
    totals_ = card_->totals();
    w.setSelected(kSheet, 2);
    // Set only after lists and totals are filled, because ready() lets printing and row opening
    // through from here on.
    stage_ = 4;
    w.display();
}

// Brings the card's item back into STV, to which the name and unit fields are bound, after another
// procedure may have moved it.
void GoodsCardWindow::readGoodsBack() {
    STV->ID = goodsId_;
    STV.get("BY_ID");
}

void GoodsCardWindow::openRow(GoodsTab t) {
    if (!ready()) return;
    const int row = window().selected(tab(t) + kList);
    const auto& q = shown_[static_cast<int>(t) - 1];
    // Rows count from 1; a value below that means no row is selected, and an empty list ends here
    // too.
    if (row < 1 || static_cast<std::size_t>(row) > q.count()) return;
    const GoodsCardRow& r = *(q.begin() + (row - 1));
    // A row comes from a log record or from a waybill; one with neither number opens nothing.
    if (r.correction) {
        OOP->ID = r.correction;
        if (OOP.get("BY_ID") != 0) {
            core::StandardMessage(core::Msg::ReadFailed, "OOP");
        } else {
            readGoodsBack();
            core::callNamed(core::Proc::View_OOP);
        }
    } else if (r.waybill) {
        HN->ID = r.waybill;
        if (HN.get("BY_ID") != 0) {
            core::StandardMessage(core::Msg::ReadFailed, "HN");
        } else {
            readGoodsBack();
            core::RequestCode() = core::Request::Change;
            // The sender decides the form: a sale from warehouse 1 to buyer 300 opens the outgoing
            // one, a receipt from supplier 200 the other.
            core::callNamed(isWarehouse(HN->From) ? core::Proc::Update_HN_Out : core::Proc::Update_HN);
            // Only a completed change makes the card out of date. Until the next timer event
            // computes it again, ready() is false and the tabs cannot be printed.
            if (core::ResponseCode() == core::Response::Completed) stage_ = 1;
        }
    }
    readGoodsBack();
    window().display();
}

void GoodsCardWindow::openGoods() {
    if (stage_ == 1 || stage_ == 2) return;  // not while the record is held for the card
    // ASTV still has the ID of the item last checked, whatever record STV holds by now.
    STV->ID = ASTV->ID;
    if (STV.get("BY_ID") != 0) {
        rt::beep();
        return;
    }
    core::RequestCode() = core::Request::Change;
    core::callNamed(core::Proc::Update_STV);
    window().display();
}

}  // namespace printing::cards
