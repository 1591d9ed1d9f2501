/*
 * Holds the file-name variables and the table that ties the configurable ones to their settings
 * keys. Loading and blanking both walk that table and write through its pointers, so a key added
 * there is covered by both. The variables are plain globals without a lock.
 */
#include "core/data/file_names.h"

#include <algorithm>
#include <iterator>

#include "platform/profile/profile.h"

namespace core {

std::string DBPassword;

std::string Stv_file = ".\\Stv.tps";
std::string Ttv_file = ".\\Ttv.tps";
std::string Cli_file = ".\\Cli.tps";
std::string ACC_file = ".\\Acc.tps";
std::string IDAUTO_file = ".\\Idauto.tps";
std::string HN_file = ".\\Hn.tps";
std::string OOP_file = ".\\Oop.tps";
std::string USR_file = ".\\Usr.tps";
std::string NData_file = ".\\NData.tps";
std::string Res_File = ".\\Res.tps";
std::string Kas_File = ".\\Kas.tps";
std::string Mem_File = ".\\Mem.tps";
std::string Sel_File = ".\\Sel.tps";
std::string HS_File = ".\\Hs.tps";
std::string MN_File = ".\\MN.tps";
std::string BN_File = ".\\BN.tps";
std::string STP_File = ".\\STP.tps";

std::string TempT_File = "TempT.tps";
std::string Version_File = "File.upg\\!Version";
std::string Tmp_NData_File;
std::string Tmp_T_File;
std::string Tmp_S_File;

namespace {

// The defaults are spelled out again because the variables may already have been blanked or loaded
// when a missing key needs its default.
const DatabaseKey kKeys[] = {
    {"PASSWORD", &DBPassword, ""},
    {"Stv_file", &Stv_file, ".\\Stv.tps"},
    {"Ttv_file", &Ttv_file, ".\\Ttv.tps"},
    {"Cli_file", &Cli_file, ".\\Cli.tps"},
    {"ACC_file", &ACC_file, ".\\Acc.tps"},
    {"IDAUTO_file", &IDAUTO_file, ".\\Idauto.tps"},
    {"HN_file", &HN_file, ".\\Hn.tps"},
    {"OOP_file", &OOP_file, ".\\Oop.tps"},
    {"USR_file", &USR_file, ".\\Usr.tps"},
    {"NData_file", &NData_file, ".\\NData.tps"},
    {"Res_File", &Res_File, ".\\Res.tps"},
    {"Kas_File", &Kas_File, ".\\Kas.tps"},
    {"Mem_File", &Mem_File, ".\\Mem.tps"},
    {"Sel_File", &Sel_File, ".\\Sel.tps"},
    {"HS_File", &HS_File, ".\\Hs.tps"},
    {"MN_File", &MN_File, ".\\MN.tps"},
    {"BN_File", &BN_File, ".\\BN.tps"},
    {"STP_File", &STP_File, ".\\STP.tps"},
};

}  // namespace

// The returned array is static, so the pointer stays valid; count is only written, never read.
const DatabaseKey* databaseKeys(std::size_t& count) {
    count = std::size(kKeys);
    return kKeys;
}

void loadFileNames(std::string_view iniFile) {
    for (const DatabaseKey& k : kKeys) {
        std::string v = rt::getProfileString(iniFile, "DATABASE", k.key, k.defaultValue);
        // The password is recognised by the address of its variable, not by its key. Taking the
        // smaller of the two sizes means resize only cuts: 1100 bytes become 1024, while a value
        // of 9 bytes stays as it is instead of being padded.
        v.resize(std::min(v.size(), k.variable == &DBPassword ? kPasswordSize : kFileNameSize));
        *k.variable = std::move(v);
    }
}

void blankFileNames() {
    for (const DatabaseKey& k : kKeys) k.variable->clear();
    // These three have no settings key and so are not in kKeys; each needs a line of its own here.
    Tmp_NData_File.clear();
    Tmp_T_File.clear();
    Tmp_S_File.clear();
}

}  // namespace core
