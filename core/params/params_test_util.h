#pragma once
// A temporary data folder holding every parameter with its default (the working folder too,
// for the window positions), and the headless user interface.

#include "core/data/data_test_util.h"
#include "core/data/records.h"
#include "core/framework/procedure_table.h"
#include "core/framework/shared_toolbar.h"
#include "core/names/procedure_names.h"
#include "core/params/browse_stp.h"
#include "core/params/get_constants.h"
#include "core/params/parameter_globals.h"
#include "platform/text/clip.h"
#include "platform/window/test_ui.h"

#include <filesystem>

namespace core::testing {

class ParametersUiTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        oldDir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        blankParameterGlobals();
        sharedToolbar().reset();
        Get_Constants();  // every parameter with its default
        registerParameterList();
    }
    void TearDown() override {
        setNamedProcedure(core::Proc::Browse_STP, {});
        setNamedProcedure(core::Proc::Update_STP, {});
        blankParameterGlobals();
        std::filesystem::current_path(oldDir_);
        DataTest::TearDown();
    }
    Parameter stored(Long id) {
        EXPECT_EQ(STP.open(), 0);
        STP.clear();
        STP->ID = id;
        EXPECT_EQ(STP.get("BY_ID"), 0);
        Parameter p = *STP;
        STP.close();
        return p;
    }
    // Writes a parameter as a user or another station left it.
    void putParameter(Long id, Long kind, std::string_view data, Long no) {
        ASSERT_EQ(STP.open(), 0);
        STP.clear();
        STP->ID = id;
        const bool exists = STP.get("BY_ID") == 0;
        if (!exists) STP->Name = "Параметр"_cp;
        STP->TPAR = kind;
        STP->Data = data;
        STP->No = no;
        ASSERT_EQ(exists ? STP.put() : STP.add(), 0);
        STP.close();
    }

    rt::test::Ui ui;
    std::filesystem::path oldDir_;
};

}  // namespace core::testing
