#include "refbooks/engine/goods_saves.h"

#include "core/data/file_use.h"
#include "core/data/new_id.h"
#include "core/data/records/critical_operations.h"
#include "core/data/records/reservations.h"
#include "core/data/records/selection_lines.h"
#include "core/data/records/waybill_lines.h"
#include "core/names/warehouses.h"
#include "platform/datetime/date.h"
#include "platform/errors/error_state.h"
#include "platform/store/transaction.h"
#include "platform/text/cp1251.h"

#include <chrono>
#include <optional>
#include <vector>

namespace refbooks::engine {

using namespace rt::literals;
using core::NData;
using core::OOP;
using core::RES;
using core::SEL;
using core::STV;
using core::posting::ending;
using core::posting::Refusal;
using core::posting::refusal;
using Tx = std::optional<rt::store::Transaction>;

namespace {

// Begun over the files: a start that fails is tried again, 10 attempts in all.
bool begin(Tx& tx, const std::vector<rt::FileBase*>& files) {
    for (int attempt = 0; attempt < 10 && !(tx && *tx); ++attempt) {
        tx.reset();
        tx.emplace(files, rt::store::Transaction::Options{.timeout = std::chrono::milliseconds(1000)});
    }
    return static_cast<bool>(*tx);
}

Result notBegun() {
    return refusal(Refusal::Busy, "Не могу начать транзакцию STV&OOP"_cp, "Ошибка"_cp, core::posting::Icon::None);
}

// The runtime's error text, a blank and the file's name.
std::string failure(const rt::FileBase& file) { return rt::errorText() + " " + file.filePath(); }

// A failed write or commit told in a message; the form ends.
Result failed(std::string text) {
    Result r = ending(text);
    r.why = Refusal::Failed;
    return r;
}
Result failed(const rt::FileBase& file) { return failed(failure(file)); }

// A failed write told in the runtime's stop box alone; the form ends.
Result stopped(std::string text) {
    Result r = failed(std::string());
    r.stop = std::move(text);
    return r;
}

// Commits; a commit that fails is rolled back and told like a failed write.
Result committed(rt::store::Transaction& tx) {
    if (tx.commit() == 0) return core::posting::done();
    return failed(rt::errorText());
}

// The log of the goods: the stock at opening, the console, the user and the moment.
void prepareLog(const GoodsSave& s) {
    OOP.clear();
    OOP->ID_STV = s.goods.ID;
    for (std::size_t n = 1; n <= core::AllWarehouses; ++n) OOP->ChangeT[n] = s.opened.Ost[n].value();
    OOP->Place = s.place;
    OOP->Man = s.man;
    OOP->Date = rt::today();
    OOP->Time = rt::clockTime();
}

// The goods written with the stock as read at opening.
Result writeUnchangedStock(rt::store::Transaction& tx, const GoodsSave& s) {
    *STV = s.goods;
    for (std::size_t n = 1; n <= core::AllWarehouses; ++n) STV->Ost[n] = s.opened.Ost[n].value();
    if (STV.put() != 0) return stopped(rt::errorText());
    return committed(tx);
}

}  // namespace

Result insertGoods(const GoodsSave& s) {
    Tx tx;
    if (!begin(tx, {&OOP, &STV})) return notBegun();
    *STV = s.goods;
    if (STV.add() != 0) return stopped(failure(STV));
    return committed(*tx);
}

Result changeGoods(const GoodsSave& s) {
    Tx tx;
    if (!begin(tx, {&OOP, &STV})) return notBegun();
    return writeUnchangedStock(*tx, s);
}

Result correctGoodsStock(const GoodsSave& s, const Confirm& confirm) {
    Tx tx;
    if (!begin(tx, {&OOP, &STV})) return notBegun();
    prepareLog(s);
    bool any = false;
    for (std::size_t n = 1; n <= core::AllWarehouses; ++n) {
        OOP->ChangeT[n] = s.opened.Ost[n].value() - s.goods.Ost[n].value();
        any = any || !OOP->ChangeT[n].value().isZero();
    }
    if (!any) return writeUnchangedStock(*tx, s);
    OOP->ID = core::GetNewID(OOP);
    if (!confirm()) return ending("Операция отменена."_cp);
    if (OOP.add() != 0) return failed(OOP);
    *STV = s.goods;
    if (STV.put() != 0) return failed(STV);
    return committed(*tx);
}

Result deleteGoods(const GoodsSave& s, core::GoodsHolder* holder) {
    // The files whose records may name the goods are held too, so that none comes
    // meanwhile; the transaction ends before they are closed.
    const std::vector<rt::FileBase*> holders{&NData, &RES, &SEL};
    const core::FileUse held(holders);
    Tx tx;
    if (!begin(tx, {&OOP, &STV, &NData, &RES, &SEL})) return notBegun();
    if (const core::GoodsHolder h = core::goodsHeldBy(s.goods.ID); !h.file.empty()) {
        if (holder) *holder = h;
        return refusal(Refusal::InUse, h.file, {}, core::posting::Icon::None);
    }
    prepareLog(s);
    OOP->ID = core::GetNewID(OOP);
    *STV = s.goods;
    for (rt::FileBase* f : {static_cast<rt::FileBase*>(&OOP), static_cast<rt::FileBase*>(&STV)}) {
        if ((f == &OOP ? OOP.add() : STV.erase()) != 0) {
            Result r = failed(*f);
            r.stop = rt::errorText() + f->filePath();
            return r;
        }
    }
    return committed(*tx);
}

}  // namespace refbooks::engine
