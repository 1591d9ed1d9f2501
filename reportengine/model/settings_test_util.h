#pragma once
// A temporary folder holding the builder's settings file, for the tests of the settings.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/fs/dos_path.h"
#include "platform/profile/profile.h"
#include "platform/text/cp1251.h"
#include "reportengine/model/builder_settings.h"
#include "reportengine/model/builder_texts.h"

namespace reportengine::testing {

using namespace rt::literals;

class BuilderSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "rb_settings_XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        file = rt::toDosPath((dir / "report_builder.ini").string());
        setBuilderSettingsFile(file);
    }
    void TearDown() override {
        setBuilderSettingsFile({});
        MetricUnits = 1;
        ReportLanguage = "English";
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string get(std::string_view section, std::string_view key) {
        return rt::getProfileString(file, section, key, "<missing>");
    }
    void put(std::string_view section, std::string_view key, std::string_view value) {
        ASSERT_TRUE(rt::putProfileString(file, section, key, value));
    }

    std::filesystem::path dir;
    std::string file;
};

}  // namespace reportengine::testing
