/*
 * The first pick turns a dispenser into a loose copy and puts a successor in its place. From then
 * on, the end of the last hold or gaze starts a timer that destroys the copy, and a new hold or
 * gaze stops it.
 */
#include "anatomy/grabbables/instantiate_grabable_object.h"

#include "engine/engine.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Views {
namespace {

constexpr Seconds UnattendedLifetime = 5s;

} // namespace

void InstantiateGrabableObject::OnPick() {
    GrabableInteractiveItem::OnPick();
    // The flag is set as it is read, so picking the copy again leaves no second replacement.
    if (!std::exchange(_isCopy, true)) LeaveReplacement(OriginalTransform().parent);
}

void InstantiateGrabableObject::LeaveReplacement(const Ref<Node>& parent) {
    const auto build = [this](Node& node) {
        _replacement(node);
        node.SetPose(GetNode().GetPose()).SetLocalScale(OriginalTransform().localScale);
    };
    Node& next = parent ? parent->Instantiate(GetNode().Name(), build) : Instantiate(GetNode().Name(), build);
    const auto source = next.Get<InstantiateGrabableObject>();
    // Passes on the resting colour, since this object may be highlighted at the moment it is
    // picked.
    source->SetOriginalColor(OriginalColor());
    source->SetColor(OriginalColor());
}

void InstantiateGrabableObject::OnHoldStarted() {
    GrabableInteractiveItem::OnHoldStarted();
    _destroyTimer.Clear();
}

void InstantiateGrabableObject::OnHoldCompleted() {
    GrabableInteractiveItem::OnHoldCompleted();
    // If it is still gazed at, the timer waits for OnGazeOffLast, which in turn checks for holds.
    if (GrabCount() == 0 && GazeCount() == 0) DestroyLater();
}

void InstantiateGrabableObject::OnGazeOnFirst() {
    GrabableInteractiveItem::OnGazeOnFirst();
    _destroyTimer.Clear();
}

void InstantiateGrabableObject::OnGazeOffLast() {
    GrabableInteractiveItem::OnGazeOffLast();
    if (GrabCount() == 0) DestroyLater();
}

void InstantiateGrabableObject::Dispose() {
    // The timer's callback uses this object, so it must not outlive it.
    _destroyTimer.Clear();
    GrabableInteractiveItem::Dispose();
}

void InstantiateGrabableObject::DestroyLater() {
    // An object that was never picked is still the dispenser and must stay, however often a gaze
    // leaves it.
    if (_isCopy) _destroyTimer = Timer(UnattendedLifetime).Subscribe([this] { GetNode().Destroy(); });
}

} // namespace Views
