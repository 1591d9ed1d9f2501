/*
 * Puts the data of a waybill's or cash operation's party into a client record buffer, from the
 * firm's settings or from the client file, so that reports can print both through the same fields.
 */
#include "reportsources/sources/firm_party.h"

#include "core/params/parameter_globals.h"

namespace reportsources {

void fillFirmData(core::Client& rec) {
    // Resetting first keeps fields of the client read before from showing through.
    rec = core::Client{};
    rec.Name = core::FirmName.view();
    rec.B_Name = core::BankName.view();
    rec.B_City = core::BankCity.view();
    rec.B_Check = core::FirmAccount.view();
    rec.B_kcheck = core::CorrAccount.view();
    rec.INN = core::FirmINN.view();
    rec.B_BIC = core::BankBIC.view();
    rec.Adress = core::FirmAddress.view();
    rec.Telephone = core::FirmPhone.view();
    rec.OKONH = core::FirmOKONH.view();
    rec.OKPO = core::FirmOKPO.view();
}

bool readParty(rt::FileRef<core::Client>& file, rt::Long id, rt::KeptRecords* kept) {
    if (firmParty(id)) {
        fillFirmData(file.rec());
        return true;
    }
    // The look-up takes its key from the buffer, so the identifier is set first. Party 9 never
    // gets here; party 10 does.
    file->ID = id;
    return (kept ? kept->get() : file.get("BY_ID")) == 0;
}

}  // namespace reportsources
