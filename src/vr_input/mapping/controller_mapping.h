#pragma once

class InteractiveObjectController;
class InteractiveObjectControllerSource;

// clang-format off
namespace Controllers {
class CardboardController; class DaydreamController; class DualShockController; class GazeController;
class GearVrController; class HololensController; class MouseController; class MoveController;
class OculusTouchController; class OculusTrackedRemote; class ViveController; class VoiceController;
class WmrController; class XboxController;
}
// clang-format on

/// Decides what the controls of each kind of device do. A controller asks for the generic bindings first, and then for
/// those of its kind; they go into its `MappingDisposable`. A hook that is not overridden binds nothing.
class IControllerMapping {
public:
    virtual ~IControllerMapping() = default;

    /// Once for the head and for each hand, before any controller on it is bound.
    virtual void InitSourceCallbacks(InteractiveObjectControllerSource& /*source*/) {}
    virtual void InitGazeController(Controllers::GazeController& /*controller*/) {}
    virtual void InitVoiceController(Controllers::VoiceController& /*controller*/) {}
    virtual void InitGenericController(InteractiveObjectController& /*controller*/) {}
    virtual void InitMouse(Controllers::MouseController& /*controller*/) {}
    virtual void InitXboxController(Controllers::XboxController& /*controller*/) {}
    virtual void InitGearVrController(Controllers::GearVrController& /*controller*/) {}
    virtual void InitOculusTrackedRemote(Controllers::OculusTrackedRemote& /*controller*/) {}
    virtual void InitDaydreamController(Controllers::DaydreamController& /*controller*/) {}
    virtual void InitCardboardController(Controllers::CardboardController& /*controller*/) {}
    virtual void InitHololensController(Controllers::HololensController& /*controller*/) {}
    virtual void InitWmrController(Controllers::WmrController& /*controller*/) {}
    virtual void InitViveController(Controllers::ViveController& /*controller*/) {}
    virtual void InitOculusTouchController(Controllers::OculusTouchController& /*controller*/) {}
    virtual void InitDualShockController(Controllers::DualShockController& /*controller*/) {}
    virtual void InitMoveController(Controllers::MoveController& /*controller*/) {}
};
