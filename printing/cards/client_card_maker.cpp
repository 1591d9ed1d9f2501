/*
 * Hands the rows on show to a custom report through a temporary file. The constructor puts the
 * file's name in the shared Tmp_T_File, so that TmpT opens this window's file, and beforeOpen
 * stops the window if the file could not be made. Each print rewrites the file, sets the name
 * again and calls TVK_Cli_Make.
 */
#include "printing/cards/client_card_maker.h"

#include "core/data/file_names.h"
#include "core/data/records.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "core/params/parameter_globals.h"
#include "core/service_globals.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"
#include "printing/cards/card_file_writer.h"

namespace printing::cards {

using namespace rt::literals;
using core::TmpT;

namespace {
// The name is made before the files open, so the window opens its own file.
std::string named(const TempCardFile& f) {
    core::Tmp_T_File = f.name();
    return f.name();
}
}  // namespace

ClientCardMaker::ClientCardMaker()
    : ClientCardWindow(core::Proc::Make_Cli_Card, {TmpT}), file_(core::TempDir.view()) {
    named(file_);
}

bool ClientCardMaker::beforeOpen() {
    if (file_.made()) return true;
    rt::message("Не могу создать временный файл карточки."_cp, "Ошибка!"_cp, rt::Icon::Stop, rt::Button::Ok);
    return false;
}

void ClientCardMaker::print() {
    const auto& rows = shown();
    // Row n counts within the kind on show, not within the whole card. A false from writeCardFile
    // ends the print before the report is called.
    const bool written = writeCardFile(TmpT, file_.name(), rows.count(), [&](std::size_t n) {
        const ClientCardRow& r = *(rows.begin() + static_cast<std::ptrdiff_t>(n));
        TmpT->DATE = r.date;
        TmpT->ID_KAS_IN = r.idKasIn;
        TmpT->ID_KAS_OUT = r.idKasOut;
        TmpT->ID_FROM = r.idFrom;
        TmpT->ID_TO_ = r.idTo;
        TmpT->ID_OOP = r.idOop;
        TmpT->ID_FIC = r.idFic;
        return TmpT->TOTAL.tryAssign(r.total);
    });
    if (!written) return;
    // Tmp_T_File is shared and may name another file by now.
    named(file_);
    core::callNamed(core::Proc::TVK_Cli_Make);
    window().display();
}

void makeClientCard() {
    if (core::ReportDesignMode) {
        core::callNamed(core::Proc::TVK_Cli_Make);
        return;
    }
    core::callProcedure<ClientCardMaker>(core::RequestCode());
}

}  // namespace printing::cards
