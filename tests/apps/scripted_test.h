#pragma once

#include "apps/drive/driver.h"
#include "apps/drive/script.h"
#include "engine/core/files.h"
#include "engine/scene/node.h"
#include "support/test_support.h"

#include <iostream>
#include <sstream>

namespace Testing {

/// A journey that also looks behind the scenes: "Main 1" on the built-in pack, worked by lines of script.
class ScriptedTest : public testing::Test {
protected:
    void Do(const std::string& lines) {
        std::istringstream text(lines);
        script.Run(text, "test");
    }
    void ExpectError(const std::string& text) {
        Testing::ExpectError(text);
        driver.ExpectError(text);
    }
    /// Presses one of the hand menu's further keys.
    void OpenFromMore(const std::string& key) {
        Do(fmt::format("wait 1.5\nclick \"Hand menu/More\"\nwait 1.2\nclick \"Hand menu/{}\"\nwait 0.6", key));
    }

    TemporaryFolder data;
    Drive::Driver driver{
        {.dataFolder = data.Path(), .content = Engine::Folders::Share() / "packs/builtin", .scene = "Main 1"}};
    Drive::Script script{driver, std::cout};
};

} // namespace Testing
