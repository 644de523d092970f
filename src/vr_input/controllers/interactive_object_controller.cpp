/*
 * Binds one input device to a mapping and carries out its grabs and throws. A grab is a request:
 * the presenter's streams answer it, and the item is then either held or, if it is a tool, takes
 * over the bindings. What was subscribed along the way lies in three groups, ended with the grab,
 * with the bindings or with the controller. Emptying the grabbed value ends the first group, which
 * the code for letting go relies on.
 */
#include "vr_input/controllers/interactive_object_controller.h"

#include "engine/reactive/frame_streams.h"
#include "vr_input/controllers/grabable_tool.h"
#include "vr_input/interaction/interaction_presenter.h"
#include "vr_input/mapping/controller_mapping.h"
#include "vr_input/settings/input_settings.h"

using namespace Engine;

using Presenters::InteractionPresenter;
using Views::IGrabable;

InteractiveObjectController::InteractiveObjectController(const Setup& setup) : _setup(setup) {
    // However the hand comes to be empty, nothing of that grab may act on a later one.
    GrabbedInteractiveObject()
        .Where([](const Ref<IGrabable>& item) { return !item; })
        .Subscribe([this] { _grabbingDisposable.Clear(); })
        .AddTo(_disposable);
}

InteractiveObjectController::InteractiveObjectController(const InteractiveObjectController* wrapped)
    : InteractiveObjectController(wrapped->_setup) {
    // Copies pointers only, as they are now: roles that the other one sets later do not show up
    // here.
    _roles = wrapped->_roles;
}

void InteractiveObjectController::Dispose() {
    _accio.Cancel();
    for (CompositeDisposable* owned : {&_grabbingDisposable, &_mappingDisposable, &_disposable}) owned->Dispose();
}

Seconds InteractiveObjectController::HoldTime() const {
    return InputSettings().DefaultButtonHoldTime();
}

void InteractiveObjectController::SetEnabled(bool enabled) {
    // Stores the new state and returns the old one, so a repeated call does nothing.
    if (std::exchange(_enabled, enabled) == enabled) return;
    for (const auto& element : _inputElements) element->SetEnabled(enabled);
    // A frozen trigger still reads as held, and what was being pulled would be grabbed on arrival.
    if (!enabled) _accio.Cancel();
    OnToggleEnabled(enabled);
}

void InteractiveObjectController::InitInteraction(IControllerMapping& mapping) {
    _accio.Cancel();
    // Must come before the mapping runs, since its new bindings go into this same group.
    _mappingDisposable.Clear();
    mapping.InitGenericController(*this);
    InitDevice(mapping);
}

void InteractiveObjectController::InitInteraction(IInteractiveTool& tool) {
    Source().SetTouchEnabled(tool.VrTouchEnabled());
    Source().SetRaycastAvailable(tool.VrRaycastEnabled());
    SetOrigins(tool);
    Source().SetMenuEnabled(false);
    InitInteraction(tool.ControllerMapping());
}

void InteractiveObjectController::InitDefaultInteraction() {
    InitInteraction(_setup.defaultTool);
    // Comes last, because binding a tool, the default one included, switches the menu off.
    Source().SetMenuEnabled(true);
}

void InteractiveObjectController::OnControllerModelLoaded(const Pose& raycastPose) {
    // Kept so that later changes of tool can place the ray again. Until a pose is here,
    // `SetOrigins` does nothing.
    _raycastPose = raycastPose;
    SetOrigins(_grabbedTool ? static_cast<IInteractiveTool&>(*_grabbedTool) : _setup.defaultTool);
}

Pose InteractiveObjectController::LocalPoseOf(const Node& node) const {
    const Node& controller = *Source().Controller();
    // The conjugate undoes the controller's turn, as its rotation has unit length. With the
    // controller at 90 degrees and the node at 120 about the same axis, 30 remain.
    return {controller.InverseTransformPoint(node.Position()), glm::conjugate(controller.Rotation()) * node.Rotation()};
}

void InteractiveObjectController::SetOrigins(const IInteractiveTool& tool) const {
    if (!_raycastPose) return;
    const Pose origin = tool.RaycastSource() ? LocalPoseOf(*tool.RaycastSource()) : *_raycastPose;
    Source().SetOrigins(origin.position, origin.rotation);
    if (const Ref<Node> grab = Source().GrabSource()) grab->SetActive(tool.VrTouchEnabled());
    Source().RaycastSource()->SetActive(tool.VrRaycastEnabled());
}

// Disabling, rebinding and disposing cancel the token too.
CancellationToken InteractiveObjectController::BeginAccio() {
    _accio = CancellationSource();
    return _accio.Token();
}

void InteractiveObjectController::Grab(const Ref<IGrabable>& item, InteractionPresenter& presenter, bool snap,
                                       bool resetScale) {
    // A refused item leaves a running pull and the present grab as they are.
    if (!item || !item->GrabEnabled()) return;
    _accio.Cancel();
    _grabbingDisposable.Clear();
    const Ref<IGrabableTool> tool = item.As<IGrabableTool>();
    // An ordinary item counts as grabbed from the start. A tool does not: it is kept in
    // `_grabbedTool` instead.
    if (!tool)
        presenter.GrabStarted()
            .WhereIs(item)
            .First()
            .Subscribe([this, item] { GrabbedInteractiveObject().SetValue(item); })
            .AddTo(_grabbingDisposable);
    presenter.GrabCompleted()
        .WhereIs(item)
        .First()
        .Subscribe([=, this, &presenter] { tool ? TakeTool(tool, presenter) : Hold(item, presenter); })
        .AddTo(_grabbingDisposable);

    // A refusal does not name its item, so only one that comes during the request is known to be the answer to it.
    const SerialDisposable refusal =
        presenter.GrabCompleted().WhereIs(nullptr).Subscribe([this] { _grabbingDisposable.Clear(); });
    // Comes after all the subscriptions, so that an answer given during the call is not missed.
    presenter.CmdGrab(item, *Source().SceneObject(), snap, resetScale);
}

void InteractiveObjectController::Hold(const Ref<IGrabable>& item, InteractionPresenter& presenter) {
    GrabbedInteractiveObject().SetValue(item);

    // The item may be taken away, by an undo or with its model, while the hand still holds on.
    const auto release = [this, item, presenter = Ref(presenter)] {
        // An item still counted as grabbed is let go without the hand's speed, unlike in
        // `CmdThrow`.
        if (item && presenter && item->GrabCount() != 0) presenter->Throw(item, *Source().SceneObject(), {}, {});
        // This also clears the grabbing group, and with it both subscriptions below, so the
        // release does not run again.
        GrabbedInteractiveObject().SetValue(nullptr);
    };
    if (const auto component = item.As<Component>())
        component->DestroyAsObservable().Subscribe(release).AddTo(_grabbingDisposable);
    // Not picked with a grab count of 1 means release; not picked with a count of 0 does not.
    EveryFrame()
        .Where([item] { return !item || (!item->IsPicked() && item->GrabCount() != 0); })
        .Subscribe(release)
        .AddTo(_grabbingDisposable);
}

void InteractiveObjectController::CmdThrow(Ref<IGrabable> item, InteractionPresenter& presenter) {
    if (!item) return;
    presenter.CmdThrow(item, *Source().SceneObject(), Source().AngularVelocityRelativeToWorld(),
                       Source().VelocityRelativeToWorld());
    GrabbedInteractiveObject().SetValue(nullptr);
    // Needed for a tool, for which the grabbed value is already empty and need not report a
    // change.
    _grabbingDisposable.Clear();
}

void InteractiveObjectController::TakeTool(const Ref<IGrabableTool>& tool, InteractionPresenter& presenter) {
    // The old tool goes first, while `_grabbedTool` still names it. Its drop restores the default
    // bindings, which the new tool then replaces.
    DropGrabbedTool(presenter);
    GrabbedInteractiveObject().SetValue(nullptr);
    InitInteraction(*tool);
    // The subscription below has to follow `InitInteraction`, which clears the group that it
    // joins.
    _grabbedTool = tool;
    // The bindings must not outlive the tool that made them.
    if (const auto component = tool.As<Component>())
        component->DestroyAsObservable()
            .Where([presenter = Ref(presenter)] { return bool(presenter); })
            .Subscribe([this, &presenter] { DropGrabbedTool(presenter); })
            .AddTo(_mappingDisposable);
}

void InteractiveObjectController::DropGrabbedTool(InteractionPresenter& presenter) {
    // Emptied before anything else, so a nested call finds no tool and returns.
    const Ref<IGrabableTool> tool = std::exchange(_grabbedTool, nullptr);
    if (!tool) return;
    InitDefaultInteraction();
    CmdThrow(tool, presenter);
}
