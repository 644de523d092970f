#include "vr_input/devices/cardboard_controller.h"
#include "vr_input/devices/gaze_controller.h"
#include "vr_input/devices/gear_vr_controller.h"
#include "vr_input/devices/mouse_controller.h"
#include "vr_input/devices/oculus_touch_controller.h"
#include "vr_input/devices/oculus_tracked_remote.h"
#include "vr_input/devices/pose_only_controllers.h"
#include "vr_input/devices/ps4_controllers.h"
#include "vr_input/devices/vive_controller.h"
#include "vr_input/devices/xbox_controller.h"

std::unique_ptr<InteractiveObjectController>
InteractiveObjectController::CreateController(SupportedControllers controllerType, const Setup& setup) {
    using namespace Controllers;
    using Type = SupportedControllers;
    switch (controllerType) {
    case Type::CardboardController: return std::make_unique<CardboardController>(setup);
    case Type::DaydreamController: return std::make_unique<DaydreamController>(setup);
    case Type::DualShockController: return std::make_unique<DualShockController>(setup);
    case Type::GazeController: return std::make_unique<GazeController>(setup);
    case Type::GearVrController: return std::make_unique<GearVrController>(setup);
    case Type::HololensController: return std::make_unique<HololensController>(setup);
    case Type::MouseController: return std::make_unique<MouseController>(setup);
    case Type::MoveController: return std::make_unique<MoveController>(setup);
    case Type::OculusTouchController: return std::make_unique<OculusTouchController>(setup);
    case Type::OculusTrackedRemote: return std::make_unique<OculusTrackedRemote>(setup);
    case Type::OpenVrController: return std::make_unique<OpenVrController>(setup);
    case Type::ViveController: return std::make_unique<ViveController>(setup);
    case Type::WmrController: return std::make_unique<WmrController>(setup);
    case Type::XboxController: return std::make_unique<XboxController>(setup);
    case Type::OculusController:
    case Type::VoiceController: return nullptr;
    }
    throw std::out_of_range(fmt::format("controllerType: {}", int(controllerType)));
}
