#pragma once

#include "engine/reactive/subject.h"
#include "vr_input/mapping/default_controller_mapping.h"
#include "vr_shell/actions/movement_actions.h"
#include "vr_shell/player/pointer.h"

#include <unordered_map>

class VrRaycast;

namespace RadialMenu {
class RadialMenuController;
}
namespace Presenters {

class AnatomyPresenter;
class OsmiraPlayerHandler;

/// What every control of every device does in the application. The player owns it. In a scene without anatomy or
/// hand menu, the bindings for those rest.
///
/// What a source points at is in source_bindings.cpp, the mouse and keyboard in desk_bindings.cpp, and the other
/// devices in device_bindings.cpp.
class OsmiraPlayerControllerMapping final : public DefaultControllerMapping {
public:
    OsmiraPlayerControllerMapping(OsmiraPlayerHandler& playerHandler, ::InputSettings& inputSettings,
                                  Presenters::InteractionPresenter& interactionPresenter,
                                  std::shared_ptr<Engine::Material> pointerMaterial);

    void InitSourceCallbacks(InteractiveObjectControllerSource& source) override;
    void InitVoiceController(Controllers::VoiceController& controller) override;
    void InitGenericController(InteractiveObjectController& controller) override;
    void InitMouse(Controllers::MouseController& controller) override;
    void InitXboxController(Controllers::XboxController& controller) override;
    void InitWmrController(Controllers::WmrController& controller) override;
    void InitOculusTrackedRemote(Controllers::OculusTrackedRemote& controller) override;
    void InitViveController(Controllers::ViveController& controller) override;
    void InitOculusTouchController(Controllers::OculusTouchController& controller) override;
    void InitDualShockController(Controllers::DualShockController& controller) override;

private:
    using DefaultControllerMapping::InitLeftHand;
    using DefaultControllerMapping::InitRightHand;
    void InitGenericLeftHand(InteractiveObjectController& controller) override;
    void InitGenericRightHand(InteractiveObjectController& controller) override;
    void InitRightHand(Controllers::WmrController& controller) override;
    void InitLeftHand(Controllers::OculusTouchController& controller) override;
    void InitRightHand(Controllers::OculusTouchController& controller) override;
    void InitLeftHand(Controllers::MoveController& controller) override;
    void InitRightHand(Controllers::MoveController& controller) override;

    void InitTrigger(const InputElements::Trigger& trigger, InteractiveObjectController& controller);
    void InitDevelopmentKeys(InteractiveObjectController& controller);
    /// Empty if the rig has none.
    Engine::Ref<RadialMenu::RadialMenuController> FindRadialMenu() const;
    void InitRadialMenu(const InputElements::Touchpad& touchpad, InteractiveObjectController& controller);
    void InitLeftButton(Controllers::MouseController& controller);
    void InitEitherHand(Controllers::MoveController& controller);
    void InitLaserPointer(InteractiveObjectControllerSource& source);
    /// The laser pointer of the controller's ray shows while the button is held, if the user may take hold of things.
    void PointWhileHeld(const InputElements::Button& button, InteractiveObjectController& controller);
    void CreateLabel(InteractiveObjectControllerSource& source) const;
    void SetPresentedObject(const Engine::Ref<Views::IExistential>& object) const;

    /// Whether holding the left button now would work a panel or carry something.
    bool MouseIsOnSomethingToHold(const Controllers::MouseController& controller) const;
    bool ScrollsCanvas(const InteractiveObjectController& controller) const;
    DefaultExtensions::GrabOptions GrabOptions(bool accio) const;
    /// Along the controller; at a desk that is the camera.
    PlayerHandlerExtensions::Flight FlightOf(const InteractiveObjectController& controller,
                                             bool withThumbstick = false) const;
    static void BindUndo(const Engine::Observable<>& event, InteractiveObjectController& controller);
    static void BindRedo(const Engine::Observable<>& event, InteractiveObjectController& controller);

    OsmiraPlayerHandler& _osmiraPlayerHandler;
    Engine::Ref<AnatomyPresenter> _anatomyPresenter;
    std::shared_ptr<Engine::Material> _pointerMaterial;
    std::unordered_map<Engine::Ref<VrRaycast>, VR::Utils::Pointer> _pointers;
    std::unordered_map<const InteractiveObjectController*, std::weak_ptr<EventSystemHelpers::EventSystemProcessor>>
        _eventSystemProcessors;
    Engine::SerialDisposable _debugDisposable;
};

} // namespace Presenters
