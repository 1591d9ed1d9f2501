/*
 * Hands the rows of one tab to a custom report. The report procedure is called by name and without
 * arguments, so everything it needs goes through the temporary file and the globals Vib, STV_Name
 * and Tmp_S_File, which must be set before the call.
 */
#include "printing/cards/goods_card_maker.h"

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
using core::STV;
using core::TmpS;

rt::String<40> Vib;
rt::String<40> STV_Name;

GoodsCardMaker::GoodsCardMaker() : GoodsCardWindow(core::Proc::Make_STV_Card, {TmpS}), file_(core::TempDir.view()) {
    // named before the files open, so that the window opens its own file
    core::Tmp_S_File = file_.name();
}

// Returning false refuses the window: without its file no tab could be printed.
bool GoodsCardMaker::beforeOpen() {
    if (file_.made()) return true;
    rt::message("Не могу создать временный файл карточки."_cp, "Ошибка!"_cp, rt::Icon::Stop, rt::Button::Ok);
    return false;
}

void GoodsCardMaker::computing() { STV_Name = STV->Name.view(); }

void GoodsCardMaker::print(GoodsTab tab) {
    Vib = tabKind(tab);
    const std::vector<GoodsCardRow>& rows = card().rows(tab);
    const std::size_t width = tabActionWidth(tab);
    const bool written = writeCardFile(TmpS, file_.name(), rows.size(), [&](std::size_t n) {
        const GoodsCardRow& r = rows[n];
        TmpS->DATE = r.date;
        TmpS->ACTION = std::string_view(r.action).substr(0, width);
        TmpS->ID = r.waybill;
        TmpS->ID_ = r.correction;
        // A quantity or price that does not fit its field answers false.
        return TmpS->KOL.tryAssign(r.quantity) && TmpS->PRICE.tryAssign(r.price);
    });
    if (!written) return;
    // Set again because every GoodsCardMaker puts its own file name here when constructed, so the
    // global may name another window's file by now.
    core::Tmp_S_File = file_.name();
    core::callNamed(core::Proc::TVK_STV_Make);
    window().display();
}

void makeGoodsCard() {
    if (core::ReportDesignMode) {
        core::callNamed(core::Proc::TVK_STV_Make);
        return;
    }
    core::callProcedure<GoodsCardMaker>(core::RequestCode());
}

}  // namespace printing::cards
