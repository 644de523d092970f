/*
 * Loads the start scene and gives tests short ways to drive the tutorial and read its state. A
 * test calls Start(), moves on with Skip() and then compares Current() and Shown(). The helpers go
 * through the TutorialManager singleton, so they work only once the constructor has loaded the
 * scene.
 */
#pragma once

#include "engine/render/camera.h"
#include "engine/render/geometry_renderer.h"
#include "engine/ui/graphics/text.h"
#include "foundation/localization/localization_manager.h"
#include "scenes/login_scene.h"
#include "support/anatomy_test.h"
#include "tutorials/tutorial/steps/tutorial_task.h"
#include "tutorials/tutorial/tutorial_interactive_anatomy_item.h"
#include "tutorials/tutorial/tutorial_manager.h"
#include "vr_shell/player/osmira_player_handler.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"

namespace Testing {

/// The start scene with its tutorial area, at a desk.
class TutorialTest : public AnatomyTest {
protected:
    TutorialTest() {
        world->RegisterScene(Scenes::LoginSceneName, Scenes::BuildLoginScene);
        Await(world->LoadScene(Scenes::LoginSceneName));
        RunFor(std::chrono::milliseconds{1600});
    }
    static Tutorial::TutorialManager& Manager() { return *Tutorial::TutorialManager::Instance(); }
    static std::string Shown() { return Manager().Wiring().contentText->GetText(); }
    static std::string Line(std::string_view key) { return Localization::Translate(key); }
    /// The step of that name, which is also its node's.
    static Tutorial::TutorialTasks::TutorialTask& Step(std::string_view name) {
        // Inactive nodes are searched too, because a step that is not running may have its node
        // switched off.
        for (const auto& step : Engine::FindAll<Tutorial::TutorialTasks::TutorialTask>(Engine::Inactive::Include))
            if (step->TaskName() == name) return *step;
        throw std::out_of_range("no step " + std::string(name));
    }
    static std::string Current() {
        // Without a current step the name is empty, so a comparison fails plainly instead of
        // dereferencing null.
        const auto& step = Manager().CurrentTask();
        return step ? step->TaskName() : "";
    }
    /// The monitor's key for the next step.
    void Skip() {
        // On return the new step may already be up to half a second old, which tests of a step's
        // timing must add in.
        Manager().Wiring().nextStepTutorial->OnClick();
        RunFor(std::chrono::milliseconds{500});
    }
    /// Moves the rig so that the eyes are there.
    static void PutEyes(Engine::Vec3 at) {
        Engine::Node& rig = Manager().Player()->GetNode();
        const Engine::Node& eyes = Manager().Player()->PlayerCamera()->GetNode();
        // The eyes keep their offset from the rig, so the rig moves by what the eyes lack: eyes at
        // height 1.7 that should be at 2.0 raise it by 0.3.
        rig.SetPosition(rig.Position() + (at - eyes.Position()));
    }
    static float EyesFrom(const Engine::Node& point) {
        return glm::distance(Manager().Player()->PlayerCamera()->GetNode().Position(), point.Position());
    }
    void Start() {
        Manager().StartTutorial();
        RunFor(std::chrono::milliseconds{1500});
    }
};

} // namespace Testing
