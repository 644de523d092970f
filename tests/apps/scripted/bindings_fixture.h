/*
 * Runs the main scene under a driver and feeds it script text, so that a test can alternate
 * scripted input with direct reads of the model, the undo stack and the network session. Text
 * given to Do goes through one Script object that lasts as long as the fixture. Start comes first,
 * as it waits until the left femur can be reached.
 */
#pragma once

#include "anatomy/model/reactive_ui_model.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "anatomy_data/pack/content_pack.h"
#include "apps/drive/driver.h"
#include "apps/drive/script.h"
#include "engine/devices/simulated_headset.h"
#include "engine/net/session.h"
#include "foundation/application/application_controller.h"
#include "scenes/main_scene.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Testing {

/// The main scene under a user's hands, for what a journey can neither arrange nor see.
class BindingsTest : public testing::Test {
protected:
    /// `setUp` are a journey's opening lines.
    void Start(const std::string& setUp = {}) {
        // The leading newline closes the caller's last line; an empty set-up merely leaves a blank
        // first line.
        Do(setUp + "\nwait until reachable structure \"Left femur\"\nwait 1.5");
    }
    void Do(const std::string& lines) {
        std::istringstream stream(lines);
        _script.Run(stream, "test");
    }

    static Presenters::AnatomyPresenter& Anatomy() { return *Presenters::AnatomyPresenter::Instance(); }
    static VR::Models::ReactiveUiModel& Switches() { return *VR::Models::FindUiModel(); }
    static std::size_t Highlighted() { return Anatomy().Model()->HighlightedAnatomyItems.size(); }
    static std::size_t UndoSteps() {
        return ApplicationController::Instance()->FunctionStack().GetUndoFunctions().size();
    }
    static void BecomeStudent() { Engine::Service<Engine::NetworkSession>().SetMode(Engine::SessionMode::Client); }
    static void LeaveRoom() { Engine::Service<Engine::NetworkSession>().SetMode(Engine::SessionMode::Offline); }
    /// After "device simulated". Changes show in the next frame.
    Engine::XrState& Headset() { return _driver.Application().GetDevice().Simulation()->State(); }

private:
    Drive::Driver _driver{
        {.content = Database::ContentPack::DefaultFolder().parent_path() / "builtin", .scene = Scenes::MainSceneName}};
    std::ostringstream _output;
    // Built from the two members above, so it must stay below them: members are constructed in
    // order of declaration and destroyed in reverse.
    Drive::Script _script{_driver, _output};
};

} // namespace Testing
