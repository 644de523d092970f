#pragma once

#include "anatomy_data/modules/network_module_provider_factory.h"
#include "engine/scene/node.h"
#include "foundation/undo/function_stack.h"
#include "mobile/modules/mobile_module_interfaces.h"

namespace Engine::Ui {
class Button;
class Toggle;
} // namespace Engine::Ui
namespace UI {
class CameraSetup;
}
namespace FunctionsStack {
class FunctionStack;
}
namespace Mobile {
struct InputHandlerSettings;
}
namespace Mobile::FuncCommands {
class SetFadeOthersFuncCommand;
}
class LongClickButton;

namespace Mobile::Presenters {

/// The tools of the phone's and tablet's screen for the selected structure: hide, fade, isolate, fade the others,
/// centre the camera on a tap, what a double tap does, the camera's reset, and undo, which a held press turns into
/// putting every structure back. Each toggle shows what the modules hold, read each frame, and changes it through the
/// shared undo stack or the room's modules. The presenter puts it on the interface's root, which owns the controls;
/// a control left out of the interface loses its binding.
class ItemToolsBinding final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<::Modules::NetworkModuleProviderFactory> moduleProviderFactory;
        /// Shared with touch input, so that a double tap and a toggle hide onto one list.
        FunctionsStack::FunctionStack* functionStack = nullptr;
        InputHandlerSettings* inputSettings = nullptr;
        Engine::Ref<::UI::CameraSetup> cameraSetup;
        Engine::Ref<Engine::Ui::Toggle> hide, fade, isolateToggle, fadeOthersToggle, centerToggle, doubleClickToggle;
        Engine::Ref<Engine::Ui::Button> reset;
        Engine::Ref<LongClickButton> undoAll;
        /// Put away while a structure stands alone.
        Engine::Ref<Engine::Ui::Toggle> systemToggle, settingsToggle;
        /// Its row offers the painted regions of a bone that stands alone in the male body.
        Engine::Ref<Engine::Ui::Toggle> specialBonecSystemToggle;
        /// Whether the search panel is open; an isolation then waits for the search's own.
        std::function<bool()> searchEnabled;
        /// Slides the systems panel away, leaving it active.
        std::function<void()> closeSystemsPanel;
    };
    explicit ItemToolsBinding(Setup setup) : _setup(std::move(setup)) {}

    /// Sets the hide, fade, systems and settings controls by this structure's state, without running their bindings.
    void UpdateToggles(const Engine::Ref<Modules::Item>& item);

private:
    void OnCreate() override;
    void BindHideAndFade();
    /// Binds a toggle that hides or fades the selected structure through `Command`, and keeps the toggles true to the
    /// number of marked structures that `marked` counts.
    template <class Command>
    void BindMark(const Engine::Ref<Engine::Ui::Toggle>& toggle, std::function<std::size_t()> marked, bool hidden);
    void BindIsolate();
    void BindFadeOthers();
    void BindCameraAndTaps();
    void BindUndo();
    void Isolate(bool value);
    void FollowIsolation(const Engine::Ref<Modules::Item>& isolated);
    /// Forgets the hides and fades of structures that only switched-off systems show.
    void PurgeSwitchedOff(const ::Modules::SystemsChange& change, bool hidden);
    Engine::Ref<Modules::Item> Selected() const;
    ::Modules::ModuleProvider& Reading() const { return _setup.moduleProviderFactory->ModuleProvider(); }
    ::Modules::ModuleProvider& Acting() const { return _setup.moduleProviderFactory->NetworkModuleProvider(); }

    Setup _setup;
    /// Replaced by each new one; switching the toggle off takes back this one.
    std::shared_ptr<FuncCommands::SetFadeOthersFuncCommand> _fadeOthersCommand;
    Database::EducationLevel _educationLevel{};
    Engine::Vec3 _cameraStartPosition{};
};

/// Whether a room is on and this device does not lead it.
bool IsRoomMemberWithoutAuthority();

} // namespace Mobile::Presenters
