#pragma once

#include "engine/reactive/subject.h"
#include "engine/tasks/cancellation.h"
#include "vr_input/controllers/interactive_object_controller_source.h"
#include "vr_input/elements/thumbstick.h"
#include "vr_input/elements/touchpad.h"
#include "vr_input/elements/trigger.h"

class ControllerTool;
class IControllerMapping;
class IGrabableTool;
class IInteractiveTool;
class InputSettings;
namespace Presenters {
class InteractionPresenter;
}

/// One input device, whatever its kind: its elements by role, the tool that it carries, and grabbing and throwing.
/// What the elements do is up to a mapping. The input handler owns it, and keeps its source alive for as long.
class InteractiveObjectController : public Engine::Object {
public:
    struct Setup {
        InteractiveObjectControllerSource& source;
        ControllerHandedness handedness;
        ControllerTool& defaultTool;
        ::InputSettings& inputSettings;
    };
    /// Null for the types that are not made this way (`OculusController`, `VoiceController`).
    /// Throws `std::out_of_range` for a number that is no type.
    static std::unique_ptr<InteractiveObjectController> CreateController(SupportedControllers controllerType,
                                                                         const Setup& setup);

    virtual SupportedControllers Type() const = 0;
    ControllerHandedness Handedness() const { return _setup.handedness; }
    ::ControllerInfo ControllerInfo() const { return {Type(), Handedness()}; }
    InteractiveObjectControllerSource& Source() const { return _setup.source; }
    ::ControllerSourceType ControllerSourceType() const { return Source().Type(); }
    ::InputSettings& InputSettings() const { return _setup.inputSettings; }

    // Each is null on a device that has none.
    InputElements::Trigger* Trigger() const { return _roles.trigger; }
    InputElements::Button* Grip() const { return _roles.grip; }
    InputElements::Button* Menu() const { return _roles.menu; }
    InputElements::Touchpad* Touchpad() const { return _roles.touchpad; }
    InputElements::Thumbstick* Thumbstick() const { return _roles.thumbstick; }

    const Engine::ReadOnlyReactiveProperty<Engine::Ref<Views::IGazeable>>& PointedInteractiveObject() const {
        return Source().PointedInteractiveObject();
    }
    Engine::Observable<Engine::Ref<Views::ITouchable>> TouchedInteractiveObject() const {
        return Source().TouchedInteractiveObject();
    }
    Engine::Ref<Views::ITouchable> TouchedInteractiveObjectValue() const {
        return Source().TouchedInteractiveObjectValue();
    }
    Engine::ReactiveProperty<Engine::Ref<Views::IGrabable>>& GrabbedInteractiveObject() const {
        return Source().GrabbedInteractiveObject();
    }

    bool Enabled() const { return _enabled; }
    /// Off freezes every element.
    void SetEnabled(bool enabled);

    /// Ends with the controller.
    Engine::CompositeDisposable& Disposable() { return _disposable; }
    /// Ends whenever the controller is bound anew. Every binding of a mapping goes here.
    Engine::CompositeDisposable& MappingDisposable() { return _mappingDisposable; }
    /// Ends when the hand lets go.
    Engine::CompositeDisposable& GrabbingDisposable() { return _grabbingDisposable; }
    /// Ends all three.
    void Dispose();

    /// Once, before it is first bound.
    virtual void InitRx() {}
    /// Replaces the bindings: first the mapping's generic ones, then those for this kind of device.
    void InitInteraction(IControllerMapping& mapping);
    void InitDefaultInteraction();

    /// Asks the presenter for the item. A tool, once in the hand, replaces the bindings with its own.
    void Grab(const Engine::Ref<Views::IGrabable>& item, Presenters::InteractionPresenter& presenter, bool snap,
              bool resetScale);
    /// Lets go, at the speed of the hand.
    void CmdThrow(Engine::Ref<Views::IGrabable> item, Presenters::InteractionPresenter& presenter);
    const Engine::Ref<IGrabableTool>& GrabbedTool() const { return _grabbedTool; }
    void DropGrabbedTool(Presenters::InteractionPresenter& presenter);

    /// A token for the pull that is about to start. The next pull or grab cancels it.
    Engine::CancellationToken BeginAccio();

protected:
    struct Roles {
        InputElements::Trigger* trigger = nullptr;
        InputElements::Button *grip = nullptr, *menu = nullptr;
        InputElements::Touchpad* touchpad = nullptr;
        InputElements::Thumbstick* thumbstick = nullptr;
    };

    explicit InteractiveObjectController(const Setup& setup);
    /// Shares the source and the role elements of another, which must outlive it.
    explicit InteractiveObjectController(const InteractiveObjectController* wrapped);

    /// The controller owns the element, and enables and disables it with itself.
    template <class T, class... Args>
    T& AddElement(Args&&... args) {
        return static_cast<T&>(*_inputElements.emplace_back(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    /// With the default hold time, from one of `Buttons` or a stream of pressed states.
    template <class Pressed>
    InputElements::Button& AddButton(const Pressed& pressed) {
        return AddElement<InputElements::Button>(pressed, HoldTime());
    }
    Engine::Seconds HoldTime() const;

    /// Just before the mapping's hook for its kind.
    virtual void OnBindingOwn() {}
    virtual void OnToggleEnabled(bool /*enabled*/) {}
    /// `raycastPose` is where the model's ray starts, relative to the controller.
    void OnControllerModelLoaded(const Engine::Pose& raycastPose);
    /// The pose of a node, relative to the controller.
    Engine::Pose LocalPoseOf(const Engine::Node& node) const;

    Roles _roles;

private:
    /// Hands the controller to the mapping's hook for its kind, which its row of the list of classes names.
    void InitDevice(IControllerMapping& mapping);
    void InitInteraction(IInteractiveTool& tool);
    void SetOrigins(const IInteractiveTool& tool) const;
    void TakeTool(const Engine::Ref<IGrabableTool>& tool, Presenters::InteractionPresenter& presenter);
    void Hold(const Engine::Ref<Views::IGrabable>& item, Presenters::InteractionPresenter& presenter);

    const Setup _setup;
    bool _enabled = true;
    std::vector<std::unique_ptr<InputElements::InputElement>> _inputElements;
    Engine::Ref<IGrabableTool> _grabbedTool;
    std::optional<Engine::Pose> _raycastPose;
    Engine::CancellationSource _accio;
    Engine::CompositeDisposable _disposable, _mappingDisposable, _grabbingDisposable;
};
