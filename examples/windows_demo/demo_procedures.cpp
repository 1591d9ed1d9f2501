/*
 * Runs a frame whose menu starts the other windows on threads of their own, each window being a
 * function that loops on accept() until it is closed. The clients list, its form and the city
 * picker are nested calls on one thread: each returns true when something was taken and hands the
 * data back through a reference. The threads share the client queue and stockThread, which the
 * frame reads to keep to one stock window and to address its posts.
 */
#include "examples/windows_demo/demo_procedures.h"

#include "platform/queue/queue.h"
#include "platform/text/cp1251.h"
#include "platform/text/fixed_string.h"
#include "platform/window/dialogs.h"
#include "platform/window/message_box.h"
#include "platform/window/queue_rows.h"
#include "platform/window/window.h"

#include <string>

namespace demo {

using namespace rt::literals;

namespace {

// The lengths agree with the @s30 and @s20 pictures of the form and the list columns.
struct Client {
    rt::String<30> name;
    rt::String<20> city;
};

// Shared by all threads, as the program's globals are.
rt::Queue<Client>& clients() {
    // Built on the first call, which C++ guards against threads arriving together. Later calls
    // return the same queue with its edits.
    static rt::Queue<Client> q = [] {
        rt::Queue<Client> c;
        c.add({"ООО Ромашка"_cp, "Москва"_cp});
        c.add({"ЗАО Василек"_cp, "Тверь"_cp});
        return c;
    }();
    return q;
}

// 0 while no stock window runs. frame() sets it from rt::start and stockWindow() clears it on its
// way out.
int stockThread = 0;

// Picks a city into `city`; true when one was chosen.
bool cityPicker(rt::String<20>& city) {
    // Declared before the window and so destroyed after it: the rows of the list are drawn from
    // this queue.
    rt::Queue<std::string> cities;
    for (auto c : {"Москва"_cp, "Тверь"_cp, "Казань"_cp, "Самара"_cp}) cities.add(std::string(c));
    rt::Window w(rt::WindowKind::Dialog, "Выбор города"_cp);
    w.list(kCityList, "80L(2)~Город~@s20@"_cp, rt::queueRows(cities, [](const std::string& s) { return s; }), 4);
    w.button(kChoose, "&Выбрать"_cp).isDefault = true;
    w.setSelected(kCityList, 1);
    w.open();
    bool chosen = false;
    while (auto ev = w.accept()) {
        if (ev->event == rt::Ev::Accepted && ev->control == kChoose) {
            // List rows count from 1 and the iterator from 0, so row 3 is begin() + 2, "Казань".
            city = *(cities.begin() + (w.selected(kCityList) - 1));
            chosen = true;
            w.close();
        }
    }
    return chosen;
}

// Changes one client; true when saved.
bool clientForm(Client& c) {
    // The entries are bound to a copy, so Cancel or closing the window leaves the caller's client
    // as it was.
    Client edit = c;
    rt::Window w(rt::WindowKind::Dialog, "Изменение данных записи"_cp);
    w.prompt(1, "&Название:"_cp);
    w.entry(kClientName, rt::bind(edit.name), "@s30");
    w.prompt(3, "&Город:"_cp);
    w.entry(kClientCity, rt::bind(edit.city), "@s20");
    w.sameRow();
    w.button(kPickCity, "..."_cp);
    w.button(kSave, "&Сохранить"_cp).isDefault = true;
    w.button(kCancel, "&Отменить"_cp);
    w.open();
    bool saved = false;
    while (auto ev = w.accept()) {
        switch (ev->event) {
        case rt::Ev::Accepted:
            // The picker runs its whole window loop inside this call and writes straight into the
            // bound field; the entry shows the new city only after display().
            if (ev->control == kPickCity && cityPicker(edit.city)) w.display(kClientCity);
            // Saving only asks for all entries to be accepted. The client is stored when Completed
            // arrives, and Rejected keeps the form open.
            if (ev->control == kSave) w.acceptAll();
            if (ev->control == kCancel) w.close();
            break;
        case rt::Ev::Completed:
            c = edit;
            saved = true;
            w.close();
            break;
        case rt::Ev::Rejected:
            rt::beep();
            break;
        }
    }
    return saved;
}

void clientsList() {
    rt::Window w(rt::WindowKind::Child, "Клиенты"_cp);
    w.list(kClientList, "120L(2)~Название~@s30@80L(2)~Город~@s20@"_cp,
           rt::queueRows(clients(), &Client::name, &Client::city), 6);
    w.button(kChange, "&Изменить"_cp);
    w.alert(kClientList, rt::Key::MouseLeft2);
    w.setSelected(kClientList, 1);
    w.open();
    while (auto ev = w.accept()) {
        const bool change = (ev->event == rt::Ev::Accepted && ev->control == kChange) ||
                            (ev->event == rt::Ev::AlertKey && ev->key == rt::Key::MouseLeft2);
        // The row is checked before the cast, as a value below 0 would become a huge unsigned
        // index.
        if (change && w.selected(kClientList) >= 1) {
            Client* c = clients().get(static_cast<std::size_t>(w.selected(kClientList)));
            if (c && clientForm(*c)) w.display(kClientList);
        }
        // The menu can open several of these lists over the one queue, so a list redraws on focus
        // to show edits made in another.
        if (ev->event == rt::Ev::GainFocus) w.display(kClientList);
    }
}

void stockWindow() {
    rt::String<60> note;
    rt::Window w(rt::WindowKind::Child, "Склад"_cp);
    w.prompt(2, "Сообщение:"_cp);
    w.readOnlyEntry(kStockNote, rt::bind(note));
    w.setTimer(100);
    w.open();
    int ticks = 0;
    while (auto ev = w.accept()) {
        if (ev->event == rt::Ev::Timer) w.setCaption(std::string("Склад ("_cp) + std::to_string(++ticks) + ")");
        // The event carries no text of its own; it only tells this thread to fill the note and
        // redraw it.
        if (ev->event == kNoteEvent) {
            note = "Получено от другого потока"_cp;
            w.display(kStockNote);
        }
    }
    // Cleared after the loop, so the menu can start a new stock window and posts to the ended
    // thread stop.
    stockThread = 0;
}

}  // namespace

void frame() {
    rt::Window f(rt::WindowKind::Frame, "Квелт: пример окон"_cp);
    f.menu(kMenuWindows, 0, "&Окна"_cp);
    f.menuItem(kMenuClients, kMenuWindows, "&Клиенты"_cp, "Список клиентов на своем потоке"_cp);
    f.menuItem(kMenuStock, kMenuWindows, "&Склад"_cp, "Окно склада на своем потоке"_cp);
    f.menuItem(kMenuMessage, kMenuWindows, "Сообщение..."_cp);
    f.menuItem(kMenuPost, kMenuWindows, "Послать на склад"_cp);
    f.menuSeparator(kMenuWindows);
    f.menuItem(kMenuExit, kMenuWindows, "В&ыход"_cp, "Выход из программы"_cp);
    f.toolButton(kToolClients, "CLIENTS.ICO", "Клиенты"_cp);
    f.setStatusZones({300, 200});
    f.setSize(900, 600);
    f.open();
    f.setStatusText(1, "Готово"_cp);
    while (auto ev = f.accept()) {
        if (ev->event != rt::Ev::Accepted) continue;
        switch (ev->control) {
        case kMenuClients:
        case kToolClients:
            // Every choice starts another list, unlike the stock window below, which is started
            // only while stockThread is 0.
            rt::start(clientsList, 25000);
            break;
        case kMenuStock:
            if (!stockThread) stockThread = rt::start(stockWindow, 25000);
            break;
        case kMenuMessage:
            if (rt::message("Закрыть программу?"_cp, "Пример"_cp, rt::Icon::Question,
                            rt::Button::Yes | rt::Button::No, rt::Button::No) == rt::Button::Yes)
                f.close();
            break;
        case kMenuPost:
            if (stockThread) rt::post(kNoteEvent, 0, stockThread);
            break;
        case kMenuExit:
            f.close();
            break;
        }
    }
}

}  // namespace demo
