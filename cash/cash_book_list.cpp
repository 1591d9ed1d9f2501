/*
 * Shows cash operations of one kind in four orders and keeps the totals and the chosen parties in
 * step with what the user does. The state is shared by name: Nal, receiver_ and Current_Cli are
 * bound to controls or filter names and read again when a tab is primed. A change of kind, a
 * chosen party and a finished form each update that state first and refresh the list or totals
 * after. Rows are drawn from the global record buffers KAS, ACLI and CLI, so code that reads
 * another client into CLI affects what follows.
 */
#include "cash/cash_book_list.h"

#include "cash/cash_form.h"
#include "cash/engine/cash_totals.h"
#include "core/data/records.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "core/posting_message.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"

#include <cstdio>

namespace cash {

using namespace rt::literals;
using core::ACLI;
using core::AKAS;
using core::CLI;
using core::KAS;
namespace Request = core::Request;
namespace Response = core::Response;

namespace {

// The cash operation form on the list's thread; afterwards the list takes the party it read.
struct FormCall {
    CashBookList* list;
    // The list is told only after the form's call has returned, because formReturned() reads the
    // client that is then in CLI.
    void run() {
        core::callProcedure<CashForm>(core::RequestCode());
        list->formReturned();
    }
};

}  // namespace

// The number is tested before the client, so 3 gives "Консоль 03" even if a client was found, and
// 0 gives "Консоль 00". Above 8, a found client gives its clipped name, and 100 without one gives
// "Нет клиента 100".
std::string partyName(rt::Long id, std::string_view clientName, bool clientFound) {
    if (id <= 8) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02ld", static_cast<long>(id));
        return std::string("Консоль "_cp) + buf;
    }
    if (clientFound) return std::string(rt::clip(clientName));
    return std::string("Нет клиента "_cp) + std::to_string(id);
}

namespace {

std::vector<core::RecordFile> bookFiles(std::vector<core::RecordFile> files) {
    files.insert(files.begin(), {&ACLI, &AKAS, &CLI, &KAS});
    return files;
}

}  // namespace

CashBookList::CashBookList(std::string name, std::vector<core::RecordFile> files)
    : ListTemplate(std::move(name), KAS, bookFiles(std::move(files))) {
    // Payer and receiver are both clients but need separate buffers, since a row shows the two at
    // once.
    view().join(ACLI, "BY_ID", {"ID_OUT"});
    view().join(CLI, "BY_ID", {"ID_IN"});
    useForm<FormCall>(this);
}

void CashBookList::layoutBook(rt::Window& w, std::string_view caption) {
    w.setCaption(caption);
    w.setSize(420, 260);
    rt::Control& list = listBox(kList,
                                "56L(2)|MI~Дата создания~@d6@34L(2)|M~Время~@t1@56L(2)|M~Дата платежа~@d6@"
                                "80R(2)|M/~Сумма~@n-18.2@160L(2)|M~Плательщик~@s80@200L(2)|M~Получатель~@s200@"_cp,
                                8);
    list.icons = {"No.Ico", "Yes_No.Ico", "yes.Ico"};
    // The six column() calls follow the order of the six headings above. The icon number counts
    // from 1: Prov 0 takes No.Ico, 2 takes Yes_No.Ico, and other values take yes.Ico.
    column([] {
        rt::ListCell c(std::to_string(KAS->Date));
        c.icon = KAS->Prov == 0 ? 1 : KAS->Prov == 2 ? 2 : 3;
        return c;
    });
    column(KAS->Time);
    column(KAS->Date_Kas);
    column(KAS->Many);
    // The joined record counts as found only if its ID matches the operation's and is not 0, the
    // ID of a blank record.
    column([] { return partyName(KAS->ID_OUT, ACLI->Name.view(), ACLI->ID == KAS->ID_OUT && ACLI->ID != 0); });
    column([] { return partyName(KAS->ID_IN, CLI->Name.view(), CLI->ID == KAS->ID_IN && CLI->ID != 0); });
    extra(*ACLI);
    extra(*CLI);

    w.radioGroup(kKind, {}, rt::bind(Nal));
    w.into(kKind);
    w.radio(kCash, "Наличные"_cp, "0");
    w.radio(kNonCash, "Безналичные"_cp, "1");
    w.into(0);
    w.prompt(kAllPrompt, "Итого:"_cp);
    w.readOnlyEntry(kAll, rt::bind(allTotal_), "@n-18.2");
    w.prompt(kKindPrompt, "Наличными:"_cp);
    w.readOnlyEntry(kKindTotal, rt::bind(kindTotal_), "@n-18.2");

    // Nal is the name bound in setup() and KAS:Nal the record's field; all four tabs share this
    // filter.
    const std::string kind = "(Nal = KAS:Nal)";
    sheet(kSheet);
    sortTab(kTabCreated, "По дате создания"_cp, {.key = "BY_DATE_CREATE", .filter = kind, .locator = core::Locator::Entry});
    locatorEntry(kCreatedPrompt, kCreated, "Дата внесения операции"_cp, KAS->Date, "@d6");
    sortTab(kTabDate, "По дате операции"_cp, {.key = "BY_DATE", .filter = kind, .locator = core::Locator::Entry});
    locatorEntry(kDatePrompt, kDateEntry, "Дата кассовой операции"_cp, KAS->Date_Kas, "@d6");
    // The range covers the first part of the key, and prime puts the receiver into it; the payer
    // tab does the same with Current_Cli.
    sortTab(kTabIn, "По получателю"_cp,
            {.key = "BY_IN", .filter = kind, .range = 1, .prime = [this] { KAS->ID_IN = receiver_; }});
    button(kReceiverButton, "Получатель"_cp, [this] { chooseReceiver(); });
    sortTab(kTabOut, "По плательщику"_cp,
            {.key = "BY_OUT", .filter = kind, .range = 1, .prime = [this] { KAS->ID_OUT = Current_Cli; }});
    button(kPayerButton, "Плательщик"_cp, [this] { choosePayer(); });
    w.into(0);
}

void CashBookList::setup() {
    bindLocal("Nal", Nal);
    bindLocal("Current_Cli", Current_Cli);
    bindLocal("Receiver", receiver_);
}

void CashBookList::onOpened() { ShowCashTotals(); }

void CashBookList::onHelp() { rt::beep(); }

void CashBookList::ShowCashTotals() {
    CashTotals t;
    const Result o = readCashTotals(t);
    // A failure is told once, not at each refresh: totalsTold_ stays set while reading fails, and
    // a success clears it, so a later failure is told again.
    if (!o.done() && !totalsTold_) core::posting::tell(o);
    totalsTold_ = !o.done();
    allTotal_ = t.all;
    kindTotal_ = t.ofKind(Nal);
    rt::Window& w = window();
    w.setText(kKindPrompt, Nal == 0 ? "Наличными:"_cp : "Безналичными:"_cp);
    w.display(kAll);
    w.display(kKindTotal);
}

void CashBookList::formReturned() {
    if (CLI->ID != receiver_) {
        receiver_ = CLI->ID;
        // Order 3 is the third tab made in layoutBook, the only one ranged on receiver_; the other
        // orders show the same rows whoever the receiver is. Moving the tabs means changing this
        // number.
        if (currentOrder() == 3) forceRefresh = true;
    }
    ShowCashTotals();
}

void CashBookList::rebuild() {
    forceRefresh = true;
    RefreshWindow();
}

void CashBookList::kindChanged() {
    ShowCashTotals();
    rebuild();
}

// Works on the caller's member through the reference. CLI->ID and the request code are set before
// the call, and the response is checked straight after it. If nothing was selected the party stays
// as it was, but the list is rebuilt in either case.
void CashBookList::chooseClient(rt::Long& client) {
    rereadHighlighted();
    CLI->ID = client;
    core::RequestCode() = Request::Select;
    core::callNamed(core::Proc::Browse_CLI);
    if (core::ResponseCode() == Response::Completed) client = CLI->ID;
    rebuild();
}

void CashBookList::chooseReceiver() { chooseClient(receiver_); }

void CashBookList::choosePayer() { chooseClient(Current_Cli); }

void CashBookList::onEvent(const rt::WindowEvent& ev) {
    if (ev.event == rt::Ev::Accepted && ev.control == kKind) kindChanged();
}

}  // namespace cash
