#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string_view>

/// Every class of controller, in the order of its number, which travels between the members of a room: its name,
/// whether the factory makes it (one is abstract, one is made only by its owner), and the hook of `IControllerMapping`
/// that binds what is its own once the generic bindings are made, or nullptr where the generic ones are all it gets.
/// The enumeration, the names, the check of a peer's number, the factory and the binding all follow from this one
/// list, so a class is added in one line, and a row without its hook does not compile.
#define OSMIRA_CONTROLLER_CLASSES(ROW)                                                                                 \
    ROW(CardboardController, true, &IControllerMapping::InitCardboardController)                                       \
    ROW(DaydreamController, true, &IControllerMapping::InitDaydreamController)                                         \
    ROW(DualShockController, true, &IControllerMapping::InitDualShockController)                                       \
    ROW(GazeController, true, &IControllerMapping::InitGazeController)                                                 \
    ROW(GearVrController, true, &IControllerMapping::InitGearVrController)                                             \
    ROW(HololensController, true, &IControllerMapping::InitHololensController)                                         \
    ROW(MouseController, true, &IControllerMapping::InitMouse)                                                         \
    ROW(MoveController, true, &IControllerMapping::InitMoveController)                                                 \
    ROW(OculusController, false, nullptr)                                                                              \
    ROW(OculusTouchController, true, &IControllerMapping::InitOculusTouchController)                                   \
    ROW(OculusTrackedRemote, true, &IControllerMapping::InitOculusTrackedRemote)                                       \
    ROW(OpenVrController, true, nullptr)                                                                               \
    ROW(ViveController, true, &IControllerMapping::InitViveController)                                                 \
    ROW(VoiceController, false, &IControllerMapping::InitVoiceController)                                              \
    ROW(WmrController, true, &IControllerMapping::InitWmrController)                                                   \
    ROW(XboxController, true, &IControllerMapping::InitXboxController)

#define OSMIRA_CONTROLLER_ENUMERATOR(name, made, hook) name,
enum class SupportedControllers : std::int32_t { OSMIRA_CONTROLLER_CLASSES(OSMIRA_CONTROLLER_ENUMERATOR) };
#undef OSMIRA_CONTROLLER_ENUMERATOR

/// Whether `InteractiveObjectController::CreateController` makes one of this class; false for a number of no class.
constexpr bool IsMadeByFactory(SupportedControllers type) {
#define OSMIRA_CONTROLLER_MADE(name, made, hook) made,
    constexpr bool made[] = {OSMIRA_CONTROLLER_CLASSES(OSMIRA_CONTROLLER_MADE)};
#undef OSMIRA_CONTROLLER_MADE
    return std::size_t(type) < std::size(made) && made[std::size_t(type)];
}

// The numbers of the models travel too.
// clang-format off
enum class ControllerModels : std::int32_t {
    Default, Acer, AimController, GearVr, MotionController, OculusGo, OculusQuest, OculusQuest2, OculusRift, Odyssey,
    Vive, WirelessController,
    Count ///< Not a model.
};
// clang-format on

enum class ControllerHandedness : std::int32_t { Left, Right, None };

enum class ControllerSourceType { Controller, Gaze };

/// "Unknown" for a number that is none of them.
std::string_view NameOf(SupportedControllers type);
std::string_view NameOf(ControllerHandedness handedness);
/// Whether a peer's numbers name a class, a hand and a model.
bool IsKnown(SupportedControllers type);
bool IsKnown(ControllerHandedness handedness);
bool IsKnown(ControllerModels model);

/// Names a controller. A player has at most one of a type in each hand, so the model takes no part in comparisons.
struct ControllerInfo {
    SupportedControllers controllerType{};
    ControllerHandedness handedness = ControllerHandedness::None;
    ControllerModels model = ControllerModels::Default;

    bool operator==(const ControllerInfo& other) const {
        return controllerType == other.controllerType && handedness == other.handedness;
    }
};

template <>
struct std::hash<ControllerInfo> {
    std::size_t operator()(const ControllerInfo& info) const {
        return (std::uint32_t(info.controllerType) * 397) ^ std::uint32_t(info.handedness);
    }
};
