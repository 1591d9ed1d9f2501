#pragma once
// The file-name variables of the data files and the owner password of the protected ones.
//
// Each permanent file's variable is named after its key in section [DATABASE] of the settings
// file and starts with that key's default. loadFileNames fills them from a settings file
// (missing keys give the defaults); values are cut to 1024 bytes, the password to 20.
// The report temporaries' names start blank; a report sets them when it creates the file.
// Names with a leading underscore are reserved in C++, so the temporaries' variables carry
// the prefix Tmp_ (Tmp_NData_File for the file _NData).

#include <string>
#include <string_view>

namespace core {

extern std::string DBPassword;  // STRING(20)

extern std::string Stv_file;
extern std::string Ttv_file;
extern std::string Cli_file;
extern std::string ACC_file;
extern std::string IDAUTO_file;
extern std::string HN_file;
extern std::string OOP_file;
extern std::string USR_file;
extern std::string NData_file;
extern std::string Res_File;
extern std::string Kas_File;
extern std::string Mem_File;
extern std::string Sel_File;
extern std::string HS_File;
extern std::string MN_File;
extern std::string BN_File;
extern std::string STP_File;

extern std::string TempT_File;        // fixed: "TempT.tps" in the working directory
extern std::string Version_File;      // fixed: table Version in "File.upg"
extern std::string Tmp_NData_File;    // _NData
extern std::string Tmp_T_File;        // _T
extern std::string Tmp_S_File;        // _S

inline constexpr std::size_t kFileNameSize = 1024;
inline constexpr std::size_t kPasswordSize = 20;

// One [DATABASE] key with its variable and default.
struct DatabaseKey {
    std::string_view key;
    std::string* variable;
    std::string_view defaultValue;
};
// The password first, then the paths in the order of the settings table.
const DatabaseKey* databaseKeys(std::size_t& count);

// Reads DBPassword and every path of section [DATABASE] (iniFile in the program's form,
// normally ".\quelt.ini").
void loadFileNames(std::string_view iniFile);

// Every variable above to blanks (the module data initialiser), the fixed names excepted.
void blankFileNames();

}  // namespace core
