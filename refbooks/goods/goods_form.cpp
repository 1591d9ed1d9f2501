/*
 * Builds the goods window, keeps its dependent fields in step while the user types, and on OK
 * sends the record to the insert, change, stock correction or delete save. The controls are bound
 * to the STV buffer, while the on/off boxes live in arrays that setup unpacks from the record's
 * masks and okSteps packs again. ASTV holds the goods as they were at opening; the stock total and
 * the saves are worked out against it. The outcome travels through ProcResponse, which finish sets
 * before closing the window and onReturn then reads.
 */
#include "refbooks/goods/goods_form.h"

#include "core/data/new_id.h"
#include "core/data/records/clients.h"
#include "core/data/records/critical_operations.h"
#include "core/data/records/disposal_priorities.h"
#include "core/data/records/goods.h"
#include "core/data/records/goods_types.h"
#include "core/framework/procedure_table.h"
#include "core/integrity/goods_in_use.h"
#include "core/login/login_state.h"
#include "core/names/messages.h"
#include "core/names/procedure_names.h"
#include "core/names/rights.h"
#include "core/names/warehouses.h"
#include "core/params/parameter_globals.h"
#include "core/posting_message.h"
#include "core/standard_message.h"
#include "core/start_settings.h"
#include "platform/errors/error_codes.h"
#include "platform/numeric/convert.h"
#include "platform/profile/profile.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"
#include "platform/window/queue_rows.h"
#include "refbooks/engine/goods_saves.h"

#include <memory>
#include <string>

namespace refbooks {

using namespace rt::literals;
using core::ACC;
using core::ASTV;
using core::CLI;
using core::OOP;
using core::STV;
using core::TTV;

namespace {

// The key that repeats the previous record's value; setup registers it on the check boxes that
// have a ditto.
constexpr int kDittoKey = rt::Key::ctrl(rt::Key::Apostrophe);

}  // namespace

GoodsForm::GoodsForm() : UpdateForm(core::Proc::Update_STV, STV, {&ASTV, &ACC, &CLI, &OOP, &STV, &TTV}) {
    setActionTexts("Новое наименование товара"_cp, "Изменение данных по товару"_cp, "Удаление товара"_cp);
    embed(priorities_.list());
}

// The prompt takes number n - 1, so that number must be free whenever a prompt is given: the
// retail price entry 32 has its prompt at 31. The variable is bound by reference and has to
// outlive the window's use of it, which fields of STV and of the form do.
template <class F>
rt::Control& GoodsForm::entry(int n, std::string_view prompt, F& variable, std::string_view picture, bool ditto) {
    rt::Window& w = window();
    if (!prompt.empty()) w.prompt(n - 1, prompt);
    rt::Control& c = w.entry(n, rt::bind(variable), picture);
    if (ditto) dittoField(n, variable);
    return c;
}

// Tabs are numbered from kTab, so tab t is kTab + t - 1. w.into chooses the container that the
// next controls go into, which makes the order of the calls below matter; into(0) at the end
// returns to the window itself for the archive box and the buttons.
void GoodsForm::layout(rt::Window& w) {
    w.setCaption("Обновление справочника товаров"_cp);
    entry(kName, "Наименование товара:"_cp, STV->Name, "@s40", true);
    w.prompt(kTypePrompt, "Тип товара"_cp);
    w.dropList(kType, rt::bind(typeName_), rt::queueRows(types_, &TypeRow::name, &TypeRow::id), "160L(2)~Тип товара~@s40@"_cp);
    w.sameRow();
    w.button(kTypeButton, {}, "TYPE.ICO").tooltip = "Добавить тип товара"_cp;
    w.prompt(kStockPrompt, "Остаток:"_cp);
    w.readOnlyEntry(kStock, rt::bind(STV->Ost[core::AllWarehouses]), "@n-12.3");
    w.sameRow();
    w.readOnlyEntry(kUnitR, rt::bind(STV->Ed_R), "@s6");
    w.sameRow();
    w.prompt(kPacksPrompt, "Опт"_cp);
    w.readOnlyEntry(kPacks, rt::bind(packs_), "@n-7.0");
    w.sameRow();
    w.readOnlyEntry(kUnitO, rt::bind(STV->Ed_O), "@s6");

    w.sheet(kSheet);
    w.into(kSheet);
    const std::string_view tabs[] = {"Основные данные"_cp,     "Единицы измерения"_cp,    "Склад"_cp,
                                     "Консоли"_cp,             "Сроки хранения"_cp,       "Приоритеты отпуска"_cp,
                                     "Возможный вид оплаты"_cp, "Корректировка остатка"_cp, "Налоговые аттрибуты"_cp,
                                     "Сертификаты"_cp};
    for (int t = 0; t < 10; ++t) w.tab(kTab + t, tabs[t]);
    // Tabs 4 to 7 are controls 24 to 27. They are hidden rather than left out, so their controls
    // exist and stay bound, and okSteps can write the console and payment masks back as they were
    // read.
    for (int hidden : {4, 5, 6, 7}) w.find(kTab + hidden - 1)->hidden = true;
    w.find(kTab + 3)->enabled = false;

    w.into(kTab);
    layoutMainTab(w);
    w.into(kTab + 1);
    layoutUnitsTab(w);
    w.into(kTab + 2);
    static constexpr int inOrder[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    layoutBoxes(w, kWarehouses, "Наличие на складах"_cp, kWarehouse, "Склад"_cp, warehouses_, inOrder);
    // layoutBoxes leaves its group as the current container, so the tab has to be chosen again
    // before the next entry.
    w.into(kTab + 2);
    entry(kPlace, "Номер места:"_cp, STV->No_Place, "@n13", true);
    w.into(kTab + 3);
    layoutBoxes(w, kConsoles, "Видимость с консолей"_cp, kConsole, "Консоль"_cp, consoles_, inOrder);
    w.into(kTab + 4);
    w.check(kCheckDate, "Учитывать сроки реализации"_cp, rt::bind(STV->Check_Date));
    dittoField(kCheckDate, STV->Check_Date);
    entry(kLastDate, "Граничный срок реализации от поступления:"_cp, STV->Last_Date, "@n3", true);
    w.into(kTab + 5);
    priorities_.layout(w);
    w.into(kTab + 6);
    // Boxes are placed four to a row, so this order puts 1, 3, 5, 7 above 2, 4, 6, 8 and the
    // numbers run down the columns.
    static constexpr int byColumns[8] = {1, 3, 5, 7, 2, 4, 6, 8};
    layoutBoxes(w, kPayments, "Возможные типы оплат"_cp, kPayment, {}, payments_, byColumns);
    w.into(kTab + 7);
    layoutStockTab(w);
    layoutTaxAndCertificateTabs(w);

    w.into(0);
    w.check(kArchive, "В архив"_cp, rt::bind(STV->Archive));
    dittoField(kArchive, STV->Archive);
    okButton(kOk, "OK");
    cancelButton(kExit, "Выход"_cp);
}

void GoodsForm::layoutMainTab(rt::Window& w) {
    entry(kPriceR, "Розничная цена:"_cp, STV->Price_R, "@n-13.2", true);
    entry(kPriceO, "Оптовая цена:"_cp, STV->Price_O, "@n-13.2", true);
    entry(kPriceU, "Цена учетная"_cp, STV->Price_U, "@n-13.2", true);
    entry(kPriceM, "Макс. цена поступления"_cp, STV->Price_M, "@n-13.2", true);
    // Two prices to a row: an even k continues the line. Price 3 is entry 40 + 2 * 2 = 44 with its
    // prompt at 43, and price 4 ends at 46, just below kStopM.
    for (int k = 1; k <= 4; ++k) {
        if (k % 2 == 0) w.sameRow();
        entry(kExtraPrice + 2 * (k - 1), core::ExtraPriceName[static_cast<std::size_t>(k)].clip(),
              STV->Price_[static_cast<std::size_t>(k)], "@n-13.2", false);
    }
    rt::Control& stop = w.check(kStopM, "Останавливать при превышении"_cp, rt::bind(STV->Stop_M));
    stop.tooltip = "Возможность превышения цены"_cp;
    stop.helpLine = "Запретить принимать товар по цене, выше указанной в максимальной цене"_cp;
    dittoField(kStopM, STV->Stop_M);
    // The discount stays bound to the record but is hidden and disabled together with its prompt
    // and percent sign, so the stored value goes through the form unchanged unless a ditto brings
    // another.
    rt::Control& sk = entry(kDiscount, "Скидка при опт. продаже:"_cp, STV->Sk, "@n2", true);
    sk.hidden = true;
    sk.enabled = false;
    w.find(kDiscountPrompt)->hidden = true;
    w.sameRow();
    w.prompt(kDiscountPct, "%").hidden = true;
}

void GoodsForm::layoutUnitsTab(rt::Window& w) {
    (void)w;
    entry(kKolR, "В розничной упаковке:"_cp, STV->Kol_R, "@s20", true);
    entry(kEdR, "Единица измерения:"_cp, STV->Ed_R, "@s6", true);
    entry(kKolO, "В оптовой упаковке:"_cp, STV->Kol_O, "@n-10.3", true);
    entry(kEdO, "Единица измерения для опта:"_cp, STV->Ed_O, "@s6", true);
    entry(kPro, "Производитель"_cp, STV->Pro, "@s20", true);
    entry(kCountry, "Страна происхождения:"_cp, STV->Country, "@s40", true);
    entry(kNoGTD, "№ груз. таможенной декларации:"_cp, STV->NoGTD, "@s20", true);
}

// Places eight boxes in two rows of four, in the given order. The control number follows the box
// number n and not its place: warehouse 3 is 66 + 3 - 1 = 68 wherever it stands. Elements 1 to 8
// of boxes are used, so n can index it directly. An empty text gives the boxes one common label
// without a number.
void GoodsForm::layoutBoxes(rt::Window& w, int group, std::string_view caption, int first, std::string_view text,
                            Boxes& boxes, const int (&order)[8]) {
    w.group(group, caption);
    w.into(group);
    for (int i = 0; i < 8; ++i) {
        const int n = order[i];
        if (i % 4 != 0) w.sameRow();
        const std::string label = text.empty() ? std::string("Оплата"_cp) : std::string(text) + " " + std::to_string(n);
        w.check(first + n - 1, label, rt::bind(boxes[static_cast<std::size_t>(n)]));
    }
}

void GoodsForm::layoutStockTab(rt::Window& w) {
    w.prompt(kStockByWarehouse, "По номерам складов"_cp);
    // Rows of three, so 4 and 7 start new lines. Warehouse 8 is entry 112 + 14 = 126 with its
    // prompt at 125, and kStockEdit lies above that range. The entries start disabled; ticking
    // kStockEdit enables them.
    for (int n = 1; n <= 8; ++n) {
        if ((n - 1) % 3 != 0) w.sameRow();
        const int c = kWarehouseStock + 2 * (n - 1);
        entry(c, std::to_string(n), STV->Ost[static_cast<std::size_t>(n)], "@n-12.3", false);
        w.find(c)->enabled = false;
    }
    w.check(kStockEdit, "Изменить остатки"_cp, rt::bind(stockEdit_));
}

void GoodsForm::layoutTaxAndCertificateTabs(rt::Window& w) {
    w.into(kTab + 8);
    entry(kNds, "Ставка НДС:"_cp, STV->NDS, "@n2", true);
    w.sameRow();
    w.prompt(kNds + 1, "%");
    entry(kOkdp, "Код ОКДП:"_cp, STV->OKDP, "@s6", true);
    entry(kNNal, "Ставка налога с продаж:"_cp, STV->NNal, "@n-6.2", true);
    w.sameRow();
    w.prompt(kNNal + 1, "%");
    w.into(kTab + 9);
    entry(kNSert, "Номер сертификата:"_cp, STV->NSert, "@s8", true);
    entry(kDSert, "Окончание действия:"_cp, STV->DSert, "@d6", true);
    entry(kNNSert, "Серия сертификата:"_cp, STV->NNSert, "@s20", true);
    entry(kOSert, "Орган сертификации:"_cp, STV->OSert, "@s40", true);
}

// --- opening ---------------------------------------------------------------------------------

void GoodsForm::primeInsert() {
    STV->ID = core::GetNewID(STV);
    STV->Country = "неизвестно"_cp;
    for (Boxes* b : {&warehouses_, &consoles_, &payments_})
        for (int n = 1; n <= 8; ++n) (*b)[static_cast<std::size_t>(n)] = 1;
    STV->NDS = rt::toByte(rt::Decimal(rt::getProfileInt(core::kIniFile, "STV", "NDS", 0)));
}

// The masks are unpacked for change and delete only, since for an insert that would wipe the ticks
// set by primeInsert. ASTV is copied after maximumPriceRule, so a Stop_M cleared there is already
// part of the opening state. It must be filled before any stock entry is accepted, because
// stockChanged computes from it.
void GoodsForm::setup() {
    rt::Window& w = window();
    if (ProcRequest == core::Request::Change || ProcRequest == core::Request::Delete) {
        boxesOf(STV->No_Qlt, warehouses_);
        boxesOf(STV->No_Place, consoles_);
        boxesOf(STV->Type_Pay, payments_);
    }
    maximumPriceRule();
    computePacks();
    // Disabling the button does not cover the toolbar's save, which reaches onOk without it; onOk
    // therefore tests the same right again.
    w.setEnabled(kOk, core::UserAccess[core::Right::Critical] != 0);
    *ASTV = *STV;
    showSaleTerm();
    bindLocal("BRW6::Sort1:Reset:STV:ID", priorities_.builtFor);
    for (int check : {kStopM, kCheckDate, kArchive}) w.alert(check, kDittoKey);
    w.display();
}


void GoodsForm::onOpened() { fillTypes(); }

// The priority list takes the toolbar when the window opens (embed): it is hidden and never
// has the focus, so until the user comes back to the first tab the toolbar does nothing here.
void GoodsForm::refresh() {
    priorities_.checkGoods();
    refreshLists();
    priorities_.enableLevels(window());
    window().display();
}

// --- the goods type --------------------------------------------------------------------------

void GoodsForm::fillTypes() {
    rt::Window& w = window();
    types_.free();
    TTV.setOrder("BY_NAME");
    for (;;) {
        const int rc = TTV.next();
        if (rc == rt::err::RecordNotAvailable) break;
        if (rc != 0) {
            core::StandardMessage(core::Msg::ReadFailed, "TTV");
            w.close();
            return;
        }
        types_.add({TTV->Name, TTV->ID});
    }
    // The name is looked up only while it is blank, so one set by newType stays. ID_TTV "12" shows
    // the name of type 12; a number without a row leaves the box blank.
    if (typeName_.clip().empty()) {
        const rt::Long id = numberIn(STV->ID_TTV.view());
        for (const TypeRow& r : types_)
            if (r.id == id) {
                typeName_ = r.name.view();
                break;
            }
    }
    // The rows are handed over again because types_ was emptied and refilled.
    w.setRows(kType, rt::queueRows(types_, &TypeRow::name, &TypeRow::id));
    w.display(kType);
}

void GoodsForm::newType() {
    core::RequestCode() = core::Request::Insert;
    core::callNamed(core::Proc::Update_TTV);
    if (core::ResponseCode() == core::Response::Completed) {
        // Name and number are taken from the TTV buffer before fillTypes, which reads the whole
        // file through that same buffer.
        typeName_ = TTV->Name.view();
        STV->ID_TTV = std::to_string(TTV->ID);
        fillTypes();
    }
    window().select(kPro);
}

// --- prices and stock ------------------------------------------------------------------------

void GoodsForm::maximumPriceRule() {
    const bool any = STV->Price_M.value() > rt::Decimal(0);
    if (!any) STV->Stop_M = 0;
    window().setEnabled(kStopM, any);
    window().display(kStopM);
}

// Fills only the extra prices that are still zero, so typed ones survive a change of the
// accounting price. The percentage gives a share of that price, not a surcharge on it: 25 % of 100
// is 25. The result is rounded to the field: 10 % of 3.33 is 0.333 and becomes 0.33. A percentage
// of 0 leaves the price zero.
void GoodsForm::extraPrices() {
    for (std::size_t k = 1; k <= 4; ++k)
        if (STV->Price_[k].value().isZero())
            STV->Price_[k].tryAssign(rt::Decimal(core::ExtraPricePct[k]) / rt::Decimal(100) * STV->Price_U.value());
    window().display();
}

// Has to run after each change of the total, since packs_ is a copy and not bound to the stock.
// The pack size itself does not trigger it.
void GoodsForm::computePacks() { packs_ = packCount(STV->Ost[core::AllWarehouses].value(), STV->Kol_O.value()); }

// The total is the warehouses' sum and what was in transit (on an open move) at opening.
void GoodsForm::stockChanged() {
    // With 10 and 5 in the warehouses and a total of 18 at opening, 3 are in transit; after typing
    // 12 and 0 the total becomes 15. A total that cannot be assigned to the field gives a beep.
    if (!STV->Ost[core::AllWarehouses].tryAssign(correctedTotal(*STV, *ASTV))) rt::beep();
    computePacks();
    window().display();
}

// Hides the term and its prompt without touching Last_Date, so a stored number of days survives
// unticking the box.
void GoodsForm::showSaleTerm() {
    const bool shown = STV->Check_Date == 1;
    window().setHidden(kLastDate, !shown);
    window().setHidden(kLastDatePrompt, !shown);
}

// The priority panel sees an event first, and one it handles goes no further. Of the rest only
// accepted entries matter: the chain refreshes whatever depends on the field just left.
void GoodsForm::onEvent(const rt::WindowEvent& ev) {
    rt::Window& w = window();
    if (priorities_.event(ev)) return;
    if (ev.event != rt::Ev::Accepted) return;
    const int c = ev.control;
    if (c == kType) {
        // The list is bound to the type's name, so its number has to be put into the record here.
        // Rows count from 1, and the range test covers a list without a selection.
        const int row = w.selected(kType);
        if (row >= 1 && static_cast<std::size_t>(row) <= types_.count())
            STV->ID_TTV = std::to_string(types_.get(static_cast<std::size_t>(row))->id);
    } else if (c == kTypeButton) {
        newType();
    } else if (c == kPriceU) {
        extraPrices();
    } else if (c == kPriceM) {
        maximumPriceRule();
    } else if (c == kStockEdit && stockEdit_) {
        // Opens the entries 112, 114 to 126 and locks the tick itself, so a correction once begun
        // cannot be turned back into a plain change; okSteps chooses the save by stockEdit_.
        for (int n = 0; n < 8; ++n) w.setEnabled(kWarehouseStock + 2 * n, true);
        w.setEnabled(kStockEdit, false);
    } else if (c >= kWarehouseStock && c <= kWarehouseStock + 14 && (c - kWarehouseStock) % 2 == 0) {
        // Even distances from kWarehouseStock are entries and odd ones are prompts: control 116 is
        // warehouse 3.
        stockChanged();
    } else if (c == kCheckDate) {
        showSaleTerm();
    }
}

// --- OK ----------------------------------------------------------------------------------------

// The form saves by its own steps, never by the template's: the checks always keep the
// template from going on (the steps close the window themselves).
bool GoodsForm::onOk() {
    const rt::Long navigation = core::NavigationCode();
    if (!core::UserAccess[core::Right::Critical]) return false;
    if (navigation == core::Navigation::AddAnother) keepAsPrevious();  // only the toolbar's save keeps it
    // Kept for onReturn, which sets the code again after the form has ended.
    navigation_ = navigation;
    okSteps();
    return false;
}

// The request for another record is passed on after a completed save only; cancelling a form whose
// toolbar save was refused leaves None, so the caller does not open a new one.
void GoodsForm::onReturn() {
    core::NavigationCode() = ProcResponse == core::Response::Completed ? navigation_ : core::Navigation::None;
}

// Checks, question, masks, save and closing, in that order. A check that stops returns with the
// window open, so the user can correct the entry and press OK again.
void GoodsForm::okSteps() {
    rt::Window& w = window();
    if (STV->Name.clip().empty()) {
        w.select(kName);
        return;
    }
    // Written before the type is checked, so the rate is remembered as the next default even when
    // the save then stops or fails. A blank name returns earlier and leaves the setting alone.
    rt::putProfileInt(core::kIniFile, "STV", "NDS", STV->NDS);
    if (numberIn(STV->ID_TTV.view()) == 0) {
        w.select(kType);
        rt::beep();
        return;
    }
    if (ProcRequest == core::Request::Delete) {
        // Only the total counts: 5 in one warehouse and -5 in another pass, while a negative total
        // is refused like a positive one.
        if (!STV->Ost[core::AllWarehouses].value().isZero()) {
            rt::message("Существует остаток товара. Удаление запрещено."_cp, "Информация!"_cp, rt::Icon::Question);
            return;
        }
        const int answer = rt::message(
            "Вы все-таки хотите удалить это наименование?"_cp,
            "ВАЖНАЯ ИНФОРМАЦИЯ!Удаление наименования товара может привести к неправильной работе отчетов и "
            "невозможности идентификации наименования товара и его поставщика. Если больше не предполагается "
            "работать с этим наименованием, более оптимальным решением будет перевести это наименование в архив. "_cp,
            rt::Icon::Question, rt::Button::Yes | rt::Button::No);
        if (answer != rt::Button::Yes) return;
    }
    // The masks must be in STV before the save is built from it below. Box 1 is the highest bit,
    // so warehouses 1 and 3 give 128 + 32 = 160 and eight ticks give 255.
    STV->No_Qlt = maskOf(warehouses_);
    STV->No_Place = maskOf(consoles_);
    STV->Type_Pay = rt::toByte(rt::Decimal(maskOf(payments_)));
    const engine::GoodsSave save{.goods = *STV, .opened = *ASTV, .place = core::ConsoleNo, .man = std::string(core::Usr.view())};
    core::GoodsHolder holder;
    engine::Result r;
    switch (ProcRequest) {
    case core::Request::Insert: r = engine::insertGoods(save); break;
    // The tick matters for a change only: an insert stores the typed stock directly and has no
    // earlier stock to compare it with.
    case core::Request::Change:
        if (!stockEdit_) {
            r = engine::changeGoods(save);
            break;
        }
        // The question goes along as a callback, so the save decides at which point to ask it. Its
        // answer is true for Yes alone.
        r = engine::correctGoodsStock(save, [] {
            return rt::message("Будет произведена корректировка остатков товара. Продолжать?"_cp, "ВНИМАНИЕ!!!"_cp,
                               rt::Icon::Question, rt::Button::Yes | rt::Button::No) == rt::Button::Yes;
        });
        break;
    case core::Request::Delete: r = engine::deleteGoods(save, &holder); break;
    default: return;
    }
    if (r.done()) return finish(core::Response::Completed);
    // Goods that waybill lines, reservations or selection lines name are not deleted (those
    // records would name nothing): message 13 names the file, and the form stays open.
    if (r.why == core::posting::Refusal::InUse)
        core::StandardMessage(holder.readFailed ? core::Msg::ReadFailed : core::Msg::LinkedRecordKept, holder.file);
    else
        core::posting::tell(r);
    // Some refusals end the form as cancelled, such as a correction the user declined; after
    // others the window stays open with what was typed.
    if (r.ends) finish(core::Response::Cancelled);
}

// The response is set before the close so that onReturn finds it.
void GoodsForm::finish(rt::Long response) {
    ProcResponse = response;
    window().close();
}

}  // namespace refbooks
