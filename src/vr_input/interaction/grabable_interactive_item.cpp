/*
 * Carries an item through its time away from home: picked, held, let go, flying, at rest and sent
 * back, with its highlight colours alongside. OnPick prepares a ghost at the home place,
 * OnHoldStarted shows it, OnHoldCompleted lets it call the item back, and OnReturn ends the
 * flight, removes the ghost and moves the node home. A static item does none of this itself and
 * hands the calls to its pooled copy through Forwarded. The body, the flight collider and the
 * ghost are made when first needed. InteractionPresenter drives these calls and learns through
 * ForgetMove that an item is going home.
 */
#include "vr_input/interaction/grabable_interactive_item.h"

#include "engine/physics/collider.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/material_tweens.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node_tweens.h"
#include "foundation/application/application_controller.h"
#include "vr_input/interaction/interaction_presenter.h"
#include "vr_input/interaction/object_copy.h"
#include "vr_input/interaction/pick_item_function.h"
#include "vr_input/pooling/interactive_pooled_item.h"
#include "vr_input/pooling/item_pool_presenter.h"
#include "vr_input/settings/input_settings.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Views {
namespace {

constexpr Seconds ColorTime = 0.3s, ReturnTime = 0.5s, RestCheckPeriod = 0.5s, GlideTime = 0.45s;
constexpr float Drag = 5, RestingSpeed = 0.1f;

// Reads the whole block and writes it back with one value changed, so that other properties set on
// the renderer survive.
void SetBlockColor(Renderer& renderer, Color color) {
    PropertyBlock block = renderer.Properties();
    block.SetColor(PropertyId::MainColor(), color);
    renderer.SetProperties(std::move(block));
}

Color BlockColor(const Renderer& renderer) {
    return renderer.Properties().GetColor(PropertyId::MainColor());
}

} // namespace

GrabableInteractiveItem::GrabableInteractiveItem(Setup setup) : _setup(std::move(setup)) {
    SetId(_setup.id);
}

// The colour is read before InitPropertyBlock, which writes it into the block; the other way round
// the block would start out white.
void GrabableInteractiveItem::OnCreate() {
    ReSetOriginalTransform();
    SetOriginalColor();
    if (!_setup.originalMesh && MeshRenderer()) _setup.originalMesh = MeshRenderer()->GetMesh();
    if (InputSettings::Instance().UsePropertyBlock()) InitPropertyBlock();
}

// Looked up once and then kept. UseFlightCollider relies on this: it calls here before it adds the
// sphere to the same node, so later calls still yield the item's own collider and not the sphere.
Ref<Collider> GrabableInteractiveItem::Collider() const {
    if (!_collider) _collider = GetNode().Get<Engine::Collider>();
    return _collider;
}

Ref<MeshRenderer> GrabableInteractiveItem::MeshRenderer() const {
    return GetNode().Get<Engine::MeshRenderer>();
}

std::shared_ptr<Mesh> GrabableInteractiveItem::OriginalMesh() const {
    if (!_setup.originalMesh) Log::Warning("Original mesh not set up {}", Name());
    return _setup.originalMesh;
}

// While the sphere is on, the item's own collider is off, so the sphere is asked first.
Bounds GrabableInteractiveItem::Bounds() const {
    if (_flightCollider && _flightCollider->IsEnabled()) return _flightCollider->Bounds();
    if (!Collider()->IsEnabled()) Log::Warning("Invalid bounds because collider is turned off. {}", GetNode().Name());
    return Collider()->Bounds();
}

bool GrabableInteractiveItem::HasColor() const {
    return MeshRenderer() && MeshRenderer()->SharedMaterial();
}

// Without a material the colour stays what it was, which is white at first.
void GrabableInteractiveItem::SetOriginalColor() {
    if (HasColor()) _originalColor = MeshRenderer()->SharedMaterial()->Color();
}

void GrabableInteractiveItem::InitPropertyBlock() {
    _usesPropertyBlock = true;
    if (MeshRenderer()) SetBlockColor(*MeshRenderer(), _originalColor);
}

void GrabableInteractiveItem::SetColor(Color color) {
    // With a property block the present alpha is kept, so that a highlight does not undo a fade:
    // after a fade at once to 0.3 the block holds 0.3, and the highlight tween ends at 0.3 too.
    if (HasColor()) TweenColorTo(_usesPropertyBlock ? color.WithAlpha(BlockColor(*MeshRenderer()).a) : color);
}

void GrabableInteractiveItem::SetColorFade(float alpha, Seconds time) {
    if (!HasColor()) return;
    _colorTween.Kill();
    const Color color = MeshRenderer()->SharedMaterial()->Color().WithAlpha(alpha);
    if (_usesPropertyBlock && time < 1s)
        SetBlockColor(*MeshRenderer(), color);
    else
        TweenColorTo(color);
}

// Callers must have checked HasColor, as the renderer is dereferenced here. The previous tween is
// killed first, since two of them would write different colours in turn.
void GrabableInteractiveItem::TweenColorTo(Color color) {
    Renderer& renderer = *MeshRenderer();
    _colorTween.Kill();
    const auto get = [&renderer] { return BlockColor(renderer); };
    const auto set = [&renderer](Color value) { SetBlockColor(renderer, value); };
    _colorTween =
        _usesPropertyBlock ? TweenValue(renderer, get, set, color, ColorTime) : TweenColor(renderer, color, ColorTime);
}

Ref<GrabableInteractiveItem> GrabableInteractiveItem::NonStaticCopy() const {
    const auto pool = ApplicationController::Instance()->ItemPoolPresenter();
    return pool ? pool->RentedFor(Id()) : nullptr;
}

// True tells the caller to stop, even when the pool has no copy and nothing was done. A member
// pointer passed as `act` dispatches virtually, so the copy runs its own override and makes its
// own check of IsStatic.
bool GrabableInteractiveItem::Forwarded(const std::function<void(GrabableInteractiveItem&)>& act) const {
    if (!IsStatic()) return false;
    if (const auto copy = NonStaticCopy()) act(*copy);
    return true;
}

// Gaze and touch share one highlight on an item that is not held: gaze on lights it, touch on then
// finds a gaze count of 1 and does nothing, gaze off finds a touch count of 1 and leaves it lit,
// and touch off restores the colour. A static item lights up itself while it is at home, and its
// copy once it is picked.
void GrabableInteractiveItem::OnGazeOnFirst() {
    if (IsPicked() && Forwarded(&GrabableInteractiveItem::OnGazeOnFirst)) return;
    if (GrabCount() == 0 && TouchCount() == 0) SetColor(HighlightColor());
}

void GrabableInteractiveItem::OnGazeOffLast() {
    if (IsPicked() && Forwarded(&GrabableInteractiveItem::OnGazeOffLast)) return;
    if (GrabCount() == 0 && TouchCount() == 0) SetColor(_originalColor);
}

void GrabableInteractiveItem::OnTouchOnFirst() {
    if (IsPicked() && Forwarded(&GrabableInteractiveItem::OnTouchOnFirst)) return;
    if (GazeCount() == 0) SetColor(HighlightColor());
}

void GrabableInteractiveItem::OnTouchOffLast() {
    if (IsPicked() && Forwarded(&GrabableInteractiveItem::OnTouchOffLast)) return;
    if (GazeCount() == 0) SetColor(_originalColor);
}

// Can come again for an item that is already out, as when it is pulled and then grabbed. Each pick
// is recorded for undo, but a ghost that exists is kept.
void GrabableInteractiveItem::OnPick() {
    if (Forwarded(&GrabableInteractiveItem::OnPick)) return;
    ThrowableObject::OnPick();
    _returnSequence.Kill();
    // A pick may catch the item in flight. The watch for rest has to end with it, or ComeToRest
    // would hide the ghost while the item is in a hand.
    if (ThrowEnabled()) {
        FreezeBody();
        _snapTimer.Clear();
    }
    if (IsSimple()) return;
    FunctionsStack::Commands::PickItemFunction::Record(*this);
    // The ghost must not call the item back while it is held; OnHoldCompleted arms it again.
    _snapToCopy.Clear();
    if (!_copy) _copy = CreateCopy();
}

void GrabableInteractiveItem::OnHoldStarted() {
    if (Forwarded(&GrabableInteractiveItem::OnHoldStarted)) return;
    ThrowableObject::OnHoldStarted();
    // A held item shows its own colour, and OnGazeOnFirst does not light it while the grab count
    // is above zero.
    SetColor(_originalColor);
    ShowCopy(_copy);
}

void GrabableInteractiveItem::OnHoldCompleted() {
    if (Forwarded(&GrabableInteractiveItem::OnHoldCompleted)) return;
    ThrowableObject::OnHoldCompleted();
    // The presenter calls this for each hand that lets go, so with one hand still on the item
    // nothing is armed. LoadModel calls it too, after OnPick, which gives loaded items the same
    // way back.
    if (GrabCount() == 0 && !IsSimple() && _copy)
        _snapToCopy = _copy->OnItemReturnAsObservable().First().Subscribe([this] {
            // In a room the room says that it has come home: where a thrown item flies is each member's own reckoning.
            if (const auto presenter = Presenters::InteractionPresenter::Instance())
                presenter->CmdReturnItem(this, ReturnTime);
            else
                OnReturn(ReturnTime);
        });
}

void GrabableInteractiveItem::OnDrop() {
    if (Forwarded(&GrabableInteractiveItem::OnDrop)) return;
    ThrowableObject::OnDrop();
    // A drop is a throw without speed, so it gets the same body, flight collider and watch for
    // rest.
    OnThrow({}, {});
}

void GrabableInteractiveItem::OnThrow(Vec3 angularVelocity, Vec3 velocity) {
    if (Forwarded([=](GrabableInteractiveItem& copy) { copy.OnThrow(angularVelocity, velocity); })) return;
    // Let go on its way home, as after an undo: the release has just taken it from its own parent again.
    if (_returnSequence.IsPlaying()) return OnReturn(ReturnTime);
    if (!ThrowEnabled()) return;

    ThrowableObject::OnThrow(angularVelocity, velocity);
    UseFlightCollider(Body().IsEngineRigidbody());
    // Freezing sets the drag on a body that was added in play. The body must stop being kinematic
    // before the impulses, because a kinematic one does not respond to forces.
    FreezeBody();
    Body().SetKinematic(false);
    Body().AddTorque(angularVelocity, ForceMode::Impulse);
    Body().AddForce(velocity, ForceMode::Impulse);
    StartSnapTimer();
}

void GrabableInteractiveItem::StartSnapTimer() {
    _snapTimer = Interval(RestCheckPeriod)
                     .Where([this] { return glm::length(Body().Velocity()) < RestingSpeed; })
                     .First()
                     .Subscribe([this] { ComeToRest(); });
}

void GrabableInteractiveItem::ComeToRest() {
    HideCopy(_copy);
    FreezeBody();
    UseFlightCollider(false);
    // A simple item has no ghost to call it back, so it rejoins its original parent here. Others
    // stay where the release hung them.
    if (IsSimple()) GetNode().SetParent(GetOriginalParent());
}

// The flight is ended and the node put under its original parent before MoveHome, because the home
// values are local to that parent.
void GrabableInteractiveItem::OnReturn(Seconds animationLength) {
    if (Forwarded([=](GrabableInteractiveItem& copy) { copy.OnReturn(animationLength); })) return;
    _snapTimer.Clear();
    // Body() would create a body just to freeze it, hence the question first.
    if (_body) FreezeBody();
    UseFlightCollider(false);
    GetNode().SetParent(GetOriginalParent());
    DestroyCopy();
    ForgetMove();

    _returnSequence.Kill();
    _returnSequence = MoveHome(animationLength);
    // The base class hears of the return on arrival, not at the start. With no time to spend
    // MoveHome gives back an empty tween, which would never report completion, so the arrival is
    // made directly.
    const auto arrive = [=, this] { ThrowableObject::OnReturn(animationLength); };
    if (_returnSequence.IsActive())
        _returnSequence.Link(*this).OnComplete(arrive);
    else
        arrive();
}

/// At once, and without a tween, if there is no time.
Tween GrabableInteractiveItem::MoveHome(Seconds duration) {
    Node& node = GetNode();
    const TransformContainer& home = OriginalTransform();
    if (duration < 0.1ms) {
        node.SetLocalScale(home.localScale).SetLocalPosition(home.localPosition).SetLocalRotation(home.localRotation);
        return {};
    }
    return Sequence(node)
        .Append(TweenScale(node, home.localScale, duration))
        .Join(TweenLocalPosition(node, home.localPosition, duration))
        .Join(TweenLocalRotation(node, home.localRotation, duration));
}

// Takes the item off the presenter's list and ends a pull or snap that would work against the way
// home.
void GrabableInteractiveItem::ForgetMove() {
    if (const auto presenter = Presenters::InteractionPresenter::Instance()) presenter->ReturnItem(this);
}

Tween GrabableInteractiveItem::ResetTransform(Seconds time) {
    KillTweensOf(GetNode());
    ForgetMove();
    return MoveHome(time);
}

// Sets the parent first, which ResetTransform does not do; the home values give the original place
// only under the original parent.
void GrabableInteractiveItem::ResetTransformInstant() {
    GetNode().SetParent(GetOriginalParent());
    MoveHome(0s);
    ForgetMove();
}

void GrabableInteractiveItem::SetTransform(const Node& target) {
    TweenLocalPosition(GetNode(), target.LocalPosition(), GlideTime);
    TweenRotation(GetNode(), target.Rotation(), GlideTime);
}

Ref<Node> GrabableInteractiveItem::GetOriginalParent() {
    return OriginalTransform().parent;
}

Ref<IObjectCopy> GrabableInteractiveItem::CreateCopy() {
    // A clone, so that the ghost's shader and tint leave the item's own material alone.
    const auto material = HasColor() ? MeshRenderer()->SharedMaterial()->Clone() : Material::Unlit(HighlightColor());
    material->SetShader(InputSettings::Instance().CopyShader());
    material->SetColor(HighlightColor());
    // The home placement, not the present one: by the time OnPick runs, the presenter has already
    // hung a grabbed item under the hand.
    const TransformContainer& home = OriginalTransform();
    return GrabableItemCopy::Create({.source = GetNode(),
                                     .mesh = OriginalMesh(),
                                     .material = material,
                                     .parent = GetOriginalParent(),
                                     .localPose = {home.localPosition, home.localRotation},
                                     .localScale = home.localScale});
}

void GrabableInteractiveItem::ShowCopy(const Ref<IObjectCopy>& copy) {
    if (copy) copy->Show();
}

void GrabableInteractiveItem::HideCopy(const Ref<IObjectCopy>& copy) {
    if (copy) copy->Hide();
}

void GrabableInteractiveItem::DestroyCopy() {
    _snapToCopy.Clear();
    // The field is emptied before the ghost is destroyed, so whatever this sets off finds no ghost
    // to act on.
    if (const auto copy = std::exchange(_copy, {})) copy->DestroyCopy();
}

RigidbodyWrapper& GrabableInteractiveItem::Body() {
    if (!_body) _body.emplace(GetNode(), _setup.rigidbodyMode);
    return *_body;
}

/// A frozen body costs nothing, so one that was added for a throw is kept for the next.
void GrabableInteractiveItem::FreezeBody() {
    Body().SetKinematic(true);
    // A body that was not added in play keeps its own drag.
    if (!Body().ComponentAddedInPlayMode()) return;
    Body().SetDrag(Drag);
    Body().SetAngularDrag(Drag);
}

void GrabableInteractiveItem::UseFlightCollider(bool use) {
    // Nothing to do without a collider, with a convex one, which can fly as it is, or when a
    // sphere that was never made is to be turned off.
    if (!Collider() || Collider()->IsConvex() || (!use && !_flightCollider)) return;
    if (!_flightCollider) {
        // The radius is the length of the box's extents: 0.3, 0.4 and 0 give 0.5. The sphere is
        // made once and from then on takes turns with the item's own collider.
        const Engine::Bounds box = _setup.originalMesh ? _setup.originalMesh->Bounds() : Engine::Bounds();
        _flightCollider = GetNode().Add<SphereCollider>(
            {.center = box.Center(), .radius = glm::length(box.Extents()), .trigger = true});
    }
    _flightCollider->SetEnabled(use);
    Collider()->SetEnabled(!use);
}

// The source needs a mesh renderer and a collider, as both are dereferenced. Its original colour
// is taken over too, so that the end of a highlight here leads back to the source's colour.
void GrabableInteractiveItem::CopyMeshFromObject(const GrabableInteractiveItem& source, bool sameParent) {
    Engine::MeshRenderer& renderer = GetNode().GetOrAdd<Engine::MeshRenderer>();
    const Engine::MeshRenderer& model = *source.MeshRenderer();
    _setup.originalMesh = source.OriginalMesh();
    _originalColor = source.OriginalColor();
    renderer.SetMesh(_setup.originalMesh);
    renderer.SetMaterial(model.SharedMaterial());
    renderer.OwnMaterial()->SetColor(_originalColor);
    renderer.SetProperties(model.Properties());
    renderer.SetEnabled(model.IsEnabled());

    if (sameParent) {
        GetNode().SetParent(source.GetNode().Parent());
        GetNode().SetLocalScale(source.GetNode().LocalScale());
    }
    // Set after the parent and the scale, so that neither can shift it.
    GetNode().SetPose(source.GetNode().GetPose());
    CopyCollider(*source.Collider());
}

void GrabableInteractiveItem::CopyCollider(const Engine::Collider& source) {
    if (Collider()) {
        Collider()->SetEnabled(false);
        Collider()->Destroy();
    }
    // The new collider goes into the cached field, or Collider() would go on yielding the one just
    // destroyed. The last cast is to a reference: a source that is no box, sphere or mesh collider
    // raises std::bad_cast.
    Node& node = GetNode();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&source))
        _collider = node.Add<BoxCollider>({.center = box->Center(), .size = box->Size()});
    else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&source))
        _collider = node.Add<SphereCollider>({.center = sphere->Center(), .radius = sphere->Radius()});
    else
        _collider = node.Add<MeshCollider>(
            {.mesh = dynamic_cast<const MeshCollider&>(source).GetMesh(), .convex = source.IsConvex()});
    _collider->SetTrigger(source.IsTrigger());
    _collider->SetEnabled(source.IsEnabled());
}

} // namespace Views
