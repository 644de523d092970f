/*
 * Gives a grabbable piece the look of one structure of the body and moves it between its cell, the
 * hand and the floor. `SetupItem` must come first, as it sets the parent, colours and scale that
 * the other methods return to. Gaze and touch light the piece up and stop its turning. A pick or a
 * throw starts a timer that sends the piece home once it lies still, and a hold stops that timer.
 */
#include "tutorials/quiz/puzzle_piece.h"

#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "engine/physics/collider.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/material.h"
#include "engine/render/material_tweens.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node_tweens.h"
#include "engine/ui/graphics/text.h"
#include "foundation/audio/audio_handler.h"
#include "foundation/bodies/my_rigidbody.h"
#include "tutorials/quiz/puzzle_layers.h"
#include "vr_ui/widgets/motion/rotate_object.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Testing {
namespace {

constexpr Seconds ColorTime = 0.5s, RestCheckPeriod = 0.75s, HomeTime = 0.75s;
// The speed below which a piece counts as lying still, and the length that its largest side is
// scaled to.
constexpr float RestingSpeed = 0.1f, CellSize = 0.2f;

} // namespace

TestGrabableInteractiveItem::TestGrabableInteractiveItem(Setup setup) : _setup(std::move(setup)) {
    SetSynced(false);
    SetDoubleGrabEnabled(false);
}

::RotateObject& TestGrabableInteractiveItem::RotateObject() const {
    // Not checked for null: the node must carry this component, and likewise the renderer,
    // collider and body below.
    return *GetNode().Get<::RotateObject>();
}
MeshRenderer& TestGrabableInteractiveItem::MeshRenderer() const {
    // The method hides the type of the same name, so the type is written with its namespace.
    return *GetNode().Get<Engine::MeshRenderer>();
}
MeshCollider& TestGrabableInteractiveItem::Collider() const {
    return *GetNode().Get<MeshCollider>();
}
MyRigidbody& TestGrabableInteractiveItem::Body() const {
    return *GetNode().Get<MyRigidbody>();
}

void TestGrabableInteractiveItem::SetupItem(const Presenters::ItemView& view) {
    Node& node = GetNode();
    // Whatever holds the piece now becomes its home, so it must be in its cell's wrapper when this
    // is called.
    _originalParent = node.Parent();
    node.SetName(view.Name() + "(Test)");
    _highlightColor = view.HighlightColor();
    _originalColor = view.OriginalColor();
    // Reset before measuring: the bounds below lie along the world's axes, and a piece still
    // turned would give another size.
    node.SetLocalPosition({}).SetLocalRotation({}).SetLocalScale(Vec3(1));
    MeshRenderer().SetMaterial(view.OriginalMaterial());
    MeshRenderer().SetMesh(view.OriginalMesh());
    SetColor(_originalColor);
    Collider().SetMesh(view.OriginalMesh());
    Collider().SetConvex(true);
    Collider().SetTrigger(true);
    if (_setup.itemLabel) _setup.itemLabel->SetText(view.Name());

    // Its largest side fills a cell; a piece without size stays as it is.
    const Vec3 size = MeshRenderer().WorldBounds().Size();
    // With sides of 0.5, 0.1 and 0.4 the largest is 0.5, and the scale becomes 0.2 / 0.5 = 0.4.
    // Without size, `CellSize` stands in, which makes the factor 1 and avoids dividing by zero.
    const float largest = glm::length(size) > 0.0001f ? std::max({size.x, size.y, size.z}) : CellSize;
    SetScale(node.LocalScale() * CellSize / largest);
    node.SetName(std::to_string(view.ItemData().Id));
    node.SetLayer(PieceLayer);
    // Physics does not move the piece in its cell; only a throw releases it.
    Body().SetKinematic(true);
    Turn(true);
}

void TestGrabableInteractiveItem::SetScale(std::optional<Vec3> scale) {
    // A given scale is also remembered; a call without one goes back to the last that was given.
    if (scale) _originScale = *scale;
    GetNode().SetLocalScale(_originScale);
}

void TestGrabableInteractiveItem::Turn(bool turning) {
    RotateObject().SetEnabled(turning);
}

void TestGrabableInteractiveItem::SetColor(Color color) {
    // Ends a fade still under way, so that two do not set the colour at once. The alpha stays that
    // of the original colour, so a highlight does not change how transparent the piece is.
    _colorTween.Kill();
    _colorTween = TweenColor(MeshRenderer(), color.WithAlpha(_originalColor.a), ColorTime);
}

void TestGrabableInteractiveItem::OnGazeOnFirst() {
    // A piece that is held or touched is already lit and still, and gaze leaves it so.
    if (GrabCount() > 0 || TouchCount() > 0) return;
    SetColor(_highlightColor);
    Turn(false);
}

void TestGrabableInteractiveItem::OnGazeOffLast() {
    if (GrabCount() > 0 || TouchCount() > 0) return;
    SetColor(_originalColor);
    Turn(true);
}

void TestGrabableInteractiveItem::OnTouchOnFirst() {
    // Under gaze the colour is already set, so touch changes it only without gaze.
    if (GazeCount() == 0) SetColor(_highlightColor);
    Turn(false);
}

void TestGrabableInteractiveItem::OnTouchOffLast() {
    if (GazeCount() == 0) SetColor(_originalColor);
    Turn(true);
}

void TestGrabableInteractiveItem::OnPick() {
    ThrowableObject::OnPick();
    Utils::AudioHandler::PlaySpatialSound(Utils::AudioFiles::ItemPick1, GetNode().Position());
    // A piece may be caught on its way home, and the tween would go on pulling it out of the hand.
    _homeTween.Kill();
    Turn(false);
    // Covers a pick that never becomes a hold: the piece still goes home. `OnHoldStarted` stops
    // the timer.
    StartSnapTimer();
}

void TestGrabableInteractiveItem::OnHoldStarted() {
    ThrowableObject::OnHoldStarted();
    StopSnapTimer();
    GetNode().SetLayer(HeldPieceLayer);
}

void TestGrabableInteractiveItem::OnHoldCompleted() {
    GetNode().SetLayer(PieceLayer);
    ThrowableObject::OnHoldCompleted();
}

void TestGrabableInteractiveItem::OnThrow(Vec3 angularVelocity, Vec3 velocity) {
    // With throwing disabled nothing happens here, not even the base class's part.
    if (!_setup.throwEnabled) return;
    ThrowableObject::OnThrow(angularVelocity, velocity);
    // Must come before the force, which has no effect on a kinematic body.
    Body().SetKinematic(false);
    Body().AddForce(velocity, ForceMode::Impulse);
    StartSnapTimer();
}

void TestGrabableInteractiveItem::OnReturn(Seconds animationLength) {
    ThrowableObject::OnReturn(animationLength);
    SetOriginalRenderQueue();
}

void TestGrabableInteractiveItem::SetPickedRenderQueue(int queue) {
    const auto& material = MeshRenderer().OwnMaterial();
    // Remembered so that `SetOriginalRenderQueue` can put it back.
    _originalRenderQueue = material->RenderQueue();
    material->SetRenderQueue(queue);
}

void TestGrabableInteractiveItem::SetOriginalRenderQueue() {
    if (!_originalRenderQueue) return;
    // The exchange empties the remembered queue, so a second return changes nothing.
    MeshRenderer().OwnMaterial()->SetRenderQueue(*std::exchange(_originalRenderQueue, std::nullopt));
}

void TestGrabableInteractiveItem::StartSnapTimer() {
    // The first check comes after 0.75 seconds, so a piece is not taken for resting at the moment
    // it is thrown. `First` lets the way home start only once.
    _snapTimerDisposable = Interval(RestCheckPeriod)
                               .Where([this] { return glm::length(Body().Velocity()) < RestingSpeed; })
                               .First()
                               .Subscribe([this] {
                                   // The parent comes first, because the scale and the target
                                   // position of zero are relative to it.
                                   GetNode().SetParent(_originalParent);
                                   SetScale();
                                   // Takes the piece from physics again, so that gravity does not
                                   // work against the tween.
                                   Body().SetKinematic(true);
                                   _homeTween = TweenLocalPosition(GetNode(), {}, HomeTime);
                                   Turn(true);
                               });
}

} // namespace Testing
