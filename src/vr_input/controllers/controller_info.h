#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string_view>

/// Every class of controller, in the order of its number, which travels between the members of a room: its name, and
/// whether the factory makes it (one is abstract, one is made only by its owner). The enumeration, the names, the
/// check of a peer's number and the factory all follow from this one list, so a class is added in one line.
#define OSMIRA_CONTROLLER_CLASSES(ROW)                                                                                 \
    ROW(CardboardController, true)                                                                                     \
    ROW(DaydreamController, true)                                                                                      \
    ROW(DualShockController, true)                                                                                     \
    ROW(GazeController, true)                                                                                          \
    ROW(GearVrController, true)                                                                                        \
    ROW(HololensController, true)                                                                                      \
    ROW(MouseController, true)                                                                                         \
    ROW(MoveController, true)                                                                                          \
    ROW(OculusController, false)                                                                                       \
    ROW(OculusTouchController, true)                                                                                   \
    ROW(OculusTrackedRemote, true)                                                                                     \
    ROW(OpenVrController, true)                                                                                        \
    ROW(ViveController, true)                                                                                          \
    ROW(VoiceController, false)                                                                                        \
    ROW(WmrController, true)                                                                                           \
    ROW(XboxController, true)

#define OSMIRA_CONTROLLER_ENUMERATOR(name, made) name,
enum class SupportedControllers : std::int32_t { OSMIRA_CONTROLLER_CLASSES(OSMIRA_CONTROLLER_ENUMERATOR) };
#undef OSMIRA_CONTROLLER_ENUMERATOR

/// Whether `InteractiveObjectController::CreateController` makes one of this class; false for a number of no class.
constexpr bool IsMadeByFactory(SupportedControllers type) {
#define OSMIRA_CONTROLLER_MADE(name, made) made,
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
