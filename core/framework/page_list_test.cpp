/*
 * Tests a page list that lives inside an update form: who answers the shared toolbar, how the list
 * calls its own record form, and how a restart reaches the screen. The client form runs on a
 * program thread of its own while the test drives its window from outside. Expected rows are read
 * from the goods file in the list's own order, so the screen is compared with the data and not
 * with fixed text.
 */
#include "core/framework/page_list.h"

#include "core/data/records/goods.h"
#include "core/framework/framework_test_util.h"
#include "core/framework/procedure_codes.h"
#include "core/framework/update_form.h"
#include "platform/text/clip.h"

#include <algorithm>
#include <memory>

namespace core::testing {
namespace {

constexpr std::string_view kNew = "Внесение новой записи"_cp;
constexpr int kName = 1, kArchived = 2, kList = 3, kInsert = 4, kChange = 5, kDelete = 6, kTakeBack = 7,
              kOk = 8, kCancel = 9;

// A client form with the goods in a list of its own window; archived goods only on request.
class ClientWithGoods : public UpdateForm {
public:
    ClientWithGoods() : UpdateForm("Update:CLI:Goods", CLI, {&CLI, &STV}), goods_(STV) {
        keepCaption();
        embed(goods_);
        goods_.useForm<GoodsForm>();
    }

private:
    void layout(rt::Window& w) override {
        w.setCaption("Клиент"_cp);
        w.entry(kName, rt::bind(CLI->Name), "@s40");
        w.check(kArchived, "Архив"_cp, rt::bind(archived_));
        goods_.listBox(kList, "160L(2)~Наименование~@s40@40R~Код~@n6@", 8);
        goods_.column(STV->Name);
        goods_.column(STV->ID);
        // The filter reads archived_ at the moment a record is tested, so ticking the box needs no
        // new sort order. With archived_ 0 a record whose Archive is 1 is refused; with archived_
        // 1 both kinds pass.
        goods_.sortOrder({.key = "BY_NAME", .accept = [this] { return archived_ || STV->Archive == 0; }});
        goods_.insertButton(kInsert, "Добавить"_cp);
        goods_.changeButton(kChange, "Изменить"_cp);
        goods_.deleteButton(kDelete, "Удалить"_cp);
        w.button(kTakeBack, "Форма"_cp);
        okButton(kOk);
        cancelButton(kCancel);
    }
    void onEvent(const rt::WindowEvent& ev) override {
        if (ev.event != rt::Ev::Accepted) return;
        if (ev.control == kArchived) {
            // The restarted page is rebuilt when the form refreshes, so RefreshWindow() has to
            // follow.
            goods_.restart();
            RefreshWindow();
        } else if (ev.control == kTakeBack) {
            FormToolbarSetup();
        }
    }

    rt::Byte archived_ = 0;
    PageList goods_;
};

class HostedList : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        savedStv = Stv_file;
        // The path must change before FileUse opens STV below, or the records would go to the file
        // named by the previous path.
        Stv_file = (dir / "Stv.tps").string();
        addClient(1, "Альфа"_cp);
        FileUse use{STV};
        for (int i = 1; i <= 30; ++i) {
            STV.clear();
            STV->ID = i;
            // 7 and 30 share no factor, so the 30 records get 30 different first letters and name
            // order differs from ID order: record 1 gets 0xC7, record 13 gets 0xC1 and record 30
            // gets 0xC0.
            STV->Name = std::string(1, static_cast<char>(0xC0 + (i * 7) % 30)) + " " + std::to_string(1000 + i);
            // Records 7, 14, 21 and 28 are archived, which leaves 26 for the normal view.
            STV->Archive = i % 7 == 0;
            ASSERT_EQ(STV.add(), 0);
        }
    }
    void TearDown() override {
        FrameworkTest::TearDown();
        Stv_file = savedStv;
    }
    // Names in BY_NAME order, archived ones only when asked.
    std::vector<std::string> names(bool archived, std::size_t n) {
        FileUse use{STV};
        std::vector<std::string> out;
        STV.setOrder("BY_NAME");
        while (STV.next() == 0 && out.size() < n)
            if (archived || STV->Archive == 0) out.push_back(std::string(rt::clip(STV->Name.view())));
        return out;
    }
    std::shared_ptr<rt::Long> open() {
        // Shared with the new thread, because open() returns while the form is still running; -1
        // stays until callProcedure() gives its response.
        auto response = std::make_shared<rt::Long>(-1);
        rt::start([response] {
            FileUse use{CLI};
            CLI.clear();
            CLI->ID = 1;
            CLI.get("BY_ID");
            *response = callProcedure<ClientWithGoods>(Request::Change);
        });
        ui->settle();
        return response;
    }
    rt::test::WindowDriver host() { return ui->window("Клиент"_cp); }
    std::vector<std::string> shown() {
        auto h = host();
        std::vector<std::string> out;
        for (int r = 1; r <= h.rows(kList); ++r) out.push_back(h.cell(kList, r, 0));
        return out;
    }
    bool pressTool(int button) {
        const bool sent = forwardToolbarPress(button, host().thread());
        ui->settle();
        return sent;
    }

    std::string savedStv;
};

TEST_F(HostedList, TheListCallsItsFormAndServesTheToolbarWhileItHasTheFocus) {
    open();
    auto h = host();
    EXPECT_EQ(shown(), names(false, 8));
    const SharedToolbar& t = sharedToolbar();
    EXPECT_TRUE(t.enabled(Tool::Insert));
    EXPECT_EQ(t.tooltip(Tool::Insert), "Добавить новую запись"_cp);
    EXPECT_FALSE(t.enabled(Tool::Ditto));

    // Focus elsewhere: the record buttons do nothing, nor does the form save.
    ASSERT_NE(h.focused(), kList);
    // A true result says that the press was delivered, not that it had an effect; the two checks
    // below show that neither the list nor the form acted.
    ASSERT_TRUE(pressTool(Tool::Insert));
    EXPECT_FALSE(ui->isOpen(kNew));
    EXPECT_TRUE(ui->isOpen("Клиент"_cp));

    h.focusOn(kList);
    ASSERT_TRUE(pressTool(Tool::Insert));
    auto form = ui->window(kNew);
    form.type("Код:"_cp, "501");
    form.type("Наименование:"_cp, "Ящик"_cp);
    ASSERT_TRUE(forwardToolbarPress(Tool::Insert, form.thread()));  // save and add another
    ui->settle();
    auto again = ui->window(kNew);
    again.type("Код:"_cp, "502");
    again.type("Наименование:"_cp, "Абажур"_cp);
    again.press(GoodsForm::kOk);
    EXPECT_FALSE(ui->isOpen(kNew));
    EXPECT_EQ(h.cell(kList, h.selected(kList), 0), "Абажур"_cp);
    // The limit of 40 exceeds the 32 records expected, 30 from SetUp and two just added, so the
    // size is a full count.
    EXPECT_EQ(names(true, 40).size(), 32u);

    // Delete from the keys: the row goes, the page stays full.
    h.key(kList, rt::Key::Delete);
    ui->window("Удаление записи"_cp).press(GoodsForm::kOk);
    EXPECT_EQ(names(true, 40).size(), 31u);
    const auto after = shown();
    EXPECT_EQ(std::find(after.begin(), after.end(), "Абажур"_cp), after.end());
    EXPECT_EQ(after.size(), 8u);
}

TEST_F(HostedList, TheFormTakesTheToolbarBack) {
    auto response = open();
    auto h = host();
    h.type(kName, "Бета"_cp);
    h.press(kTakeBack);
    EXPECT_TRUE(sharedToolbar().enabled(Tool::Ditto));
    // In the test above, focus on the list was enough for it to get the press. After kTakeBack the
    // form keeps the toolbar, so Insert saves and closes the form.
    h.focusOn(kList);
    ASSERT_TRUE(pressTool(Tool::Insert));  // now the form's save and add another
    EXPECT_FALSE(ui->isOpen(kNew));
    EXPECT_FALSE(ui->isOpen("Клиент"_cp));
    EXPECT_EQ(*response, Response::Completed);
    EXPECT_EQ(stored(), std::vector<std::string>{"1 " + std::string("Бета"_cp)});
}

TEST_F(HostedList, ARestartRebuildsFromTheTopAtTheHostsRefresh) {
    open();
    auto h = host();
    h.key(kList, rt::Key::PgDn);
    // Confirms that the list has left its first page; otherwise a rebuild from the top would look
    // the same as none.
    ASSERT_NE(shown(), names(false, 8));
    h.check(kArchived, true);
    EXPECT_EQ(shown(), names(true, 8));
    EXPECT_EQ(h.selected(kList), 1);
}

}  // namespace
}  // namespace core::testing
