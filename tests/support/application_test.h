#pragma once

#include "foundation/application/application_core.h"
#include "foundation/application/scene_singleton_references.h"
#include "support/world_test.h"

namespace Testing {

/// A world with the application's node (locators, settings, interface texts) and a scene's `SceneSingletonReferences`.
/// The test program links `foundation`.
class ApplicationTest : public WorldTest {
protected:
    ApplicationTest() { StartApplication(); }

    /// Quits, and starts again on the same data folder.
    void Restart(ApplicationCoreSetup setup = {}) {
        WorldTest::Restart();
        StartApplication(std::move(setup));
    }
    /// Where a test adds the managers that outlive scenes.
    static Engine::Node& ApplicationNode() { return ApplicationController::Instance()->GetNode(); }
    /// Where a test names the managers of its scene.
    static SceneSingletonReferences::Setup& References() {
        const auto present = Engine::Find<SceneSingletonReferences>();
        return (present ? *present : Engine::NewNode("References").Add<SceneSingletonReferences>()).Wiring();
    }

private:
    void StartApplication(ApplicationCoreSetup setup = {}) {
        Engine::Instantiate("Application", [&](Engine::Node& node) { AddApplicationCore(node, std::move(setup)); });
        RunFrames();
    }
};

} // namespace Testing
