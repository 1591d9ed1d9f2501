#pragma once
// Real data files in a temporary folder for the tests of the integrity routines, with
// helpers that add records and look at what is stored.

#include <functional>
#include <vector>

#include "core/data/data_test_util.h"
#include "core/data/records.h"
#include "core/integrity/saved_keys.h"
#include "core/saved_error.h"
#include "platform/thread/per_thread.h"

namespace core::testing {

inline constexpr int kMode = rt::FileBase::kReadWriteDenyNone;

class IntegrityTest : public DataTest {
protected:
    void TearDown() override {
        savedKeys() = SavedKeys{};
        DataTest::TearDown();
    }

    // Adds records; the file is left open or closed as it was.
    template <class T>
    void add(rt::FileRef<T>& f, std::initializer_list<T> rows) {
        const bool wasOpen = f.isOpen();
        if (!wasOpen) {
            ASSERT_EQ(f.open(kMode, true), 0);
        }
        for (const T& r : rows) {
            f.rec() = r;
            ASSERT_EQ(f.add(), 0) << f.label();
        }
        if (!wasOpen) f.close();
    }

    // The stored records, in stored order, as another program thread reads them.
    template <class T>
    std::vector<T> stored(rt::FileRef<T>& f) {
        rt::ThreadContext other;
        rt::ThreadContext* mine = rt::ThreadContext::makeCurrent(&other);
        std::vector<T> rows;
        if (f.open(kMode, true) == 0) {
            f.setStoredOrder();
            while (f.next() == 0) rows.push_back(f.rec());
            f.close();
        }
        rt::ThreadContext::makeCurrent(mine);
        return rows;
    }
    template <class T, class V>
    std::vector<V> storedField(rt::FileRef<T>& f, V T::*field) {
        std::vector<V> values;
        for (const T& r : stored(f)) values.push_back(r.*field);
        return values;
    }

    // Opens the file and makes the record with this primary key value current, as a form does.
    template <class T>
    void takeUp(rt::FileRef<T>& f, std::string_view key, const std::function<void(T&)>& keyValue) {
        if (!f.isOpen()) {
            ASSERT_EQ(f.open(kMode, true), 0);
        }
        f.clear();
        keyValue(f.rec());
        ASSERT_EQ(f.get(key), 0) << f.label();
    }

    // Runs body as another program thread, on its own instances of the files.
    void elsewhere(const std::function<void()>& body) {
        rt::ThreadContext* mine = rt::ThreadContext::makeCurrent(&other_);
        body();
        rt::ThreadContext::makeCurrent(mine);
    }

private:
    rt::ThreadContext other_;
};

inline Goods goods(Long id, Long type = 0) {
    Goods g{};
    g.ID = id;
    if (type) g.ID_TTV = std::to_string(type);
    g.Name = "goods " + std::to_string(id);
    return g;
}
inline DisposalPriority priority(Long goodsId, Long no, Long supplier = 300) { return {goodsId, no, supplier, 50}; }
inline WaybillLine line(Long id, Long waybill, Long goodsId) {
    WaybillLine l{};
    l.ID = id;
    l.ID_HN = waybill;
    l.ID_Tov = goodsId;
    return l;
}
inline Reservation reservation(Long goodsId, Long client) {
    Reservation r{};
    r.ID_STV = goodsId;
    r.ID_CLI = client;
    r.ID_QLT = 1;
    return r;
}
inline GoodsIdRow row(rt::Short no, Long goodsId) {
    GoodsIdRow r{};
    r.NO = no;
    r.ID = std::to_string(goodsId);
    return r;
}
inline Client client(Long id, std::string_view name) {
    Client c{};
    c.ID = id;
    c.Name = name;
    return c;
}
inline CashOperation cash(Long id, Long to, Long from) {
    CashOperation k{};
    k.ID = id;
    k.ID_IN = to;
    k.ID_OUT = from;
    return k;
}
inline WaybillHeader waybill(Long id, Long from, Long to) {
    WaybillHeader h{};
    h.ID = id;
    h.No = id;
    h.From = from;
    h.To_ = to;
    h.Date = 80000 + id;
    return h;
}

}  // namespace core::testing
