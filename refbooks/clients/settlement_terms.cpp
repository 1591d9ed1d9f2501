/*
 * Shows and edits the debit and credit counters of the client in the CLI buffer. layout() binds
 * the fields straight to the buffer, so typing changes CLI at once; setup() works on the controls
 * layout() built, locking those in the outer group and taking the payment type captions from STP.
 * The check box kEdit unlocks them through onEvent(). Only ok() runs netSettlements(), which
 * reduces each pair to one side and rebuilds the overall pair from the results.
 */
#include "refbooks/clients/settlement_terms.h"

#include "core/data/records/parameters.h"
#include "core/names/procedure_names.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/binding.h"
#include "platform/window/message_box.h"

#include <array>

namespace refbooks {

using namespace rt::literals;
using core::CLI;
using core::STP;

namespace {

constexpr std::size_t kTypes = 8;

// Both counters of a pair put to one side: the greater keeps the difference.
template <class F>
void net(F& debit, F& credit) {
    // 500 against 200 becomes 300 and 0. Equal counters take the else branch, where both end at 0.
    if (debit > credit) {
        debit = debit.value() - credit.value();
        credit = 0;
    } else {
        credit = credit.value() - debit.value();
        debit = 0;
    }
}

std::string_view tipCurrent() { return "Текущее значение дебета (кредита)"_cp; }
std::string_view tipMax() { return "Максимально-допустимое значение"_cp; }

}  // namespace

void netSettlements(core::Client& c) {
    // The overall pair starts from zero, so values typed into it do not survive the netting.
    c.Current[1] = 0;
    c.Current[2] = 0;
    // d is the debit element of a type and d + 1 its credit: 5 and 6 for type 1, 19 and 20 for
    // type 8. Starting at 5 passes over the turnovers in 3 and 4.
    for (std::size_t d = 5; d <= 19; d += 2) {
        net(c.Current[d], c.Current[d + 1]);
        // After net() one side is 0, so the greater side holds the whole difference; an equal pair
        // adds 0 to the credit.
        if (c.Current[d] > c.Current[d + 1])
            c.Current[1] += c.Current[d].value();
        else
            c.Current[2] += c.Current[d + 1].value();
    }
    net(c.Current[1], c.Current[2]);
}

SettlementTerms::SettlementTerms() : Procedure(core::Proc::Update_Cli_Dop_Many, {&CLI, &STP}) {}

// One row of a pair: the label, the current value, the limit and the stop flag of `element`,
// numbered from `first` (the label).
void SettlementTerms::counterRow(int first, std::string_view label, std::size_t element) {
    rt::Window& w = window();
    w.prompt(first, label);
    w.entry(first + 1, rt::bind(CLI->Current[element]), "@n-17.2").tooltip = tipCurrent();
    w.sameRow();
    w.entry(first + 2, rt::bind(CLI->Max[element]), "@n-17.2").tooltip = tipMax();
    w.sameRow();
    w.check(first + 3, "Остановить операции при превышении лимита"_cp, rt::bind(CLI->Stop_OP[element])).tooltip =
        "Останавливать операции при превышении лимита"_cp;
}

void SettlementTerms::typeGroup(rt::Window& w, int k, std::string_view caption) {
    // For k = 2 the group is 40 and the elements are 7 and 8. A row takes four numbers, so the
    // debit row is 41..44 and the credit row 45..48, which the offsets kCurrentDebit and the rest
    // rely on.
    const int g = typeGroup(k);
    const std::size_t debit = 2 * static_cast<std::size_t>(k) + 3;
    w.group(g, caption);
    w.into(g);
    counterRow(g + 1, "Дебет"_cp, debit);
    counterRow(g + 5, "Кредит"_cp, debit + 1);
}

void SettlementTerms::layout(rt::Window& w) {
    w.setCaption("Порядок расчетов"_cp);
    w.group(kGroup, "Порядок расчетов"_cp);
    w.into(kGroup);
    w.prompt(2, "Текущее"_cp);
    w.sameRow();
    w.prompt(3, "Максимальное"_cp);
    w.sameRow();
    w.prompt(4, "Останавливать"_cp);
    counterRow(5, "Дебет"_cp, 1);
    counterRow(9, "Кредит"_cp, 2);
    w.prompt(13, "Дебет"_cp);
    w.entry(kTurnDebit, rt::bind(CLI->Current[3]), "@n-17.2").tooltip = tipCurrent();
    w.prompt(15, "Кредит"_cp);
    w.entry(kTurnCredit, rt::bind(CLI->Current[4]), "@n-17.2").tooltip = tipCurrent();
    button(kReset, "Сбросить"_cp, [this] { resetTurnovers(); }).tooltip =
        "Сбросить значения оборотов дебета и кредита"_cp;

    static const std::array<std::string_view, kTypes> captions = {
        "\"Ручная\" оплата"_cp,      "Оплата наличными"_cp, "Оплата безналичными"_cp, "Операции товарообмена"_cp,
        "Реализация"_cp,             "Оплата по сроку"_cp,  "Кредитная линия"_cp,     "Любые расчеты"_cp,
    };
    w.sheet(kSheet);
    for (int t = 0; t < 2; ++t) {
        const int tab = t == 0 ? kTab1 : kTab2;
        // typeGroup() leaves the insertion point inside a group, so it is set back to the sheet
        // before each tab and to the tab before each group. The first pass places types 1..4, the
        // second 5..8.
        w.into(kSheet);
        w.tab(tab, "Разрешенные суммы"_cp);
        for (int k = 4 * t + 1; k <= 4 * t + 4; ++k) {
            w.into(tab);
            typeGroup(w, k, captions[static_cast<std::size_t>(k - 1)]);
        }
    }
    // Back at window level: kEdit and kOk stay outside kGroup, so setEditable() cannot lock the
    // box that unlocks the fields.
    w.into(0);
    w.check(kEdit, "Редактировать"_cp, rt::bind(edit_), "1", "0");
    button(kOk, "Ок"_cp, [this] { ok(); }).isDefault = true;
}

void SettlementTerms::setup() {
    setEditable(false);
    readTypeNames();
}

// Every field, check box and button inside the group. The groups, the sheet and its tabs stay
// enabled, so that both tabs can be read (a disabled container disables its contents on screen).
void SettlementTerms::setEditable(bool on) {
    rt::Window& w = window();
    for (const rt::Control* c : w.controls()) {
        if (c->isContainer()) continue;
        // The whole chain of parents is climbed, because a payment field lies below its type
        // group, a tab and the sheet before kGroup is reached.
        for (int p = c->parent; p != 0; p = w.at(p).parent) {
            if (p == kGroup) {
                w.setEnabled(c->number, on);
                break;
            }
        }
    }
}

// The names of the payment types (STP:ID 1, 2, 4 ... 128) replace the designed captions.
void SettlementTerms::readTypeNames() {
    // The loop below overwrites the STP buffer, so its record is kept and put back afterwards.
    const core::Parameter kept = *STP;
    STP.setOrder("BY_ID");
    // Identifiers come in ascending order, so the first one of 256 or more ends the search. Within
    // the range 64 matches k = 7, while 3 is no power of two and names no group.
    while (STP.next() == 0 && STP->ID < 256) {
        for (int k = 1; k <= static_cast<int>(kTypes); ++k)
            if (STP->ID == (rt::Long{1} << (k - 1))) window().setText(typeGroup(k), rt::clip(STP->Data.view()));
    }
    *STP = kept;
}

void SettlementTerms::onEvent(const rt::WindowEvent& ev) {
    if (ev.event == rt::Ev::Accepted && ev.control == kEdit) setEditable(edit_ != 0);
}

void SettlementTerms::resetTurnovers() {
    if (rt::message("Вы действительно хотите сбросить обороты дебета и кредита"_cp, {}, rt::Icon::Stop,
                    rt::Button::Yes | rt::Button::No) != rt::Button::Yes)
        return;
    // The turnovers restart from the overall pair as it stands in the buffer, not from zero: with
    // 40 in element 1, element 3 becomes 40.
    CLI->Current[3] = CLI->Current[1].value();
    CLI->Current[4] = CLI->Current[2].value();
    window().display();
}

void SettlementTerms::ok() {
    netSettlements(*CLI);
    window().display();
    window().close();
}

}  // namespace refbooks
