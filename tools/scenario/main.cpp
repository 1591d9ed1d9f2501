// quelt_scenario <script>: runs one scenario script against the whole program, headless, in a
// fresh working folder (kept and named when the scenario fails).

#include "tools/scenario/scenario_runner.h"
#include "tools/scenario/script.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// Set by main before the tests run, and absolute because the test changes the current directory.
std::filesystem::path scriptPath;

TEST(Scenario, Runs) {
    std::ifstream in(scriptPath, std::ios::binary);
    ASSERT_TRUE(in) << "cannot read " << scriptPath;
    std::stringstream text;
    text << in.rdbuf();
    std::vector<scenario::Line> lines;
    try {
        // Parsed before the folder is made, so a script error leaves no folder behind.
        lines = scenario::parseScript(text.str());
    } catch (const scenario::ScriptError& e) {
        FAIL() << scriptPath.string() << ": " << e.what();
    }

    std::string tmpl = (std::filesystem::temp_directory_path() / "quelt_scenario_XXXXXX").string();
    // mkdtemp replaces the six X's in place, so tmpl holds the real name afterwards.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const std::filesystem::path dir = tmpl;
    const std::filesystem::path cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    {
        // The block destroys the runner, then the ui it refers to, before the folder can be
        // removed.
        rt::test::Ui ui;
        scenario::Runner runner(ui, scriptPath.parent_path());
        for (const scenario::Line& line : lines) {
            SCOPED_TRACE(scriptPath.filename().string() + ":" + std::to_string(line.number));
            runner.run(line);
            // Later lines build on the state earlier ones left, so the first failure ends the
            // scenario.
            if (::testing::Test::HasFailure()) break;
        }
        runner.finish();
    }
    std::filesystem::current_path(cwd);
    if (::testing::Test::HasFailure()) {
        std::cerr << "the scenario's folder is kept: " << dir.string() << "\n";
    } else {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already taken its own flags out of argc.
    if (argc != 2) {
        std::cerr << "usage: quelt_scenario <script>\n";
        return 2;
    }
    scriptPath = std::filesystem::absolute(argv[1]);
    // The reports lay out and print their pages with the program's fonts.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QGuiApplication keeps a reference to the count, so it needs a variable that outlives app.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    return RUN_ALL_TESTS();
}
