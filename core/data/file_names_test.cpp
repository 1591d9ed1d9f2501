/*
 * Loads names from a settings file written by the test, then from a path with no file, and
 * compares the global variables after each load.
 */
#include "core/data/file_names.h"

#include <fstream>

#include "core/data/data_test_util.h"

namespace core::testing {
namespace {

using FileNamesTest = DataTest;

TEST_F(FileNamesTest, SettingsKeysWithTheirDefaults) {
    const std::string ini = path("quelt.ini");
    // The section name and some keys differ in case from those asked for, and the password has
    // leading spaces that must not count towards its 20 characters. The temporary stream closes at
    // the end of the statement, so the text is on disk before it is read.
    std::ofstream(ini) << "[Database]\r\npassword=  secret-password-longer-than-twenty\r\n"
                       << "Stv_file=D:\\DATA\\Stv.tps\r\nKAS_FILE=\"..\\kas.tps\"\r\n"
                       << "Hn_file=" << std::string(1100, 'x') << "\r\n[Other]\r\nTtv_file=no.tps\r\n";
    loadFileNames(ini);
    const struct {
        const std::string& variable;
        std::string expected;
    } cases[] = {
        {DBPassword, "secret-password-long"},  // cut to 20
        {Stv_file, "D:\\DATA\\Stv.tps"},
        {Kas_File, "..\\kas.tps"},             // keys match without case, quotes dropped
        {HN_file, std::string(1024, 'x')},     // cut to 1024
        {Ttv_file, ".\\Ttv.tps"},              // in another section: the default
        {STP_File, ".\\STP.tps"},
        {TempT_File, path("TempT.tps")},       // not a settings key
    };
    for (const auto& c : cases) EXPECT_EQ(c.variable, c.expected);

    // The second load must also replace the values left by the first.
    loadFileNames(path("missing.ini"));
    EXPECT_EQ(DBPassword, "");
    EXPECT_EQ(Stv_file, ".\\Stv.tps");
    EXPECT_EQ(IDAUTO_file, ".\\Idauto.tps");
}

}  // namespace
}  // namespace core::testing
