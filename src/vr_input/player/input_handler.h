#pragma once

#include "vr_input/controllers/controller_tool.h"
#include "vr_input/controllers/interactive_object_controller.h"

namespace Presenters {
class PlayerHandler;
}

/// The player's controllers. It makes those of the platform that is running, or the mouse and gamepad at a desk, and
/// switches hands on and off as they come and go. It owns them and their sources; the player rig owns it.
class InputHandler : public Engine::Object {
public:
    InputHandler(IControllerMapping& inputMapping, Presenters::PlayerHandler& playerHandler,
                 InputSettings& inputSettings, Presenters::InteractionPresenter& interactionPresenter);
    ~InputHandler() override;

    /// Once, right after construction.
    void InitInput();
    /// Makes the controllers of a platform, as happens when one is detected.
    void InitPlatform(XrHandlers::SupportedXrDevices platform);

    /// The head's source, which points while no hand does.
    InteractiveObjectControllerSource& Gaze() const { return *_gaze; }
    /// A request to switch it off is ignored while there is no hand.
    void ToggleGazeRaycast(bool value);
    bool OnlyGazeControllersActive() const;

    /// In the order of their registration.
    std::vector<Engine::Ref<InteractiveObjectController>> AvailableControllers() const;
    // Each is empty if there is none.
    Engine::Ref<InteractiveObjectController> GetController(const ControllerInfo& info) const;
    Engine::Ref<InteractiveObjectController> LeftHand() const { return FirstIn(ControllerHandedness::Left); }
    Engine::Ref<InteractiveObjectController> RightHand() const { return FirstIn(ControllerHandedness::Right); }
    Engine::Ref<InteractiveObjectController> AnyHand() const;

    /// Makes and binds a controller. Empty for a type that cannot be made, and, with an error, for a second of a kind.
    Engine::Ref<InteractiveObjectController> AddController(const ControllerInfo& info,
                                                           InteractiveObjectControllerSource& source);
    void RemoveController(ControllerInfo info);

    /// Turns a hand that was built from the controller template into a controller.
    void InitInteraction(Engine::Node& hand, const ControllerInfo& info, Engine::Node& parent);
    // These three ignore a controller that is not registered.
    void ActivateController(const ControllerInfo& info);
    void DeactivateController(const ControllerInfo& info);
    void DestroyController(ControllerInfo info);
    /// Every controller lets go of what it holds.
    void CmdDropAllItems();

    /// The rig stands on the floor, and the headset measures the height of the head.
    void SetFloorRelativeTracking() { SetHeight(0); }
    /// The rig floats at the height of the eyes.
    void SetHeadRelativeTracking();

private:
    void InitDesk();
    /// The headset is gone: its hands go, and the mouse and gamepad take over until it is back.
    void FallBackToDesk();
    void QuitOnBackButton();
    void InitHandTracking(SupportedControllers type, ControllerModels model);
    void ControllerAcquired(const ControllerInfo& info);
    void CmdSetControllerActive(const ControllerInfo& info, bool active);
    InteractiveObjectControllerSource& AddSource(Engine::Node& node, ControllerSourceType type);
    Engine::Ref<InteractiveObjectController> FirstIn(ControllerHandedness hand) const;
    bool RefusesSecond(const ControllerInfo& info) const;
    void SetHeight(float offset);

    IControllerMapping& _inputMapping;
    Presenters::PlayerHandler& _playerHandler;
    InputSettings& _inputSettings;
    Engine::Ref<Presenters::InteractionPresenter> _interactionPresenter;
    ControllerTool _defaultTool;
    std::vector<std::unique_ptr<InteractiveObjectControllerSource>> _sources;
    Engine::Ref<InteractiveObjectControllerSource> _gaze;
    std::vector<std::unique_ptr<InteractiveObjectController>> _controllers;
    /// The hands that were asked of the server and are not here yet, and whether each is still present.
    std::unordered_map<ControllerInfo, bool> _spawning;
    Engine::CompositeDisposable _platformDisposable, _disposable;
};
