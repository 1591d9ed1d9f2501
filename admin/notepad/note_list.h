#pragma once
// Browse:Memo, the notepad ("Блокнот"): every note by date, oldest first, with its action,
// amount, client and addressee ("Всем" when blank). Notes are added, changed and deleted
// through Update:Memo (note_form.h).

#include "core/framework/list_template.h"

namespace admin {

class NoteList : public core::ListTemplate {
public:
    // Controls, for tests.
    static constexpr int kList = 1, kSelect = 2, kInsert = 3, kChange = 4, kDelete = 5, kSheet = 6, kTab = 7,
                         kClose = 8, kHelp = 9;

    NoteList();

private:
    void layout(rt::Window& w) override;
};

}  // namespace admin
