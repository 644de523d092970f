#pragma once

#include <string_view>

/// The names by which the tutorial's steps, lessons and scene objects speak of controllers and props.
namespace Tutorial::TaskSystem::TutorialTasks {

/// Which demonstration controller the tutorial shows, and which texts it prints.
enum class SupportedTutorialControllers {
    Mouse,
    ViveController,
    WmrController,
    OculusControllerLeft,
    OculusControllerRight,
    OculusQuestLeft,
    OculusQuestRight,
    /// A stick, A and B as on Touch, and a touchpad, in either hand.
    IndexController,
};

enum class OtherSceneObject { Plane, Cursor, Button, Pointer, Raycast, BodyPartSelection };

enum class TutorialItems {
    MuscleButton,
    BonesButton,
    FunctionButton,
    BonesSystem,
    MusclesSystem,
    BoneItem,
    VeinsButton,
    NervesButton,
    NervesSystem,
    VeinsSystem,
    AntmodeButton,
};

/// The suffix of a text's key for that kind: one name for both hands.
constexpr std::string_view TextSuffix(SupportedTutorialControllers type) {
    switch (type) {
    case SupportedTutorialControllers::Mouse: return "Mouse";
    case SupportedTutorialControllers::ViveController: return "ViveController";
    case SupportedTutorialControllers::WmrController: return "WmrController";
    case SupportedTutorialControllers::OculusControllerLeft:
    case SupportedTutorialControllers::OculusControllerRight: return "OculusController";
    case SupportedTutorialControllers::OculusQuestLeft:
    case SupportedTutorialControllers::OculusQuestRight: return "OculusQuest";
    case SupportedTutorialControllers::IndexController: return "IndexController";
    }
    return "Mouse";
}

constexpr bool IsHeadset(SupportedTutorialControllers type) {
    return type != SupportedTutorialControllers::Mouse;
}
/// Those with sticks and buttons, which the steps ask for as on Touch.
constexpr bool IsOculusFamily(SupportedTutorialControllers type) {
    return type >= SupportedTutorialControllers::OculusControllerLeft;
}

} // namespace Tutorial::TaskSystem::TutorialTasks
