#pragma once
// A temporary folder holding the builder's settings file, for the tests of the settings.

#include <gtest/gtest.h>

#include <string>

#include "platform/fs/dos_path.h"
#include "platform/profile/profile.h"
#include "platform/store/store_test_util.h"
#include "platform/text/cp1251.h"
#include "reportengine/model/builder_settings.h"
#include "reportengine/model/builder_texts.h"

namespace reportengine::testing {

using namespace rt::literals;

// A fresh folder per test (the store tests' one) holding the settings file.
class BuilderSettingsTest : public rt::store::testing::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        file = rt::toDosPath(path("report_builder.ini"));
        setBuilderSettingsFile(file);
    }
    void TearDown() override {
        setBuilderSettingsFile({});
        MetricUnits = 1;
        ReportLanguage = "English";
        StoreTest::TearDown();
    }
    std::string get(std::string_view section, std::string_view key) {
        return rt::getProfileString(file, section, key, "<missing>");
    }
    void put(std::string_view section, std::string_view key, std::string_view value) {
        ASSERT_TRUE(rt::putProfileString(file, section, key, value));
    }

    std::string file;
};

}  // namespace reportengine::testing
