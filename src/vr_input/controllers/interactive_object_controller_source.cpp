/*
 * Joins the ray, the touch and the held thing of one controller into a single state, and moves its
 * node with the tracking data. Changes of grab or touch end in ApplyRaycast, which works out from
 * three flags whether the ray is on. Switching off runs from SetEnabled through SetTouchEnabled,
 * which drops the held thing and clears the grab, and that leads back into GrabbedChanged.
 * Velocities come from the last movement or from external functions, and are turned into world or
 * item space on request.
 */
#include "vr_input/controllers/interactive_object_controller_source.h"

#include "foundation/application/application_controller.h"
#include "vr_input/interaction/interaction_presenter.h"
#include "vr_input/player/player_handler.h"
#include "vr_input/pointer/vr_raycast.h"
#include "vr_input/pointer/vr_touch.h"
#include "vr_input/xr/xr_handler.h"

using namespace Engine;

using Source = InteractiveObjectControllerSource;

Source::InteractiveObjectControllerSource(::ControllerContainer& container, ControllerSourceType type)
    : _container(container), _type(type) {
    Raycast()->InitLineRenderer();
    _grabbed.Subscribe([this] { GrabbedChanged(); }).AddTo(_disposable);
    TouchedInteractiveObject().Subscribe([this] { SetRaycastAvailable(IsFree()); }).AddTo(_disposable);
}

void Source::Dispose() {
    // Letting go writes to _grabbed, so this has to run before that property and its subscription
    // are disposed.
    SetEnabled(false);
    _following.Clear();
    _disposable.Dispose();
    _grabbed.Dispose();
}

// A release asks for the ray again, unless the trigger governs it: then the request stays as it
// was.
void Source::GrabbedChanged() {
    const auto inHeadset = [] {
        const auto xr = XrHandlers::XrHandler::Instance();
        return xr && xr->ActivePlatform() != XrHandlers::SupportedXrDevices::None;
    };
    // While the trigger governs the ray, a grab can only switch it off.
    if (!_raycastDisabledFromTrigger || (!IsFree() && inHeadset())) SetRaycastEnabled(IsFree());
    if (const Ref<VrTouch> touch = Touch()) {
        SetRaycastAvailable(IsFree());
        touch->SetEnabled(_enabled && !_grabbed.Value());
    }
}

Ref<Teleport::ParabolicPointer> Source::ParabolicPointer() const {
    return _container ? _container->ParabolicPointer() : nullptr;
}

Ref<VrRaycast> Source::Raycast() const {
    return _container ? _container->VrRaycast() : nullptr;
}

Ref<VrTouch> Source::Touch() const {
    return _container ? _container->VrTouch() : nullptr;
}

Ref<Node> Source::RaycastSource() const {
    return Raycast() ? Raycast()->RayCastOrigin() : SceneObject();
}

Ref<Node> Source::GrabSource() const {
    return Touch() ? Touch()->GetNode().Parent() : nullptr;
}

void Source::SetOrigins(Vec3 position, Quat rotation) const {
    // The ray's start moves first, because the grab point then copies its world position; in the
    // other order it would copy the old place.
    RaycastSource()->SetLocalPosition(position).SetLocalRotation(rotation);
    if (const Ref<Node> grab = GrabSource()) grab->SetPosition(RaycastSource()->Position());
}

const ReadOnlyReactiveProperty<RaycastHit>& Source::RaycastHit() const {
    return Raycast()->RaycastHitProperty();
}

const ReadOnlyReactiveProperty<Ref<Views::IGazeable>>& Source::PointedInteractiveObject() const {
    return Raycast()->HitGazeableObjectProperty();
}

Observable<Ref<Views::ITouchable>> Source::TouchedInteractiveObject() const {
    return Touch() ? Touch()->TouchableChanged() : Observable<Ref<Views::ITouchable>>();
}

Ref<Views::ITouchable> Source::TouchedInteractiveObjectValue() const {
    return Touch() ? Touch()->Touchable() : nullptr;
}

void Source::SetEnabled(bool enabled) {
    // The new value is stored before anything else runs, so the steps below already see it.
    // Setting the same value again does nothing, and so does not drop a held thing.
    if (std::exchange(_enabled, enabled) == enabled) return;
    SetRaycastEnabled(enabled && !_raycastDisabledFromTrigger);
    SetTouchEnabled(enabled);
}

bool Source::RaycastEnabled() const {
    return Raycast() && Raycast()->IsEnabled();
}

void Source::SetRaycastEnabled(bool enabled) {
    _raycastEnabled = enabled;
    ApplyRaycast();
}

void Source::SetRaycastAvailable(bool available) {
    _raycastAvailable = available;
    ApplyRaycast();
}

void Source::ApplyRaycast() const {
    // With three separate flags one can change without losing the others: once _enabled is off, a
    // GrabbedChanged that asks for the ray still leaves it off.
    if (const Ref<VrRaycast> ray = Raycast()) ray->SetEnabled(_enabled && _raycastEnabled && _raycastAvailable);
}

void Source::MouseRaycast(bool mouse) const {
    Raycast()->SetMouseRaycast(mouse);
}

bool Source::TouchEnabled() const {
    return Touch() && Touch()->IsEnabled();
}

void Source::SetTouchEnabled(bool enabled) {
    if (const Ref<Views::IGrabable> held = _grabbed.Value(); held && !enabled && _container)
        if (const auto presenter = Presenters::InteractionPresenter::Instance())
            presenter->CmdThrow(held, *SceneObject(), {}, {});
    // Clearing the grab can run GrabbedChanged, which switches touch on while the source is
    // enabled, so the requested state is applied after it.
    _grabbed.SetValue(nullptr);
    if (const Ref<VrTouch> touch = Touch()) touch->SetEnabled(enabled);
}

void Source::SetMenuEnabled(bool enabled) const {
    if (!_container) return Log::Warning("Unable to obtain ControllerContainer");
    if (const Ref<Node> anchor = MenuPosition()) anchor->SetActive(enabled);
}

void Source::InitMovement(const Observable<XrHandlers::Movement>& movement, std::optional<ExternalMotion> external) {
    _external = std::move(external);
    // Assigning here ends the subscription of an earlier call, so one stream at a time moves the
    // hand. While the source is disabled nothing is recorded, and MovementData keeps its last
    // value.
    _following = movement.Where([this] { return _enabled; }).Subscribe([this](const XrHandlers::Movement& now) {
        if (_container && !_external) SceneObject()->SetLocalPosition(now.position).SetLocalRotation(now.rotation);
        _movement.SetValue(now);
    });
}

Vec3 Source::Velocity() const {
    if (!_external) return MovementData().velocity;
    return _external->velocity ? _external->velocity() : Vec3();
}

Vec3 Source::AngularVelocity() const {
    if (!_external) return MovementData().angularVelocity;
    return _external->angularVelocity ? _external->angularVelocity() : Vec3();
}

Quat Source::PlayerRotation() {
    const auto application = ApplicationController::Instance();
    const auto player = application ? application->MainPlayer() : nullptr;
    return player ? player->GetNode().Rotation() : Quat();
}

Vec3 Source::RelativeTo(const Node& item, Vec3 world) {
    // The x scale stands for all three axes, so this holds for evenly scaled items, and the scale
    // must not be zero. A speed of 2 in the world becomes 4 for an item of scale 0.5.
    return item.InverseTransformDirection(world) / item.LocalScale().x;
}
