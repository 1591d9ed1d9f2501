/*
 * Replaces the content of one file within a single transaction: the old rows go first, then fill
 * builds each new row in the file's buffer and add stores it. The commit comes last, so a return
 * before it leaves tx to undo the emptying and the rows already added. With no rows the file ends
 * up empty.
 */
#include "printing/cards/card_file_writer.h"

#include "platform/errors/error_state.h"
#include "platform/errors/error_texts.h"
#include "platform/store/transaction.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"

#include <chrono>

namespace printing::cards {

using namespace rt::literals;

namespace {

bool failed(std::string_view what, std::string_view name) {
    rt::message(std::string(what) + " " + std::string(name), "Ошибка!"_cp, rt::Icon::Stop, rt::Button::Ok);
    return false;
}

}  // namespace

bool writeCardFile(rt::FileBase& file, std::string_view name, std::size_t rows,
                   const std::function<bool(std::size_t)>& fill, int waitSeconds) {
    rt::store::Transaction tx({&file}, {.locks = {&file}, .timeout = std::chrono::seconds(waitSeconds),
                                        .lockRounds = 1, .lockWaitSeconds = waitSeconds});
    if (!tx) return failed(rt::errorTextFor(tx.error()), name);
    if (file.empty() != 0) return failed(rt::errorText(), name);
    for (std::size_t n = 0; n < rows; ++n) {
        // A field that fill leaves alone must not carry over from the row before.
        file.clear();
        if (!fill(n)) return failed("Сумма или количество строки не помещается в поле файла"_cp, name);
        if (file.add() != 0) return failed(rt::errorText(), name);
    }
    if (tx.commit() != 0) return failed(rt::errorTextFor(tx.error()), name);
    return true;
}

}  // namespace printing::cards
