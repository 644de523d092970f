#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

// The numbers of these three travel between the members of a room.
// clang-format off
enum class SupportedControllers : std::int32_t {
    CardboardController, DaydreamController, DualShockController, GazeController, GearVrController, HololensController,
    MouseController, MoveController, OculusController, OculusTouchController, OculusTrackedRemote, OpenVrController,
    ViveController, VoiceController, WmrController, XboxController,
};

enum class ControllerModels : std::int32_t {
    Default, Acer, AimController, GearVr, MotionController, OculusGo, OculusQuest, OculusQuest2, OculusRift, Odyssey,
    Vive, WirelessController,
};
// clang-format on

enum class ControllerHandedness : std::int32_t { Left, Right, None };

enum class ControllerSourceType { Controller, Gaze };

/// "Unknown" for a number that is none of them.
std::string_view NameOf(SupportedControllers type);
std::string_view NameOf(ControllerHandedness handedness);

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
