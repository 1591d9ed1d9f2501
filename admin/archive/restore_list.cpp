#include "admin/archive/restore_list.h"

#include "admin/engine/marks.h"
#include "admin/engine/restore_run.h"
#include "core/data/records.h"
#include "core/framework/procedure.h"
#include "core/names/procedure_names.h"
#include "platform/text/cp1251.h"
#include "platform/view/view.h"

namespace admin {

using namespace rt::literals;
using core::ACLI;
using core::BN;
using core::CLI;

RestoreList::RestoreList()
    : ArchiveWindow(core::Proc::Browse_Restore, BN,
                    {&ACLI, &BN, &CLI, &core::HN, &core::IDAUTO, &core::NData, &core::OOP, &core::STP}) {
    view().join(CLI, "BY_ID", {"FROM"});
    view().join(ACLI, "BY_ID", {"TO_"});
    useNamedForm(core::Proc::Update_Select_BN);
}

void RestoreList::layout(rt::Window& w) {
    w.setCaption("Восстановление данных"_cp);
    w.setIcon("ARC.ICO");
    archiveList("13L(2)|MI~~@n1@[53R(2)|M~Дата~@d6@56R(2)|M~Время~@t1@]|~Дата архива~28R(2)|M~№~@n6@"
                "[160L(2)|M~Продавец~@s40@160L(2)|M~Покупатель~@s40@]|~Продавец/Покупатель~"
                "52R(2)|M~Сумма накладной~@n-13.2@"_cp);
    markColumn(BN->ARCHIVE, 0);
    column(BN->DATEA);
    column(BN->TIMEA);
    column(BN->NO);
    partyColumns(BN->FROM, BN->TO_);
    column(BN->TOTAL);
    runControls(w, "Восстановить"_cp);
    sheet(kSheet);
    sortTab(kByArchive, "По дате архива"_cp,
            {.key = "BY_ARC", .locator = core::Locator::Entry, .stops = core::Stops::Numeric});
    locatorEntry(kArchivePrompt, kArchiveDate, "Поиск:"_cp, BN->DATEA, "@d6");
    sortTab(kByNo, "По номеру"_cp, {.key = "BY_NO", .locator = core::Locator::Entry, .stops = core::Stops::Numeric});
    locatorEntry(kNoPrompt, kNo, "Поиск:"_cp, BN->NO, "@n6");
    // The archive has no order of its own but its ids.
    sortTab(kById, "По дате"_cp, {.key = "BY_ID"});
    sortTab(kByFrom, "По продавцу"_cp, {.key = "BY_FROM"});
    sortTab(kByTo, "По покупателю"_cp, {.key = "BY_TO_"});
    w.into(0);
}

std::string RestoreList::popupText(bool anyRows) const {
    return std::string(anyRows ? "&Изменить"_cp : "~&Изменить"_cp);
}

core::posting::Result RestoreList::mark(bool on) { return engine::markArchived(on); }
core::posting::Result RestoreList::pass(const engine::RunHooks& hooks) { return engine::restoreMarked(hooks); }
std::string_view RestoreList::savingText() const {
    return "Восстановление данных. Это может занять значительное время."_cp;
}

namespace {

class ArchiveMark : public core::Procedure {
public:
    ArchiveMark() : Procedure(core::Proc::Update_Select_BN, {&BN}) {}

private:
    void layout(rt::Window& w) override { w.setCaption("Заголовок"_cp); }
    void onOpened() override {
        engine::toggleArchived();
        ProcResponse = core::Response::Completed;
        window().close();
    }
};

}  // namespace

void Update_Select_BN() { core::callProcedure<ArchiveMark>(core::RequestCode()); }

}  // namespace admin
