#pragma once
// Browse:Backup ("Архивация данных"): the paid waybills with a client, by number or by date,
// with their archive mark. "&Изменить" toggles the mark of one (Update:Select:HN), "Отметить
// все" and "Снять все" set it in bulk, "Архивировать" runs engine::archiveMarked and tells its
// outcome.

#include "admin/archive/archive_window.h"

namespace admin {

class BackupList : public ArchiveWindow {
public:
    static constexpr int kSheet = 8, kByNo = 9, kNoPrompt = 10, kNo = 11, kByDate = 12, kDatePrompt = 13, kDate = 14;

    BackupList();

private:
    void layout(rt::Window& w) override;
    std::string popupText(bool) const override { return {}; }
    core::posting::Result mark(bool on) override;
    core::posting::Result pass(const engine::RunHooks& hooks) override;
    std::string_view savingText() const override;
};

// Update:Select:HN: the mark of the header in the HN buffer toggled and written; ResponseCode 1.
void Update_Select_HN();

}  // namespace admin
