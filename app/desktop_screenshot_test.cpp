// The program's windows as a user meets them, under the Qt face on offscreen screens of
// 1366x768 and 1920x1080: the main window, the parameter list, the client form on each tab and
// its settlement terms, the goods form on each tab, the goods list on both tabs, the selection
// contents and the three document lists. Each is grabbed with the frame around it into
// desktop_<width>x<height>_<name>.png in the directory the test started in; every window lies
// inside the frame's work area, the frame inside the screen.

#include "app/program_procedures.h"
#include "core/data/records/goods.h"
#include "core/data/records/goods_types.h"
#include "core/data/records/selection_headers.h"
#include "core/data/file_use.h"
#include "core/mainwindow/frame_test_util.h"
#include "core/start_settings.h"
#include "platform/qtface/qt_event_pump.h"
#include "platform/qtface/qt_face.h"
#include "platform/qtface/test_application.h"
#include "platform/text/cp1251.h"
#include "platform/thread/scheduler.h"
#include "platform/window/window.h"
#include "printing/cards/client_card_window.h"
#include "printing/reports/goods_turnover_report.h"
#include "printing/reports/pay_type_choice.h"
#include "printing/reports/sales_profit_report.h"
#include "refbooks/clients/client_form.h"
#include "refbooks/clients/settlement_terms.h"
#include "refbooks/goods/goods_form.h"
#include "refbooks/goodslist/goods_list.h"
#include "refbooks/selections/selection_list.h"
#include "stock/pickers/warehouse_choice.h"
#include "stock/receipts/receipts_list.h"
#include "stock/sales/sales_list.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace app::testing {
namespace {

using namespace rt::literals;
namespace M = core::MainMenu;
using rt::test::turnUntil;

// The text a control shows on screen.
QString shownText(QWidget* w) {
    if (auto* box = qobject_cast<QComboBox*>(w)) return box->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    return {};
}

class DesktopShots : public core::testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        copyFiles(QUELT_DEFAULT_DATA);
        core::readStartSettings();
        registerProgramProcedures();
        settle_ = 20;
    }

    // A QApplication on an offscreen screen of the size, with the face and the pump.
    void startScreen(int width, int height) {
        app_ = std::make_unique<rt::test::ScreenApplication>(dir, width, height);
        session_.emplace();
        prefix_ = "desktop_" + std::to_string(width) + "x" + std::to_string(height) + "_";
    }
    void stopScreen() {
        session_.reset();
        app_.reset();
    }

    void press(rt::Window* w, int control) {
        ASSERT_NE(w, nullptr);
        rt::face::report(w->id(), rt::Ev::Accepted, control);
    }
    void closeWindow(rt::Window* w) {
        const auto open = rt::openWindows();
        if (!w || std::find(open.begin(), open.end(), w) == open.end()) return;
        const int id = w->id();
        rt::face::report(id, rt::Ev::CloseRequest);
        EXPECT_TRUE(turnUntil([id] { return rt::face::find(id) == nullptr; }));
    }
    // Each tab of the sheet in turn, shot.
    void shootTabs(rt::Window* w, int sheet, const std::string& name) {
        ASSERT_NE(w, nullptr);
        int index = 0;
        for (const rt::Control* c : w->controls()) {
            if (c->type != rt::ControlType::Tab || c->parent != sheet) continue;
            ++index;
            if (c->hidden) continue;
            rt::face::report(w->id(), rt::Ev::TabChanging, sheet, index);
            EXPECT_TRUE(turnUntil([&] { return w->selected(sheet) == index; }));
            shoot(w, name + "_tab" + std::to_string(index));
        }
    }

    // The frame with the window in it; the window inside the work area, the frame on the screen.
    void shoot(const rt::Window* w, const std::string& name) {
        ASSERT_NE(w, nullptr) << name;
        QWidget* top = session_->face.widgetOf(*w);
        ASSERT_NE(top, nullptr) << name;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QWidget* frame = top->window();
        EXPECT_TRUE(screen.contains(frame->frameGeometry())) << name;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(top))
            EXPECT_TRUE(sub->mdiArea()->viewport()->rect().contains(sub->geometry())) << name;
        else
            EXPECT_TRUE(screen.contains(top->frameGeometry())) << name;
        rt::test::shoot(frame, shots_ / (prefix_ + name + ".png"));
        if (top != frame) rt::test::shoot(top, shots_ / (prefix_ + name + "_window.png"));
    }

    void expectShows(const rt::Window* w, int control, const char* text) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(shownText(session_->face.controlWidget(*w, control)), QString::fromUtf8(text));
    }

    // Goods types and goods, so that the lists show rows.
    void goods() {
        {
            core::FileUse use{core::TTV};
            for (const auto& [id, name] : {std::pair{1, "Сигареты"_cp}, std::pair{2, "Спички"_cp}}) {
                core::TTV.clear();
                core::TTV->ID = id;
                core::TTV->Name = name;
                ASSERT_EQ(core::TTV.add(), 0);
            }
        }
        core::FileUse use{core::STV};
        int id = 0;
        for (const auto& [name, type] : {std::pair{"Ява золотая"_cp, "1"}, std::pair{"Петр I"_cp, "1"},
                                         std::pair{"Спички хозяйственные"_cp, "2"}}) {
            core::STV.clear();
            core::STV->ID = ++id;
            core::STV->ID_TTV = type;
            core::STV->Name = name;
            core::STV->Ed_R = "пачка"_cp;
            core::STV->Ed_O = "блок"_cp;
            core::STV->Kol_O = rt::Decimal(10);
            core::STV->Ost[9] = rt::Decimal(120 * id);
            ASSERT_EQ(core::STV.add(), 0);
        }
    }

    void selection() {
        core::SelectionHeader h{};
        h.ID = 1;
        h.NAME = "Весенняя выборка"_cp;
        h.DATE = 1000;
        core::FileUse use{core::HS};
        *core::HS = h;
        ASSERT_EQ(core::HS.add(), 0);
    }

    std::string prefix_;
    std::unique_ptr<rt::test::ScreenApplication> app_;
    std::optional<rt::test::QtSession> session_;
};

TEST_F(DesktopShots, EveryWindowFitsTheScreenAndTheWorkArea) {
    goods();
    selection();
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1366, 768}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        startScreen(width, height);
        rt::Window& frame = startFrame();
        shoot(&frame, "main");
        if (QWidget* main = session_->face.widgetOf(frame)) {  // the shipped background tiles the work area
            auto* area = main->findChild<QMdiArea*>();
            ASSERT_NE(area, nullptr);
            EXPECT_FALSE(area->background().texture().isNull());
        }
        EXPECT_TRUE(frame.maximized() || width == 1366);  // kept as the user left it once saved

        rt::Window* params = menu(frame, M::Constants, "Настройка параметров"_cp);
        shoot(params, "parameters");
        closeWindow(params);

        rt::Window* clients = menu(frame, M::Clients, "Справочник клиентов"_cp);
        rt::Window* client = clients ? insertForm(*clients) : nullptr;
        shootTabs(client, refbooks::ClientForm::kSheet, "client_form");
        press(client, refbooks::ClientForm::kMore);
        rt::Window* terms = waitFor("Порядок расчетов"_cp);
        shoot(terms, "settlement_terms");
        closeWindow(terms);
        closeWindow(client);
        closeWindow(clients);

        rt::Window* goods = menu(frame, M::Goods, "Справочник товаров"_cp);
        shootTabs(goods, refbooks::GoodsList::kSheet, "goods_list");
        if (goods) {  // the type drop list offers every type
            auto* types = qobject_cast<QComboBox*>(session_->face.controlWidget(*goods, refbooks::GoodsList::kTypeList));
            ASSERT_NE(types, nullptr);
            EXPECT_EQ(types->count(), 2);
        }
        rt::Window* form = goods ? insertForm(*goods) : nullptr;
        shootTabs(form, refbooks::GoodsForm::kSheet, "goods_form");
        closeWindow(form);
        closeWindow(goods);

        rt::Window* selections = menu(frame, M::Selections, "Выборки"_cp);
        press(selections, refbooks::SelectionList::kContents);
        rt::Window* contents = waitFor("Подготовка списка товаров"_cp);
        shoot(contents, "selection_contents");
        closeWindow(contents);
        closeWindow(selections);

        rt::face::report(frame.id(), rt::Ev::Accepted, M::Receipts);
        rt::Window* choice = waitFor("Выбор склада"_cp);
        shoot(choice, "warehouse_choice");
        expectShows(choice, stock::WarehouseChoice::kFirstRadio + 1, "Склад 02");  // options named after warehouses
        press(choice, stock::WarehouseChoice::kChoose);
        rt::Window* receipts = waitFor("Поступления на склад"_cp);
        shoot(receipts, "receipts");
        expectShows(receipts, stock::ReceiptsList::kCurrent, "Склад 01");  // the warehouse chosen
        closeWindow(receipts);
        rt::Window* sales = menu(frame, M::Sales, "Отпуск товара"_cp);
        shoot(sales, "sales");
        expectShows(sales, stock::SalesList::kWarehouses, "Склад 01");  // the list opens on warehouse 1
        closeWindow(sales);
        rt::Window* moves = menu(frame, M::Moves, "Внутренние перемещения"_cp);
        shoot(moves, "moves");
        closeWindow(moves);

        rt::face::report(frame.id(), rt::Ev::CloseRequest);
        EXPECT_TRUE(turnUntil([] { return rt::threadCount() == 1; }));
        stopScreen();
    }
}

// Every framed group of a window holds its controls on screen: each control inside the group
// lies within the group's frame (the frame is never drawn empty above them).
void expectGroupsHoldTheirControls(rt::test::QtSession& session, const rt::Window& w) {
    for (const rt::Control* g : w.controls()) {
        if (g->type != rt::ControlType::Group) continue;
        QWidget* frame = session.face.controlWidget(w, g->number);
        if (!frame || !frame->isVisible()) continue;
        const QRect box(frame->mapToGlobal(QPoint(0, 0)), frame->size());
        for (const rt::Control* c : w.controls()) {
            if (c->parent != g->number) continue;
            QWidget* inner = session.face.controlWidget(w, c->number);
            if (!inner || !inner->isVisible()) continue;
            EXPECT_TRUE(box.contains(QRect(inner->mapToGlobal(QPoint(0, 0)), inner->size())))
                << rt::toUtf8(w.caption()) << ": " << rt::toUtf8(g->text) << " / control " << c->number;
        }
    }
}

// The built-in reports' parameter windows at 1366x768: the registers with their frames, the
// receipts report, the payment-type choice in two columns, the profit report and the client
// card on each tab.
TEST_F(DesktopShots, TheReportWindowsStandAsLaidOut) {
    startScreen(1366, 768);
    rt::Window& frame = startFrame();
    const struct {
        int entry;
        std::string_view caption;
        std::string name;
    } windows[] = {
        {M::SalesRegister, "Составление реестра продаж"_cp, "sales_register"},
        {M::ReceiptsRegister, "Составление реестра поступлений"_cp, "receipts_register"},
        {M::Managers, "Составление реестра продаж по менеджерам"_cp, "managers_register"},
        {M::ReceiptsReport, "Отчет по поступлениям"_cp, "receipts_report"},
    };
    for (const auto& c : windows) {
        SCOPED_TRACE(c.name);
        rt::Window* w = menu(frame, c.entry, c.caption);
        ASSERT_NE(w, nullptr);
        shoot(w, c.name);
        expectGroupsHoldTheirControls(*session_, *w);
        closeWindow(w);
    }
    {  // "Склады :" and its list on one line
        rt::Window* w = menu(frame, M::ReceiptsReport, "Отчет по поступлениям"_cp);
        ASSERT_NE(w, nullptr);
        const auto& c = printing::reports::GoodsTurnoverReport::controlsOf(printing::reports::Flow::Receipts);
        QWidget* label = session_->face.controlWidget(*w, c.warehouseLabel);
        QWidget* list = session_->face.controlWidget(*w, c.warehouse);
        ASSERT_TRUE(label && list);
        EXPECT_NEAR(label->mapToGlobal(QPoint(0, label->height() / 2)).y(),
                    list->mapToGlobal(QPoint(0, list->height() / 2)).y(), list->height() / 2);
        EXPECT_GT(list->mapToGlobal(QPoint(0, 0)).x(), label->mapToGlobal(QPoint(0, 0)).x());
        closeWindow(w);
    }
    {  // the payment types: bits 1, 2, 4, 8 on the left, 16 .. 128 on the right, row by row
        rt::Window* report = menu(frame, M::SalesReport, "Отчет по продажам"_cp);
        ASSERT_NE(report, nullptr);
        const auto& c = printing::reports::GoodsTurnoverReport::controlsOf(printing::reports::Flow::Sales);
        press(report, c.payTypes);
        rt::Window* w = waitFor("Типы оплаты..."_cp);
        ASSERT_NE(w, nullptr);
        shoot(w, "pay_type_choice");
        using printing::reports::PayTypeChoice;
        QWidget* ok = session_->face.controlWidget(*w, PayTypeChoice::kOk);
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isVisible());
        EXPECT_TRUE(QRect(QPoint(0, 0), session_->face.widgetOf(*w)->size())
                        .contains(QRect(ok->mapTo(session_->face.widgetOf(*w), QPoint(0, 0)), ok->size())));
        const auto at = [&](int bit) {
            QWidget* box = session_->face.controlWidget(*w, PayTypeChoice::boxOf(bit));
            return box ? box->mapToGlobal(QPoint(0, 0)) : QPoint(-1, -1);
        };
        for (int bit = 1; bit <= 8; bit <<= 1) {
            EXPECT_EQ(at(bit).y(), at(bit * 16).y()) << bit;
            EXPECT_LT(at(bit).x(), at(bit * 16).x()) << bit;
            if (bit > 1) {
                EXPECT_GT(at(bit).y(), at(bit / 2).y()) << bit;
            }
        }
        closeWindow(w);
        closeWindow(report);
    }
    {
        rt::Window* w = menu(frame, M::Profit, "Отчет продаж по прибыли"_cp);
        ASSERT_NE(w, nullptr);
        shootTabs(w, printing::reports::SalesProfitReport::kSheet, "sales_profit");
        expectGroupsHoldTheirControls(*session_, *w);
        closeWindow(w);
    }
    {
        rt::Window* w = menu(frame, M::ClientCard, "Карточка клиента"_cp);
        ASSERT_NE(w, nullptr);
        shootTabs(w, printing::cards::ClientCardWindow::kSheet, "client_card");
        expectGroupsHoldTheirControls(*session_, *w);
        closeWindow(w);
    }
    rt::face::report(frame.id(), rt::Ev::CloseRequest);
    EXPECT_TRUE(turnUntil([] { return rt::threadCount() == 1; }));
    stopScreen();
}

// The settlement terms open on their first tab, and both tabs can be read before
// "Редактировать" is ticked, while their fields take no input.
TEST_F(DesktopShots, BothTabsOfTheSettlementTermsCanBeRead) {
    startScreen(1366, 768);
    rt::Window& frame = startFrame();
    rt::Window* clients = menu(frame, M::Clients, "Справочник клиентов"_cp);
    ASSERT_NE(clients, nullptr);
    rt::Window* client = insertForm(*clients);
    press(client, refbooks::ClientForm::kMore);
    rt::Window* terms = waitFor("Порядок расчетов"_cp);
    ASSERT_NE(terms, nullptr);
    rt::test::turns(20);
    namespace T = refbooks;
    auto* tabs = qobject_cast<QTabWidget*>(session_->face.controlWidget(*terms, T::SettlementTerms::kSheet));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(tabs->isEnabled());
    for (int i = 0; i < tabs->count(); ++i) EXPECT_TRUE(tabs->isTabEnabled(i)) << i;
    QWidget* field = session_->face.controlWidget(*terms, T::SettlementTerms::typeGroup(5) + T::SettlementTerms::kCurrentDebit);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->isEnabled());
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(1).center());
    EXPECT_TRUE(turnUntil([&] { return tabs->currentIndex() == 1 && field->isVisible(); }));
    EXPECT_FALSE(field->isEnabled());
    closeWindow(terms);
    closeWindow(client);
    closeWindow(clients);
    rt::face::report(frame.id(), rt::Ev::CloseRequest);
    EXPECT_TRUE(turnUntil([] { return rt::threadCount() == 1; }));
    stopScreen();
}

// Sizing the client form: its resizer decides the controls' sizes on screen, from the layout the
// form opened with; the designed size brings every control back to where it stood.
TEST_F(DesktopShots, TheResizerSizesTheControlsOfASizedWindow) {
    startScreen(1366, 768);
    rt::Window& frame = startFrame();
    rt::Window* clients = menu(frame, M::Clients, "Справочник клиентов"_cp);
    ASSERT_NE(clients, nullptr);
    rt::Window* form = insertForm(*clients);
    ASSERT_NE(form, nullptr);
    namespace F = refbooks;
    QWidget* sub = session_->face.widgetOf(*form);
    ASSERT_NE(sub, nullptr);
    auto widget = [&](int n) { return session_->face.controlWidget(*form, n); };
    auto rightGap = [&](int n) { return sub->width() - widget(n)->mapTo(sub, QPoint(0, 0)).x() - widget(n)->width(); };
    const int entry = F::ClientForm::kName, memo = F::ClientForm::kMemo, ok = F::ClientForm::kOk;
    // The model holds the geometry the form was laid out with.
    EXPECT_EQ(form->find(entry)->width, widget(entry)->width());
    const QSize entrySize = widget(entry)->size(), memoSize = widget(memo)->size(), okSize = widget(ok)->size();
    const int okGap = rightGap(ok);
    const QSize designed = sub->size();
    const int bank = F::ClientForm::kBName, bankWidth = form->find(bank)->width;  // on a tab not shown
    EXPECT_GT(bankWidth, 0);

    sub->resize(designed.width() * 3 / 2, designed.height() + 60);
    ASSERT_TRUE(turnUntil([&] {
        return form->find(entry)->width > entrySize.width() && widget(entry)->width() == form->find(entry)->width;
    }));
    rt::test::turns(10);
    shoot(form, "client_form_sized");
    // Entries wider by the window's ratio and as high; the text box both ways; buttons as they
    // were, at their distance from the right edge.
    EXPECT_NEAR(widget(entry)->width(), entrySize.width() * 3 / 2, 2);
    EXPECT_EQ(widget(entry)->height(), entrySize.height());
    EXPECT_EQ(widget(memo)->width(), form->find(memo)->width);
    EXPECT_GT(widget(memo)->height(), memoSize.height());
    EXPECT_EQ(widget(ok)->size(), okSize);
    EXPECT_EQ(rightGap(ok), okGap);
    // A tab first shown after the resize: its entries too as the resizer sized them.
    rt::face::report(form->id(), rt::Ev::TabChanging, F::ClientForm::kSheet, 2);
    ASSERT_TRUE(turnUntil([&] { return form->selected(F::ClientForm::kSheet) == 2 && widget(bank)->isVisible(); }));
    rt::test::turns(10);
    EXPECT_EQ(widget(bank)->width(), form->find(bank)->width);
    EXPECT_NEAR(widget(bank)->width(), bankWidth * 3 / 2, 2);
    rt::face::report(form->id(), rt::Ev::TabChanging, F::ClientForm::kSheet, 1);
    ASSERT_TRUE(turnUntil([&] { return form->selected(F::ClientForm::kSheet) == 1; }));

    sub->resize(designed);
    ASSERT_TRUE(turnUntil([&] { return widget(entry)->width() == entrySize.width(); }));
    rt::test::turns(10);
    EXPECT_EQ(widget(entry)->size(), entrySize);
    EXPECT_EQ(widget(memo)->size(), memoSize);
    EXPECT_EQ(widget(ok)->size(), okSize);

    closeWindow(form);
    closeWindow(clients);
    rt::face::report(frame.id(), rt::Ev::CloseRequest);
    EXPECT_TRUE(turnUntil([] { return rt::threadCount() == 1; }));
    stopScreen();
}

}  // namespace
}  // namespace app::testing
