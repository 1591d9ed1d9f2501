/*
 * Posts a waybill's total to its party and marks the header presented. The two public functions
 * differ only in the Side they pass to present, which guards the HN buffer around post. Inside the
 * transaction post reads the header, then the party, then the payment type, changes the counters
 * in the CLI buffer, and writes the party before the header. Each early return leaves before the
 * commit, so neither write is kept.
 */
#include "stock/engine/waybill_presenting.h"

#include "core/data/file_use.h"
#include "platform/errors/error_state.h"
#include "platform/store/transaction.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "stock/engine/sale_rules.h"

#include <chrono>
#include <string>

namespace stock::engine {

using namespace rt::literals;
using core::CLI;
using core::HN;
using core::STP;
using rt::Decimal;

namespace {

// The side picks the party, the counters to move, the header field that takes the operator's name
// and the length of error texts.
enum class Side { Sale, Receipt };

// A receipt's texts are cut to 32 characters, a sale's are whole.
std::string cut(std::string text, Side side) {
    if (side == Side::Receipt && text.size() > 32) text.resize(32);
    return text;
}

void add(core::Client& c, int n, const Decimal& amount) {
    auto& v = c.Current[static_cast<std::size_t>(n)];
    v = v.value() + amount;
}

// The postings of the total to the party in the CLI buffer; a refusal text, or empty.
std::string postTotal(core::Client& c, Side side, const Decimal& total, int n, std::string_view payTypeName) {
    if (side == Side::Receipt) {
        // Counter 3 gathers receipts without netting. For a total of 100 against a credit of 30 in
        // [2], counter 1 ends at 70 and counter 2 at 0.
        add(c, 3, total);
        add(c, 1, total);
        net(c, 1);
        add(c, n, total);
        net(c, n);
        return {};
    }
    // A sale's total meets the buyer's limits as a new line of that amount does.
    return insertRefusal(c, total, n, rt::clip(payTypeName)).value_or(std::string());
}

Result post(Side side, const core::WaybillHeader& keep, std::string_view operatorName,
                   core::WaybillHeader& written) {
    rt::store::Transaction tx({&HN, &CLI}, {.locks = {}, .timeout = std::chrono::seconds(5)});
    if (!tx) return refusal(cut(rt::errorText() + "HN", side));
    HN.clear();
    HN->ID = keep.ID;
    if (HN.get("BY_ID") != 0) return refusal(cut(rt::errorText() + "HN", side));
    // This copy supplies the amounts to post and keep, because the form's header may be older than
    // the stored one.
    const core::WaybillHeader stored = *HN;
    if (stored.Is_Pay == 1) return alreadyPresented();

    // Party and payment type come from the form's header, so edits made there decide which
    // counters move.
    CLI->ID = side == Side::Sale ? keep.To_ : keep.From;
    if (CLI.get("BY_ID") != 0) {
        const std::string error = rt::errorText();
        return refusal(side == Side::Sale ? std::string("Ошибка чтения файла CLI "_cp) + error
                                                        : cut(error + "CLI", side));
    }
    STP->ID = keep.Pay_Type;
    // The pair is checked before the posting because n and n + 1 index the counter array directly.
    if (STP.get("BY_ID") != 0 || !validPair(STP->No)) {
        const std::string error = rt::errorText();
        return refusal(cut(std::string("Ошибка чтения файла STP "_cp) + error, side));
    }
    const std::string limit =
        postTotal(*CLI, side, stored.Total.value(), static_cast<int>(STP->No), STP->Data.view());
    // The counters have been raised in the buffer by now, so a refusal must return before CLI is
    // written.
    if (!limit.empty()) return ending(limit);
    if (CLI.put() != 0) return refusal(cut(rt::errorText() + "CLI", side));

    // The form's fields are kept except the amounts and the tax flag, which line postings and
    // repricing may have changed in the file since the form loaded them.
    core::WaybillHeader h = keep;
    h.Total = stored.Total.value();
    h.Current = stored.Current.value();
    h.UseNal = stored.UseNal;
    h.Is_Pay = 1;
    if (side == Side::Sale)
        h.From_Man = operatorName;
    else
        h.To_Man = operatorName;
    *HN = h;
    if (HN.put() != 0) return refusal(cut(rt::errorText() + "HN", side));
    if (tx.commit() != 0) return refusal(cut(rt::errorText() + "HN", side));
    // The caller's header is filled only after the commit has succeeded.
    written = h;
    return done();
}

Result present(Side side, const core::WaybillHeader& edited, std::string_view operatorName,
                      core::WaybillHeader& written) {
    core::FileUse files{HN, CLI, STP};
    // Both copies are taken before post reuses the HN buffer; if the caller passes that buffer
    // itself as edited, the form's values would otherwise be lost at the first read.
    const core::WaybillHeader buffer = *HN;
    const core::WaybillHeader keep = edited;
    core::WaybillHeader h{};
    // A counter that cannot hold the sum refuses the posting (rolled back).
    Result out = guarded([&] { return post(side, keep, operatorName, h); });
    *HN = buffer;
    if (out.done()) written = h;
    return out;
}

}  // namespace

// Repricing returns this same refusal, so both operations answer alike for a presented waybill.
Result alreadyPresented() {
    return refusal(core::posting::Refusal::AlreadyPosted, "Накладная уже предъявлена к оплате."_cp, {},
                   core::posting::Icon::None);
}

Result presentSale(const core::WaybillHeader& edited, std::string_view operatorName,
                          core::WaybillHeader& written) {
    return present(Side::Sale, edited, operatorName, written);
}

Result presentReceipt(const core::WaybillHeader& edited, std::string_view operatorName,
                             core::WaybillHeader& written) {
    return present(Side::Receipt, edited, operatorName, written);
}

}  // namespace stock::engine
