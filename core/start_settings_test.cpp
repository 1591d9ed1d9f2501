/*
 * Runs readStartSettings against real files in a temporary folder: no file, a filled one and one
 * with a bad number. The fixture makes that folder current, because the default settings path is
 * relative.
 */
#include "core/start_settings.h"

#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace rt::literals;

class StartSettings : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        // The process number keeps test programs that run at the same time apart.
        dir_ = fs::temp_directory_path() / ("start_settings_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    void TearDown() override {
        // Leaves the folder before deleting it.
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    fs::path old_, dir_;
};

TEST_F(StartSettings, WithoutASettingsFileEverythingHasItsDefault) {
    core::readStartSettings();
    EXPECT_EQ(core::From_Default.clip(), "");
    EXPECT_EQ(core::Qlt_Name[1].clip(), "Склад 01"_cp);
    EXPECT_EQ(core::Qlt_Name[8].clip(), "Склад 08"_cp);
    EXPECT_EQ(core::Qlt_Name[9].clip(), "Все склады"_cp);
    EXPECT_EQ(core::ConsoleNo, 1);
    EXPECT_EQ(core::Usr.clip(), "");
    // Reading must not create the file.
    EXPECT_FALSE(fs::exists("quelt.ini"));
}

TEST_F(StartSettings, ValuesComeFromTheirSectionsAndKeys) {
    // Adding 2 skips the leading ".\" and leaves the plain file name. The section and key names
    // differ in case from those in the code and must still match, Cyrillic ones included. Keys "1"
    // and "09" must have no effect.
    std::ofstream(".\\quelt.ini" + 2, std::ios::binary)
        << rt::fromUtf8("[Default]\nFrom_Default=100\nTo_Default=200\n"
                        "[quelt]\n01=Главный\n1=Один\n09=Лишний\n"
                        "[Consol]\nCurrent=7\n"
                        "[ОТЧЕТЫ]\nремарка_прайс_листа=remark.txt\n"
                        "[Операторы]\nТекущий_оператор=Иванов И.И.\n");
    core::readStartSettings();
    EXPECT_EQ(core::From_Default.clip(), "100");
    EXPECT_EQ(core::To_Default.clip(), "200");
    EXPECT_EQ(core::Qlt_Name[1].clip(), "Главный"_cp);
    EXPECT_EQ(core::Qlt_Name[2].clip(), "Склад 02"_cp);  // "1" is not "01"
    EXPECT_EQ(core::Qlt_Name[9].clip(), "Все склады"_cp);
    EXPECT_EQ(core::ConsoleNo, 7);
    EXPECT_EQ(core::PriceListRemark.clip(), "remark.txt");
    EXPECT_EQ(core::Usr.clip(), "Иванов И.И."_cp);
}

TEST_F(StartSettings, AConsoleNumberThatIsNoNumberIsOne) {
    std::ofstream("quelt.ini") << "[Consol]\nCurrent=abc\n";
    core::readStartSettings();
    EXPECT_EQ(core::ConsoleNo, 1);
}

}  // namespace
