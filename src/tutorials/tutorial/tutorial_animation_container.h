#pragma once

#include "anatomy_data/database/anatomy_types.h"
#include "foundation/nodes/transform_container.h"
#include "tutorials/tutorial/tutorial_types.h"

#include <map>

namespace Engine {
class LineRenderer;
class Material;
class Renderer;
} // namespace Engine
namespace Views::UI {
class InteractiveMenuToggle;
class InteractiveSystemUiComponent;
} // namespace Views::UI

namespace Tutorial {

class TutorialInteractiveAnatomyItem;

/// One demonstration controller: the parts that light up, and the two poses of its trigger.
struct AnimationControllerContainer {
    Engine::Ref<Engine::Renderer> teleportMesh, undoMesh, redoMesh, triggerMesh, gripMesh, menuMesh;
    Engine::Ref<Engine::Node> controllerSceneObject;
    /// Where the trigger goes when it is pulled a little, and all the way.
    Engine::Ref<Engine::Node> slightlyPressedTrigger, completelyPressedTrigger;

    Engine::Node& ControllerSceneObject() const { return *controllerSceneObject; }
    Engine::Renderer& TriggerMesh() const { return *triggerMesh; }
};

/// Where the props stood when the run began, so that every step can put them back. Kept by the scene's registry, so a
/// scene that is loaded anew takes them anew.
struct TutorialOriginalValues {
    bool taken = false;
    Engine::Vec3 plane, cursor, button, raycast;
    Engine::Vec3 leftTriggerLocalPosition, rightTriggerLocalPosition;
    Engine::Quat leftTriggerLocalRotation{1, 0, 0, 0}, rightTriggerLocalRotation{1, 0, 0, 0};
    Engine::Vec3 leftControllerPosition, rightControllerPosition;
    TransformContainer boneItem;
    Engine::Ref<Engine::Node> controllerParent;
};

/// The registry of the tutorial area's demonstration objects: a controller for each kind, the props, and the tutorial's
/// own toggles and models. It hides the controllers and props at its creation; one lives in the scene with the
/// tutorial.
class TutorialAnimationContainer final : public Engine::Component {
public:
    using Controllers = std::map<TaskSystem::TutorialTasks::SupportedTutorialControllers, AnimationControllerContainer>;
    using Others = std::map<TaskSystem::TutorialTasks::OtherSceneObject, Engine::Ref<Engine::Node>>;
    using Items = std::map<TaskSystem::TutorialTasks::TutorialItems, Engine::Ref<Engine::Node>>;
    struct Setup {
        Controllers controllers;
        Others others;
        Items tutorialItems;
        std::shared_ptr<Engine::Material> highlightMaterial;
    };
    explicit TutorialAnimationContainer(Setup setup) : _setup(std::move(setup)) {}
    /// The scene's, or none.
    static Engine::Ref<TutorialAnimationContainer> Instance();

    const Controllers& ControllersI() const { return _setup.controllers; }
    const Others& OthersI() const { return _setup.others; }
    const Items& TutorialItemsI() const { return _setup.tutorialItems; }
    const std::shared_ptr<Engine::Material>& HighlightMaterial() const { return _setup.highlightMaterial; }
    TutorialOriginalValues& OriginalValues() { return _originalValues; }

private:
    void OnCreate() override;

    Setup _setup;
    TutorialOriginalValues _originalValues;
};

/// The steps' way to the props of the scene's registry, by their roles. Each call asks the scene afresh; a role that
/// the registry lacks throws `std::out_of_range`.
class TutorialObjectsContainer {
public:
    static TutorialAnimationContainer& Registry();
    static TutorialOriginalValues& Original() { return Registry().OriginalValues(); }

    static const AnimationControllerContainer& ControllerContainerLeft();
    static const AnimationControllerContainer& ControllerContainerRight();
    static Engine::Node& ControllerLeft() { return ControllerContainerLeft().ControllerSceneObject(); }
    static Engine::Node& ControllerRight() { return ControllerContainerRight().ControllerSceneObject(); }
    static Engine::Node& Plane() { return Other(TaskSystem::TutorialTasks::OtherSceneObject::Plane); }
    static Engine::Node& Cursor() { return Other(TaskSystem::TutorialTasks::OtherSceneObject::Cursor); }
    static Engine::Node& Button() { return Other(TaskSystem::TutorialTasks::OtherSceneObject::Button); }
    static Engine::Node& BodyPartSelection() {
        return Other(TaskSystem::TutorialTasks::OtherSceneObject::BodyPartSelection);
    }
    static Engine::LineRenderer& Raycast();
    static TutorialInteractiveAnatomyItem& BoneItem();
    static Views::UI::InteractiveMenuToggle& HideButton();
    static Views::UI::InteractiveMenuToggle& AntModeButton();
    /// Only the skeletal, muscular and venous systems have one.
    static Views::UI::InteractiveSystemUiComponent& SystemToggle(Database::SystemType system);
    static Engine::Node& SystemSceneObject(Database::SystemType system);

    static void SetOriginalValues();
    /// Sets the toggle with the effects of a click, shows a system's level panel only while it is on, and then lets
    /// the user press it or not.
    static void SetState(Views::UI::InteractiveMenuToggle& toggle, bool clickable, bool on, bool levelPanel);
    static void ResetAll(bool resetBoneItem);
    static void ResetController();
    /// A line in the world between the two, where they are now.
    static void SetPositions(Engine::LineRenderer& line, const Engine::Node& from, const Engine::Node& to);
    static void SetActiveGo(Engine::Node& node) { node.SetActive(true); }
    static void SetInActiveGo(Engine::Node& node) { node.SetActive(false); }

private:
    static Engine::Node& Other(TaskSystem::TutorialTasks::OtherSceneObject role);
    static Engine::Node& Item(TaskSystem::TutorialTasks::TutorialItems role);
};

} // namespace Tutorial
