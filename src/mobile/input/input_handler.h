#pragma once

#include "anatomy_data/modules/network_module_provider_factory.h"
#include "engine/physics/collider.h"
#include "foundation/undo/function_stack.h"
#include "mobile/actions/tap_processing_module.h"
#include "mobile/modules/mobile_module_interfaces.h"
#include "vr_input/pointer/raycast_controller.h"

namespace Engine {
class Camera;
} // namespace Engine

namespace UI {
class CameraSetup;
}

class ARPlaceOnTap;
class ARSwitcher;

namespace Mobile::Actions::Anatomy {
class CameraSetupModule;
}

namespace Mobile {

/// What a single tap does besides selecting.
enum class TapMode { Select = 0, Center = 1 };
/// What a double tap on a structure does.
enum class DoubleTapMode { Focus = 0, Hide = 1 };

struct InputHandlerSettings {
    TapMode tapMode = TapMode::Select;
    DoubleTapMode doubleTapMode = DoubleTapMode::Focus;
    /// A finger's tap is short; a mouse's click takes longer, and that is the time it gets while the mouse stands in.
    Actions::Interaction::TapProcessorSettings touch, mouse{.SingleTapTime = Engine::Seconds(0.3)};
};

/// The taps that centre the camera, and those that hide.
Actions::Interaction::TapEvent GetFocusTapEvent(TapMode tapMode, DoubleTapMode doubleTapMode);
Actions::Interaction::TapEvent GetHideTapEvent(DoubleTapMode doubleTapMode);

/// Whether a control of a screen canvas lies there; a tap or gesture begun on it is the control's.
bool IsPointerOverUiObject(Engine::Vec2 position);

/// Reads the texel of a bone's painted regions under a tap, as the texture wraps, and says which region of that kind it
/// is.
std::uint8_t SubpartColorId(const Engine::Texture& texture, Engine::Vec2 textureCoord, Database::SubpartType type);

/// The fingers on the model. A tap selects what it meets, or clears the selection on nothing, and lights the region of
/// a bone while the regions show; a double tap centres the camera on a structure, or hides it, and on nothing brings
/// back what was isolated. It owns the edition's undo stack. It sits on a node of the scene; reads go through the
/// single player's modules and writes through the room's, if there is one.
class InputHandler final : public Engine::Component {
public:
    struct Setup {
        InputHandlerSettings settings;
        /// How far a tap's ray reaches, and the layers that it meets: a collider beyond either is not in the way.
        Interaction::Raycast::RaycastControllerSettings raycastControllerSettings;
        Engine::Ref<::Modules::NetworkModuleProviderFactory> moduleProviderFactory;
        /// The orbit camera, whose camera taps look through in the normal view.
        Engine::Ref<::UI::CameraSetup> cameraSetup;
        /// Whose mode it follows, and the camera that taps look through in augmented reality.
        Engine::Ref<ARSwitcher> arSwitcher;
        Engine::Ref<Engine::Camera> arCamera;
        /// A tap whose finger placed the body in augmented reality is the placement's alone.
        Engine::Ref<ARPlaceOnTap> arPlaceOnTap;
    };
    explicit InputHandler(Setup setup);
    ~InputHandler() override;

    InputHandlerSettings& Settings() { return _setup.settings; }
    /// Read at every tap.
    Interaction::Raycast::RaycastControllerSettings& RaycastSettings() { return _setup.raycastControllerSettings; }
    FunctionsStack::FunctionStack& FunctionStack() { return _functionStack; }
    Actions::Interaction::TapProcessingModule& TapProcessor() const { return *_tapProcessor; }
    /// A tap that should centre the camera on what it meets.
    Engine::Observable<> FocusAction() const { return _focus; }
    /// A double tap on nothing, after the isolation has been cleared.
    Engine::Observable<> ResetAction() const { return _reset; }
    /// The structure that the last tap met, if it met one.
    Engine::Ref<Modules::Item> TappedItem() const;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void UpdateTaps();
    /// The orbit camera's module, for the normal view only.
    void BuildCameraModule(bool normalView);
    void FollowIsolationInAr();
    std::optional<Engine::RaycastHit> Raycast() const;
    bool TapPlacedTheBody() const;
    void SelectItem() const;
    void SelectSubpart() const;
    void Hide();
    void Reset();
    ::Modules::ModuleProvider& Reading() const { return _setup.moduleProviderFactory->ModuleProvider(); }
    ::Modules::ModuleProvider& Writing() const { return _setup.moduleProviderFactory->NetworkModuleProvider(); }

    Setup _setup;
    FunctionsStack::FunctionStack _functionStack;
    std::unique_ptr<Actions::Interaction::TapProcessingModule> _tapProcessor;
    Engine::Subject<> _focus, _reset;
    std::unique_ptr<Actions::Anatomy::CameraSetupModule> _cameraModule;
    /// What the ray of the last tap met, cast as the tap came.
    std::optional<Engine::RaycastHit> _tapHit;
    /// Whether this device may turn the camera, as the last frame found.
    std::optional<bool> _cameraMovable;
    /// Whether the isolation locked the orbit, as the last frame in augmented reality found.
    std::optional<bool> _orbitLocked;
    Engine::CompositeDisposable _actions;
};

} // namespace Mobile
