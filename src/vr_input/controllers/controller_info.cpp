#include "vr_input/controllers/controller_info.h"

#include <array>

std::string_view NameOf(SupportedControllers type) {
    // clang-format off
    static constexpr std::array Names{
        "CardboardController", "DaydreamController", "DualShockController", "GazeController", "GearVrController",
        "HololensController", "MouseController", "MoveController", "OculusController", "OculusTouchController",
        "OculusTrackedRemote", "OpenVrController", "ViveController", "VoiceController", "WmrController",
        "XboxController"};
    // clang-format on
    return std::size_t(type) < Names.size() ? Names[std::size_t(type)] : "Unknown";
}

std::string_view NameOf(ControllerHandedness handedness) {
    static constexpr std::array Names{"Left", "Right", "None"};
    return std::size_t(handedness) < Names.size() ? Names[std::size_t(handedness)] : "Unknown";
}
