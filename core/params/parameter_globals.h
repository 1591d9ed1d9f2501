#pragma once
// The parameters that Get:Constants loads into globals, shared by all threads. They are
// written only by Get_Constants (at start and again after every change in the parameter
// list) and read everywhere else; values are cut to each variable's width.

#include <string_view>

#include "platform/numeric/types.h"
#include "platform/text/array1.h"
#include "platform/text/fixed_string.h"

namespace core {

// The firm's own data, parameters 1001 to 1013.
extern rt::String<1024> FirmName;    // 1001
extern rt::String<1024> BankName;    // 1002
extern rt::String<40> FirmAccount;   // 1003
extern rt::String<40> CorrAccount;   // 1004
extern rt::String<40> FirmINN;       // 1005
extern rt::String<40> BankBIC;       // 1006
extern rt::String<200> FirmAddress;  // 1007
extern rt::String<40> FirmPhone;     // 1008
extern rt::String<40> FirmOKONH;     // 1009
extern rt::String<40> FirmOKPO;      // 1010
extern rt::String<1024> BankCity;    // 1011
extern rt::String<40> Руководитель;  // 1012, the director
extern rt::String<40> Глбухгалтер;   // 1013, the chief accountant

// Extra prices n = 1..4: STP:Data (its first 20 bytes) and STP:No of parameter 2000 + n.
extern rt::Array1<rt::String<20>, 4> ExtraPriceName;
extern rt::Array1<rt::Long, 4> ExtraPricePct;

extern rt::String<20> TempDir;       // 5001: folder of the reports' temporary files
extern rt::String<1024> ReportsDir;  // 5002: folder of the report files

// Copies STP:Data of a firm-data parameter (1001..1013) into its global; other ids: nothing.
void setFirmData(rt::Long id, std::string_view value);

// Binds Руководитель and Глбухгалтер under those names in the current bind scope, for the
// expressions of reports.
void bindSignerNames();

// Every global above blank or 0.
void blankParameterGlobals();

}  // namespace core
