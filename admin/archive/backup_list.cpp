#include "admin/archive/backup_list.h"

#include "admin/engine/archive_run.h"
#include "admin/engine/marks.h"
#include "core/data/records.h"
#include "core/framework/procedure.h"
#include "core/names/procedure_names.h"
#include "platform/text/cp1251.h"
#include "platform/view/view.h"

namespace admin {

using namespace rt::literals;
using core::ACLI;
using core::CLI;
using core::HN;

BackupList::BackupList()
    : ArchiveWindow(core::Proc::Browse_Backup, HN,
                    {&ACLI, &core::BN, &CLI, &HN, &core::IDAUTO, &core::NData, &core::OOP, &core::STP}) {
    view().join(CLI, "BY_ID", {"From"});
    view().join(ACLI, "BY_ID", {"To_"});
    useNamedForm(core::Proc::Update_Select_HN);
}

void BackupList::layout(rt::Window& w) {
    w.setCaption("Архивация данных"_cp);
    w.setIcon("ARC.ICO");
    archiveList("11L(2)|MI~~@n1@29R(2)|M~№~@n6@47R(2)|M~Дата~@d6@"
                "[160L(2)|M~Продавец~@s40@160L(2)|M~Покупатель~@s40@]|~Продавец/Покупатель~"
                "52R(2)|M~Сумма~@n-13.2@"_cp);
    markColumn(HN->Archive, 1);
    column(HN->No);
    column(HN->Date_N);
    partyColumns(HN->From, HN->To_);
    column(HN->Total);
    runControls(w, "Архивировать"_cp);
    const std::string filter = "((HN:Is_Pay = 1) and ((HN:From > 100) or (HN:To_ > 100)))";
    sheet(kSheet);
    sortTab(kByNo, "По номеру"_cp,
            {.key = "BY_NO", .filter = filter, .locator = core::Locator::Entry, .stops = core::Stops::Numeric});
    locatorEntry(kNoPrompt, kNo, "Поиск:"_cp, HN->No, "@n6");
    sortTab(kByDate, "По дате"_cp,
            {.key = "BY_DATE_N", .filter = filter, .locator = core::Locator::Entry, .stops = core::Stops::Numeric});
    locatorEntry(kDatePrompt, kDate, "Поиск:"_cp, HN->Date_N, "@d6");
    w.into(0);
}

core::posting::Result BackupList::mark(bool on) { return engine::markWaybills(on); }
core::posting::Result BackupList::pass(const engine::RunHooks& hooks) { return engine::archiveMarked(hooks); }
// The first letter is a Latin C.
std::string_view BackupList::savingText() const { return "Cохранение данных. Это может занять значительное время."_cp; }

namespace {

// The mark of one header, with a window of its own for the time of the change.
class HeaderMark : public core::Procedure {
public:
    HeaderMark() : Procedure(core::Proc::Update_Select_HN, {&HN}) {}

private:
    void layout(rt::Window& w) override { w.setCaption("Заголовок"_cp); }
    void onOpened() override {
        engine::toggleWaybill();
        ProcResponse = core::Response::Completed;
        window().close();
    }
};

}  // namespace

void Update_Select_HN() { core::callProcedure<HeaderMark>(core::RequestCode()); }

}  // namespace admin
