#pragma once
// Browse:Restore ("Восстановление данных"): the archive records with their restore mark, by
// archive date, number, id, sender or receiver. "&Изменить" toggles one mark
// (Update:Select:BN), "Отметить все" and "Снять все" set them in bulk, "Восстановить" runs
// engine::restoreMarked and tells its outcome.

#include "admin/archive/archive_window.h"

namespace admin {

class RestoreList : public ArchiveWindow {
public:
    static constexpr int kSheet = 8, kByArchive = 9, kArchivePrompt = 10, kArchiveDate = 11, kByNo = 12,
                         kNoPrompt = 13, kNo = 14, kById = 15, kByFrom = 16, kByTo = 17;

    RestoreList();

private:
    void layout(rt::Window& w) override;
    std::string popupText(bool anyRows) const override;
    int popupButton(int item) const override { return item == 1 ? kChange : 0; }
    core::posting::Result mark(bool on) override;
    core::posting::Result pass(const engine::RunHooks& hooks) override;
    std::string_view savingText() const override;
};

// Update:Select:BN: the mark of the archive record in the BN buffer toggled and written;
// ResponseCode 1.
void Update_Select_BN();

}  // namespace admin
