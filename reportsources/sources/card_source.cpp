/*
 * Runs a card report in two nested starts on one thread. The outer start finds the thread's
 * CardRun inactive, marks it active, stores its hand-over there and opens the card window; the
 * window then starts the source again, and that inner start sees the active run, takes the stored
 * hand-over and goes on to print.
 */
#include "reportsources/sources/card_source.h"

#include "core/framework/procedure_table.h"
#include "core/params/parameter_globals.h"
#include "core/start_settings.h"
#include "platform/text/cp1251.h"
#include "platform/thread/per_thread.h"
#include "reportsources/sources/shared_names.h"

namespace reportsources {

using namespace rt::literals;

namespace {
struct CardRuns {
    CardRun client, goods;
};
}  // namespace

CardRun& clientCardRun() { return rt::perThread<CardRuns>().client; }
CardRun& goodsCardRun() { return rt::perThread<CardRuns>().goods; }

CardSource::CardSource(std::string_view kind, std::string_view cardProcedure, CardRun& run, SourceFace face)
    : SourceFrame(kind, std::move(face)), cardProcedure_(cardProcedure), run_(run) {
    // The array counts from 1, like the nine names it copies.
    for (std::size_t n = 1; n <= 9; ++n) card_.H_склад[n] = core::Qlt_Name[n].view();
    card_.signers.take();
}

HandOver CardSource::takeOver() { return run_.active ? run_.handOver : takeHandOver(); }

bool CardSource::prepare(bool design) {
    if (design || run_.active) return true;
    // The destructor ends the run even if openCard throws; a run left active would make the next
    // outer start print at once without a window.
    struct Active {
        CardRun& run;
        Active(CardRun& r, HandOver h) : run(r) { run.active = true, run.handOver = std::move(h); }
        ~Active() { run.active = false, run.handOver = {}; }
    } active(run_, handOver());
    openCard();
    // False tells the frame to print nothing for the outer start.
    return false;
}

void CardSource::openCard() { core::callNamed(cardProcedure_); }

std::vector<DictionaryName> CardSource::cardNames() const {
    std::vector<DictionaryName> names = {{"Наименование склада"_cp, "H_склад"_cp, "@s40"}};
    for (const DictionaryName& n : signerNames()) names.push_back(n);
    names.push_back({"Тип оплаты"_cp, "TypePay", "@s30"});
    return names;
}

void CardSource::bindCardNames(NameBinder& b) {
    b.bindVariable("H_склад"_cp, &card_.H_склад);
    card_.signers.bind(b);
    b.bindVariable("TypePay", &card_.TypePay);
}

}  // namespace reportsources
