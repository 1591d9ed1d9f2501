/*
 * Defines the parameter globals and the functions that fill, blank and bind them. The switch in
 * setFirmData is the one place that ties a firm-data identifier to its variable, and blanking goes
 * through it too. Nothing here locks the variables, though all threads share them.
 */
#include "core/params/parameter_globals.h"

#include "core/params/parameter_defaults.h"
#include "platform/eval/bind_scope.h"
#include "platform/text/cp1251.h"

namespace core {

using namespace rt::literals;

rt::String<1024> FirmName;
rt::String<1024> BankName;
rt::String<40> FirmAccount;
rt::String<40> CorrAccount;
rt::String<40> FirmINN;
rt::String<40> BankBIC;
rt::String<200> FirmAddress;
rt::String<40> FirmPhone;
rt::String<40> FirmOKONH;
rt::String<40> FirmOKPO;
rt::String<1024> BankCity;
rt::String<40> Руководитель;
rt::String<40> Глбухгалтер;

rt::Array1<rt::String<20>, 4> ExtraPriceName;
rt::Array1<rt::Long, 4> ExtraPricePct;

rt::String<20> TempDir;
rt::String<1024> ReportsDir;

// The assignment cuts to the variable's width: a 50-character value for 1003 leaves its first 40
// characters in FirmAccount. A new firm-data identifier needs a case here, or it is neither loaded
// nor blanked.
void setFirmData(rt::Long id, std::string_view value) {
    switch (id) {
        case 1001:
            FirmName = value;
            break;
        case 1002:
            BankName = value;
            break;
        case 1003:
            FirmAccount = value;
            break;
        case 1004:
            CorrAccount = value;
            break;
        case 1005:
            FirmINN = value;
            break;
        case 1006:
            BankBIC = value;
            break;
        case 1007:
            FirmAddress = value;
            break;
        case 1008:
            FirmPhone = value;
            break;
        case 1009:
            FirmOKONH = value;
            break;
        case 1010:
            FirmOKPO = value;
            break;
        case 1011:
            BankCity = value;
            break;
        case 1012:
            Руководитель = value;
            break;
        case 1013:
            Глбухгалтер = value;
            break;
        default:
            break;
    }
}

// The bindings take the addresses of globals, which live as long as the program, so a bind scope
// cannot outlast them. The bound names must match those written in the report expressions.
void bindSignerNames() {
    rt::bindVariable("Руководитель"_cp, rt::VarRef(&Руководитель));
    rt::bindVariable("Глбухгалтер"_cp, rt::VarRef(&Глбухгалтер));
}

void blankParameterGlobals() {
    // Walks the whole identifier range through setFirmData, so the list of variables is not
    // repeated here.
    for (rt::Long id = ParamId::FirstFirmData; id <= ParamId::LastFirmData; ++id)
        setFirmData(id, "");
    for (auto& s : ExtraPriceName) s.clear();
    ExtraPricePct.fill(0);
    TempDir.clear();
    ReportsDir.clear();
}

}  // namespace core
