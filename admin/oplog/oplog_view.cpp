/*
 * Shows one log record in a read-only window. Before the window opens, the record is expanded into
 * two row queues, with payment names looked up in STP and warehouse names taken from the start
 * settings; layout then binds the lists to those queues and the single fields to the shared
 * buffers. Finally setup hides the tab that does not apply. Both queues are filled whatever the
 * kind of record, so the choice of tab is purely one of display.
 */
#include "admin/oplog/oplog_view.h"

#include "admin/oplog/oplog_rows.h"
#include "core/data/records/clients.h"
#include "core/data/records/critical_operations.h"
#include "core/data/records/goods.h"
#include "core/data/records/parameters.h"
#include "core/framework/procedure.h"
#include "core/names/procedure_names.h"
#include "core/start_settings.h"
#include "platform/queue/queue.h"
#include "platform/text/cp1251.h"
#include "platform/window/queue_rows.h"

namespace admin {

using namespace rt::literals;
using core::CLI;
using core::OOP;
using core::STP;
using core::STV;

namespace {

using C = OplogViewControl;

class OplogView : public core::Procedure {
public:
    OplogView() : Procedure(core::Proc::View_OOP, {&CLI, &OOP, &STP, &STV}) {}

private:
    bool beforeOpen() override {
        // Works on a copy, so the rows depend on one fixed record while the name lookups read
        // another file.
        const core::CriticalOperation op = *OOP;
        for (const SettlementRow& r : settlementRows(op, [](int k) {
                 // Payment types are keyed by single bits: type 1 has id 1, type 4 has id 8 and
                 // type 8 has id 128.
                 STP->ID = 1L << (k - 1);
                 // Without the clear, a type that is not found could show whatever text the buffer
                 // still held; now its name is blank.
                 if (STP.get("BY_ID") != 0) STP.clear();
                 return std::string(STP->Data.view());
             }))
            settlements_.add(r);
        for (const StockRow& r :
             stockRows(op, [](int w) { return std::string(core::Qlt_Name[static_cast<std::size_t>(w)].view()); }))
            stock_.add(r);
        return true;
    }

    void layout(rt::Window& w) override {
        w.setCaption("Просмотр данных критичной операции"_cp);
        w.sheet(C::kSheet);
        w.into(C::kSheet);
        w.tab(C::kClientTab, "Корректировка данных клиентов"_cp);
        w.into(C::kClientTab);
        w.prompt(C::kClientPrompt, "Клиент:"_cp);
        w.readOnlyEntry(C::kClient, rt::bind(CLI->Name), "@s40").tooltip = "Наименование подразделения"_cp;
        // The ten visible lines match the ten rows settlementRows returns, just as the stock list
        // below has nine for its nine.
        w.list(C::kSettlements, "90L(2)|M~Расчеты~@s20@68R(2)|M~Дебет~@n-17.2@68R(2)|M~Кредит~@n-17.2@"_cp,
               rt::queueRows(settlements_, &SettlementRow::NAME, &SettlementRow::DEBET, &SettlementRow::CREDIT), 10);
        w.into(C::kSheet);
        w.tab(C::kGoodsTab, "Корректировка справочника товаров"_cp);
        w.into(C::kGoodsTab);
        w.prompt(C::kGoodsPrompt, "Наименование товара:"_cp);
        w.readOnlyEntry(C::kGoods, rt::bind(STV->Name), "@s40");
        w.list(C::kStock, "89L(2)|M~~@s20@40R(2)|M~Изменение~@s10@"_cp,
               rt::queueRows(stock_, &StockRow::NAMET, &StockRow::CHAN), 9);
        // Leaves the sheet, so the fields that follow belong to the window and stay visible with
        // either tab.
        w.into(0);
        w.prompt(C::kDatePrompt, "Дата операции:"_cp);
        w.readOnlyEntry(C::kDate, rt::bind(OOP->Date), "@d6");
        w.prompt(C::kTimePrompt, "Время операции:"_cp);
        w.readOnlyEntry(C::kTime, rt::bind(OOP->Time), "@t1");
        w.prompt(C::kPlacePrompt, "Рабочее место:"_cp);
        w.readOnlyEntry(C::kPlace, rt::bind(OOP->Place), "@n-13");
        w.prompt(C::kManPrompt, "Оператор:"_cp);
        w.readOnlyEntry(C::kMan, rt::bind(OOP->Man), "@s40");
        button(C::kClose, "Угу"_cp, [this] { window().close(); }).icon = "Wizok.ico";
    }

    void setup() override {
        rt::Window& w = window();
        // The same test as in the list's name column: a nonzero goods id makes it a goods record,
        // even if a client id is set too.
        const bool goods = OOP->ID_STV != 0;
        w.setHidden(goods ? C::kClientTab : C::kGoodsTab, true);
        // Tabs are selected by position on the sheet, 1 for clients and 2 for goods, not by
        // control number. The one left visible has to be brought to the front.
        w.setSelected(C::kSheet, goods ? 2 : 1);
    }

    int firstControl() const override { return C::kClose; }

    // The lists in the window read these queues, so they are members and live as long as the
    // procedure object.
    rt::Queue<SettlementRow> settlements_;
    rt::Queue<StockRow> stock_;
};

}  // namespace

void View_OOP() { core::callProcedure<OplogView>(core::RequestCode()); }

}  // namespace admin
