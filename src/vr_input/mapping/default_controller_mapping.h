#pragma once

#include "engine/scene/node.h"
#include "vr_input/mapping/controller_mapping.h"

class InputSettings;
namespace Presenters {
class InteractionPresenter;
class PlayerHandler;
} // namespace Presenters

/// What every application wants: highlighting, the ray on the trigger, teleport and turning on the stick, and walking
/// and looking at a desk. Applications derive from it. The player rig owns it; it keeps nothing per controller.
class DefaultControllerMapping : public IControllerMapping {
public:
    void InitSourceCallbacks(InteractiveObjectControllerSource& source) override;
    virtual void InitGaze(InteractiveObjectControllerSource& source);
    /// A touch counts only if `condition`, when given, holds as it begins.
    virtual void InitTouch(InteractiveObjectControllerSource& source, std::function<bool()> condition);

    void InitGenericController(InteractiveObjectController& controller) override;
    void InitMouse(Controllers::MouseController& controller) override;
    void InitXboxController(Controllers::XboxController& controller) override;
    void InitWmrController(Controllers::WmrController& controller) override;
    void InitViveController(Controllers::ViveController& controller) override;
    void InitOculusTouchController(Controllers::OculusTouchController& controller) override;
    void InitDualShockController(Controllers::DualShockController& controller) override;
    void InitMoveController(Controllers::MoveController& controller) override;

protected:
    DefaultControllerMapping(Presenters::PlayerHandler& playerHandler, ::InputSettings& inputSettings,
                             Presenters::InteractionPresenter& interactionPresenter);

    Presenters::PlayerHandler& PlayerHandler() const { return _playerHandler; }
    ::InputSettings& InputSettings() const { return _inputSettings; }
    Presenters::InteractionPresenter& InteractionPresenter() const;
    bool RaycastOnlyOnTrigger() const;
    /// A test that reads the setting each time.
    std::function<bool()> TeleportEnabled() const;
    /// Whether it is one of the simple remotes, which get no generic bindings.
    static bool IsRemote(const InteractiveObjectController& controller);

    virtual void InitGenericLeftHand(InteractiveObjectController& /*controller*/) {}
    virtual void InitGenericRightHand(InteractiveObjectController& /*controller*/) {}
    virtual void InitLeftHand(Controllers::WmrController& /*controller*/) {}
    virtual void InitRightHand(Controllers::WmrController& /*controller*/) {}
    virtual void InitLeftHand(Controllers::ViveController& controller);
    virtual void InitRightHand(Controllers::ViveController& /*controller*/) {}
    virtual void InitLeftHand(Controllers::OculusTouchController& /*controller*/) {}
    virtual void InitRightHand(Controllers::OculusTouchController& /*controller*/) {}
    virtual void InitLeftHand(Controllers::MoveController& controller);
    virtual void InitRightHand(Controllers::MoveController& controller);

private:
    template <class Controller>
    void InitHand(Controller& controller);

    Presenters::PlayerHandler& _playerHandler;
    ::InputSettings& _inputSettings;
    Engine::Ref<Presenters::InteractionPresenter> _interactionPresenter;
};
