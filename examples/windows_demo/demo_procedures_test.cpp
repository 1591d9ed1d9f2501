#include "examples/windows_demo/demo_procedures.h"

#include "platform/window/test_ui.h"

#include <gtest/gtest.h>

namespace {

using namespace rt::literals;

TEST(WindowsDemo, RunsLikeAUserWouldUseIt) {
    rt::test::Ui ui;
    rt::start(demo::frame);
    ui.settle();
    auto frame = ui.window("Квелт: пример окон"_cp);
    frame.menu(demo::kMenuClients);
    frame.menu(demo::kMenuStock);
    auto list = ui.window("Клиенты"_cp);
    auto stock = ui.window("Склад"_cp);
    EXPECT_NE(list.thread(), stock.thread());
    EXPECT_EQ(list.cell(demo::kClientList, 2, 0), "ЗАО Василек"_cp);

    // The list calls its form, the form its picker, all on the list's thread.
    list.selectRow(demo::kClientList, 2);
    list.press(demo::kChange);
    auto form = ui.window("Изменение данных записи"_cp);
    EXPECT_EQ(form.thread(), list.thread());
    form.press(demo::kPickCity);
    auto picker = ui.window("Выбор города"_cp);
    EXPECT_FALSE(form.takesInput());
    EXPECT_FALSE(list.takesInput());

    // Meanwhile the stock window works and hears what the frame posts to it.
    stock.timer();
    EXPECT_EQ(stock.caption(), "Склад (1)"_cp);
    frame.menu(demo::kMenuPost);
    EXPECT_EQ(stock.text(demo::kStockNote), "Получено от другого потока"_cp);

    picker.selectRow(demo::kCityList, 3);
    picker.press(demo::kChoose);
    EXPECT_EQ(form.text(demo::kClientCity), "Казань"_cp);
    form.type("Название:"_cp, "ЗАО Василек и К"_cp);
    form.press(demo::kSave);
    EXPECT_FALSE(ui.isOpen("Изменение данных записи"_cp));
    EXPECT_EQ(list.cell(demo::kClientList, 2, 0), "ЗАО Василек и К"_cp);
    EXPECT_EQ(list.cell(demo::kClientList, 2, 1), "Казань"_cp);

    // A message box answered No keeps the program; closing the frame ends every thread.
    ui.answer(rt::Button::No, "Закрыть программу?"_cp);
    frame.menu(demo::kMenuMessage);
    EXPECT_TRUE(ui.isOpen("Клиенты"_cp));
    frame.menu(demo::kMenuExit);
    EXPECT_TRUE(rt::openWindows().empty());
    EXPECT_EQ(rt::threadCount(), 1);
    ui.expectAllAnswered();
}

}  // namespace
