/*
 * Moves the level in the ACC buffer one step and writes the record back under a file lock while a
 * small wait window is shown. The whole job runs in setup(), which ends by leaving the window, so
 * the procedure finishes without the user. The outcome goes back through ProcResponse.
 */
#include "refbooks/goods/priority_level.h"

#include "core/data/data_hooks.h"
#include "core/data/records/disposal_priorities.h"
#include "core/names/messages.h"
#include "core/names/procedure_names.h"
#include "core/standard_message.h"
#include "platform/errors/error_codes.h"
#include "platform/store/lock_set.h"
#include "platform/text/cp1251.h"

namespace refbooks {

using namespace rt::literals;

PriorityLevelChange::PriorityLevelChange(rt::Byte direction)
    : Procedure(core::Proc::Change_ACC, {&core::ACC}), direction_(direction) {}

void PriorityLevelChange::layout(rt::Window& w) {
    w.setCaption("Смена текущей очередности"_cp);
    w.image(kIcon, "WAIT.ICO");
    w.sameRow();
    w.prompt(kText, "Ждите....."_cp);
}

void PriorityLevelChange::setup() {
    using core::ACC;
    window().display();
    // Level 3 becomes 4 with direction 1 and 2 with direction 0; level 1 with direction 0 stays 1,
    // yet the record is still written.
    if (direction_ == 1)
        ACC->NO = ACC->NO + 1;
    else if (ACC->NO > 1)
        ACC->NO = ACC->NO - 1;

    // Eleven rounds; a lock that fails otherwise than busy does not stop the write.
    rt::store::LockSet lock({&ACC}, {.rounds = 11, .waitSeconds = 1});
    if (lock.take() == rt::err::FileLocked)
        core::endProgram(1, "Не могу получить управление файлом ACC. Обратитесь к администратору."_cp);
    // The result is kept so that the lock can be released before a failure message is shown.
    const int written = ACC.put();
    lock.release();
    if (written == 0) {
        ProcResponse = core::Response::Completed;
    } else {
        core::StandardMessage(core::Msg::UpdateFailed, "ACC");
        ProcResponse = core::Response::Cancelled;
    }
    leave();
}

rt::Long Change_ACC(rt::Byte direction) {
    return core::callProcedure<PriorityLevelChange>(core::RequestCode(), direction);
}

}  // namespace refbooks
