/*
 * Decides what hands and pointers may do with items and carries it out, alone or in a room. The
 * Cmd methods hand a request to the relay where there is one, or else apply it here; a relayed
 * gaze, touch, grab or pull skips the local switches. _handling keeps an item's hands, pivot and
 * running tweens, and _movedObjects the synced items that are out, from which Snapshot is made.
 * Grabs, pulls, moves and LoadModel put items on that list, and an item going home is taken off it
 * through ReturnItem.
 */
#include "vr_input/interaction/interaction_presenter.h"

#include "engine/reactive/frame_streams.h"
#include "engine/scene/node_tweens.h"
#include "foundation/application/application_controller.h"
#include "foundation/application/room_route.h"
#include "foundation/objects/object_database.h"
#include "vr_input/controllers/controller_container.h"
#include "vr_input/controllers/grabable_tool.h"
#include "vr_input/interaction/interaction_relay.h"

using namespace Engine;
using namespace std::chrono_literals;

using namespace Views;

namespace Presenters {
namespace {

constexpr Seconds SnapTime = 0.1s;
constexpr Seconds AccioRescaleTime = 0.5s;
constexpr float AccioAcceleration = 6;
/// Two hands at one point would scale an item to nothing, from which it could not come back.
constexpr float LeastHandDistance = 0.01f;
/// How far two hands may grow or shrink an item from its home size. Each hold starts from the size that the last one
/// left, so hands that start together and part (or apart and meet) would overflow or crush it within a few dozen
/// holds, and its pose would turn to NaNs.
constexpr float MostGrowth = 100;

template <class T>
bool Exists(const Ref<T>& item) {
    // An empty reference counts as not existing, so callers need no null check of their own.
    return item && item->Exists();
}

/// Items are held at a hand's touch volume.
Node& HandOf(Node& source) {
    // Grab, Throw, HeldBy and PoseInHand all resolve their source here. A hand stored or compared
    // without this step would not be found again in the list of hands.
    const auto container = source.Get<ControllerContainer>();
    return container && container->TouchObject() ? *container->TouchObject() : source;
}

bool IsSound(const Models::SerializableObject& entry) {
    // Far beyond any scene, yet small enough for products of poses to stay finite.
    constexpr float Limit = 1e6f;
    // Comparisons with NaN are false, so NaN fails here just as infinity does, including the
    // infinity that the JSON reader puts in for numbers it cannot hold.
    const auto within = [](Vec4 values) { return glm::all(glm::lessThan(glm::abs(values), Vec4(Limit))); };
    const Quat& turn = entry.Rotation;
    return within({entry.Position, 0}) && within({entry.Scale, 0}) && within({turn.x, turn.y, turn.z, turn.w});
}

} // namespace

// In a room the start model is left alone.
void InteractionPresenter::OnFirstFrame() {
    if (!ApplicationController::NetworkingActive() && _setup.loadModelOnStart) LoadModel(_setup.startModel);
}

Ref<IInteractionRelay> InteractionPresenter::Room() const {
    return ApplicationController::NetworkingActive() ? _relay : nullptr;
}

bool InteractionPresenter::IsRelayed(const ISyncable& item) const {
    return Room() && item.IsSynced();
}

// The relay comes back only with networking active and a synced item; otherwise the result is
// empty and the change is applied on this device alone.
Ref<IInteractionRelay> InteractionPresenter::RelayFor(const ISyncable& item) const {
    return IsRelayed(item) ? _relay : nullptr;
}

Ref<IGazeable> InteractionPresenter::CheckGaze(const Ref<IGazeable>& item) const {
    return GazeEnabled && Exists(item) && item->GazeEnabled() ? item : nullptr;
}

Ref<ITouchable> InteractionPresenter::CheckTouch(const Ref<ITouchable>& item) const {
    return TouchEnabled && Exists(item) && item->TouchEnabled() ? item : nullptr;
}

Ref<IGrabable> InteractionPresenter::CheckGrab(const Ref<IGrabable>& item) const {
    return GrabEnabled && Exists(item) && item->GrabEnabled() ? item : nullptr;
}

// An item in someone's hand cannot be pulled away. One that is pickable but not grabable has no
// hands to ask about and passes.
Ref<IPickable> InteractionPresenter::CheckAccio(const Ref<IPickable>& item) const {
    if (!AccioEnabled || !Exists(item) || !item->AccioEnabled()) return {};
    const auto grabable = item.As<IGrabable>();
    return grabable && grabable->GrabCount() > 0 ? nullptr : item;
}

Ref<IThrowable> InteractionPresenter::CheckThrow(const Ref<IGrabable>& item) const {
    const auto throwable = item.As<IThrowable>();
    return ThrowEnabled && Exists(throwable) && throwable->ThrowEnabled() ? throwable : nullptr;
}

void InteractionPresenter::CmdToggleGaze(Ref<IGazeable> item, bool value) {
    if (!Exists(item)) return;
    RouteToRoom(
        _setup.synchronizeGaze ? RelayFor(*item) : nullptr,
        [&](IInteractionRelay& room) { room.CmdToggleGaze(*item, value); }, *this,
        [&](InteractionPresenter& self) { self.ToggleGaze(item, value); });
}

void InteractionPresenter::CmdToggleTouch(Ref<ITouchable> item, bool value) {
    if (!Exists(item)) return;
    RouteToRoom(
        _setup.synchronizeTouch ? RelayFor(*item) : nullptr,
        [&](IInteractionRelay& room) { room.CmdToggleTouch(*item, value); }, *this,
        [&](InteractionPresenter& self) { self.ToggleTouch(item, value); });
}

/// An "off" is passed on exactly when an "on" was, whatever the switches say by then.
bool InteractionPresenter::Counts(Uncounted& uncounted, const Ref<IExistential>& item, bool on, bool enabled) {
    // Entries that have been paid off are dropped at the next call, not at once, because the
    // result below still depends on having found one.
    std::erase_if(uncounted, [](const auto& entry) { return !entry.first || entry.second == 0; });
    // With gazing switched off, an "on" is noted as 1 and not passed on. If gazing is switched on
    // before the "off" comes, the "off" brings the note to 0 and is swallowed too, so the item's
    // gaze count does not fall below its true value.
    if (on && !enabled) ++uncounted[item];
    if (on) return enabled;
    const auto entry = uncounted.find(item);
    if (entry != uncounted.end()) --entry->second;
    return entry == uncounted.end();
}

void InteractionPresenter::ToggleGaze(Ref<IGazeable> item, bool value) {
    if (!Exists(item)) return;
    // A relayed change has been settled by the room. If the local switch could veto it, the counts
    // would differ from member to member.
    const bool enabled = (_setup.synchronizeGaze && IsRelayed(*item)) || CheckGaze(item);
    if (Counts(_uncountedGazes, item, value, enabled)) value ? item->OnGazeOn() : item->OnGazeOff();
}

void InteractionPresenter::ToggleTouch(Ref<ITouchable> item, bool value) {
    if (!Exists(item)) return;
    const bool enabled = (_setup.synchronizeTouch && IsRelayed(*item)) || CheckTouch(item);
    if (Counts(_uncountedTouches, item, value, enabled)) value ? item->OnTouchOn() : item->OnTouchOff();
}

InteractionPresenter::Handling& InteractionPresenter::HandlingOf(const Ref<IPickable>& item) {
    if (!_handling.contains(item)) {
        // Entries of items that are gone are cleared out whenever a new item comes in. Their
        // pivots are destroyed with them, since the entry is what leads to the pivot.
        std::erase_if(_handling, [](const auto& entry) {
            if (!entry.first && entry.second.pivot) entry.second.pivot->Destroy();
            return !entry.first;
        });
    }
    Handling& handling = _handling[item];
    // A controller may vanish while it holds something, and a dead hand would count as a first
    // hand for the next grab.
    std::erase_if(handling.hands, [](const Ref<Node>& hand) { return !hand; });
    return handling;
}

// The three look-ups below use the entry if there is one and never create one. For an unknown item
// they yield an empty tween or node, so callers can kill the result without asking.
Tween InteractionPresenter::AccioTweener(const Ref<IPickable>& item) const {
    return _handling.contains(item) ? _handling.at(item).accio : Tween();
}

Tween InteractionPresenter::GrabTweener(const Ref<IPickable>& item) const {
    return _handling.contains(item) ? _handling.at(item).snap : Tween();
}

Ref<Node> InteractionPresenter::ScaleTransform(const Ref<IPickable>& item) const {
    return _handling.contains(item) ? _handling.at(item).pivot : nullptr;
}

std::vector<Ref<IGrabable>> InteractionPresenter::HeldBy(Node& source) const {
    const Ref<Node> hand = HandOf(source);
    std::vector<Ref<IGrabable>> held;
    for (const auto& [item, handling] : _handling) {
        // A hand joins the list of hands only when the snap has arrived, so an item still on its
        // way to it is recognised by its tween.
        const bool snapping = handling.snap.IsActive() && handling.snappingTo == hand;
        if (item && (snapping || std::ranges::count(handling.hands, hand) > 0)) held.push_back(item.As<IGrabable>());
    }
    return held;
}

Pose InteractionPresenter::PoseInHand(const IGrabable& item, Node& source) const {
    const Node &hand = HandOf(source), &node = item.Transform();
    // The conjugate of a unit rotation is its inverse. With an unturned hand at (1, 0, 0) and the
    // item at (1, 0, 2) the result is (0, 0, 2), which GrabWithFirstHand turns back into the world
    // pose.
    const Quat turn = glm::conjugate(hand.Rotation());
    return {turn * (node.Position() - hand.Position()), turn * node.Rotation()};
}

void InteractionPresenter::ScaleHeld(float factor) {
    // A factor of zero would leave a size that no later factor could restore, and a NaN would
    // spread into the poses.
    if (!std::isfinite(factor) || factor <= 0) return;
    for (const auto& [item, handling] : _handling)
        if (item && (!handling.hands.empty() || handling.snap.IsActive())) {
            Node& node = item->Transform();
            node.SetLocalScale(node.LocalScale() * factor);
        }
}

void InteractionPresenter::CmdGrab(Ref<IGrabable> item, Node& source, bool snap, bool resetScale) {
    // The pull ends as soon as the grab is asked for, without waiting for the room's answer.
    AccioTweener(item).Kill();
    // The room may refuse it, when someone else holds the item.
    const bool taken = RouteToRoom(
        Exists(item) ? RelayFor(*item) : nullptr,
        [&](IInteractionRelay& room) { return room.CmdGrab(*item, source, snap, resetScale); }, *this,
        [&](InteractionPresenter& self) {
            self.Grab(item, source, snap, resetScale);
            return true;
        });
    // A refusal is reported as an empty item, so that whoever waits for the grab is not left
    // waiting. The local branch returns true because Grab does its own reporting.
    if (!taken) _grabCompleted.OnNext(nullptr);
}

void InteractionPresenter::Grab(Ref<IGrabable> item, Node& source, bool snap, bool resetScale,
                                std::optional<Pose> inHand) {
    if (!Exists(item) || !(IsRelayed(*item) || CheckGrab(item))) return _grabCompleted.OnNext(nullptr);
    AddToMoved(item);
    // A member that makes the room's changes late makes them in one go, where the sender made them one after another
    // as each had ended: a second hand finds the first one holding it. Where the first hand takes it, the room's grab
    // says.
    Handling& before = HandlingOf(item);
    // Completing the snap runs its arrival, which enters the first hand in the list that is read
    // below.
    if (IsRelayed(*item) && before.snap.IsActive()) before.snap.Complete();
    AccioTweener(item).Kill();

    // The number of hands chooses the path: none makes this the first hand, one allows a second if
    // both switches do, and two refuse a third. The same hand grabbing again changes nothing.
    // Asking for the home size implies a snap.
    const std::vector<Ref<Node>> hands = HandlingOf(item).hands;
    if (hands.empty())
        GrabWithFirstHand(item, source, snap || resetScale, resetScale, inHand);
    else if (hands.size() > 1 || !DoubleGrabEnabled || !item->DoubleGrabEnabled())
        _grabCompleted.OnNext(nullptr);
    else if (Node& hand = HandOf(source); hands.front() != &hand)
        GrabWithSecondHand(item, hand);
}

void InteractionPresenter::GrabWithFirstHand(const Ref<IGrabable>& item, Node& source, bool snap, bool resetScale,
                                             const std::optional<Pose>& inHand) {
    Node& node = item->Transform();
    const Ref<Node> hand = HandOf(source);
    node.SetParent(hand);
    // The pose in the hand is applied after hanging the item there. A pose that is not finite is
    // ignored, and the item stays where it is.
    if (inHand && IsFinite(inHand->position) && IsFinite(inHand->rotation))
        node.SetPose({hand->Position() + hand->Rotation() * inHand->position, hand->Rotation() * inHand->rotation});
    if (resetScale) TweenScale(node, item->OriginalTransform().localScale, SnapTime);
    // The order matters: OnPick makes the ghost and OnHoldStarted shows it. The ghost is built
    // from the home placement, so the change of parent above does not affect it.
    item->OnPick();
    item->OnHoldStarted();

    const auto container = source.Get<ControllerContainer>();
    const auto tool = container ? item.As<IGrabableTool>() : nullptr;
    if (tool && container->Model()) container->Model()->SetActive(tool->ControllerModelEnabled());
    // A tool hangs at the controller's tool node instead of the touch volume, yet the hand entered
    // on arrival is still the touch volume, which is what Throw looks for.
    if (tool && container->Tool()) node.SetParent(container->Tool());

    // Until this runs the hand is not in the list. If Throw kills the snap before that, the hand
    // is never entered.
    const auto arrive = [this, item, hand, tool] {
        HandlingOf(item).hands.push_back(hand);
        if (tool) item->Transform().SetLocalRotation({}).SetLocalPosition({});
        _grabCompleted.OnNext(item);
    };
    if (!snap) return arrive();
    Handling& handling = HandlingOf(item);
    // Local zero is the middle of the node that the item hangs under, reached in 0.1 s.
    // GrabStarted is announced on this path only, as without a snap the grab is complete at once.
    handling.snap = TweenLocalPosition(node, Vec3(0), SnapTime).Link(*this).OnComplete(arrive);
    handling.snappingTo = hand;
    _grabStarted.OnNext(item);
}

void InteractionPresenter::GrabWithSecondHand(const Ref<IGrabable>& item, Node& hand) {
    // Called a second time without a new OnPick: the item is already out, and OnHoldCompleted will
    // likewise come once for each hand.
    item->OnHoldStarted();
    Handling& handling = HandlingOf(item);
    handling.hands.emplace_back(hand);
    handling.pivot = NewNode(fmt::format("ScaleTransform-{}", item->Id()));

    const float homeSize = item->OriginalTransform().scale.x;
    // Puts the pivot midway between the hands and makes its scale their distance, so the item
    // grows with it: from 0.4 apart to 0.8 it doubles. Any end that has gone stops the update.
    const auto follow = [pivot = handling.pivot, first = handling.hands.front(), second = Ref(hand), item, homeSize,
                         frame = _setup.movedObjectsContainer] {
        if (!pivot || !first || !second || !item) return;
        pivot->SetPosition((first->Position() + second->Position()) / 2.f);
        float scale = std::max(glm::distance(first->Position(), second->Position()), LeastHandDistance);
        // On the very first call the item does not hang under the pivot yet, and there is nothing to bound. The bounds
        // are those of its size in the room, which ant mode enlarges.
        const Node& node = item->Transform();
        // The item's size is its local scale times the pivot's, so the bounds are divided by the
        // local scale. With a home size of 1, a local scale of 2 and an unscaled frame, the pivot
        // stays between 0.005 and 50, and the item between 0.01 and 100.
        const float local = node.LocalScale().x, home = homeSize * (frame ? frame->Scale().x : 1);
        if (node.Parent() == pivot && local > 0 && home > 0 && std::isfinite(home / local))
            scale = std::clamp(scale, home / MostGrowth / local, home * MostGrowth / local);
        pivot->SetLocalScale(scale);
    };
    // StartWith runs the update once right here, so the pivot has its place and size before the
    // item is hung under it.
    handling.scaling = EveryFrame().StartWith({}).Subscribe(follow);
    item->Transform().SetParent(handling.pivot);
    _grabCompleted.OnNext(item);
}

void InteractionPresenter::CmdThrow(Ref<IGrabable> item, Node& source, Vec3 angularVelocity, Vec3 velocity) {
    // The pivot goes along with the request, as it is the node an item in two hands hangs under.
    RouteToRoom(
        Exists(item) ? RelayFor(*item) : nullptr,
        [&](IInteractionRelay& room) { room.CmdThrow(*item, source, ScaleTransform(item), angularVelocity, velocity); },
        *this, [&](InteractionPresenter& self) { self.Throw(item, source, angularVelocity, velocity); });
}

void InteractionPresenter::Throw(Ref<IGrabable> item, Node& source, Vec3 angularVelocity, Vec3 velocity) {
    if (!Exists(item)) return;
    if (item->IsPicked()) AddToMoved(item);
    // An item let go during its snap has no hand in the list yet; without this the snap would
    // arrive later and enter a hand that has already opened.
    GrabTweener(item).Kill();
    std::erase(HandlingOf(item).hands, Ref(HandOf(source)));

    const std::vector<Ref<Node>> hands = HandlingOf(item).hands;
    if (hands.size() > 1 || (hands.size() == 1 && !DoubleGrabEnabled)) return;
    // Moved out before ReleasePivot destroys the pivot. An item that was sent home while held is
    // no longer picked and keeps the parent it has.
    if (item->IsPicked()) item->Transform().SetParent(hands.empty() ? RestingParent(*item) : hands.front());
    ReleasePivot(item);
    // Comes before the throw, so that the item's way back is armed by the time it flies. With one
    // hand still holding, the release ends here.
    item->OnHoldCompleted();
    if (!hands.empty()) return;

    if (item->IsPicked()) {
        // If throwing is switched off, globally or for the item, it is dropped instead.
        if (const auto throwable = CheckThrow(item))
            throwable->OnThrow(angularVelocity, velocity);
        else
            item->OnDrop();
    }
    const auto container = source.Get<ControllerContainer>();
    // Undoes the hiding of the controller model that taking a tool may have caused.
    if (item.As<IGrabableTool>() && container && container->Model()) container->Model()->SetActive(true);
}

void InteractionPresenter::ReleasePivot(const Ref<IPickable>& item) {
    Handling& handling = HandlingOf(item);
    // The per-frame update stops first, so that it does not act on a pivot about to be destroyed.
    // Without a pivot the rest does nothing, which lets Throw call this after one-handed holds
    // too.
    handling.scaling.Clear();
    if (const Ref<Node> pivot = std::exchange(handling.pivot, {})) {
        // Whatever still hangs under it must not go with it.
        for (const Ref<Node>& child : pivot->Children()) child->SetParent(_setup.movedObjectsContainer);
        pivot->Destroy();
    }
}

Ref<Node> InteractionPresenter::RestingParent(const IGrabable& item) const {
    // The item's own wish comes first, then the common container of moved things.
    return item.HoldCompletedParent() ? item.HoldCompletedParent() : _setup.movedObjectsContainer;
}

void InteractionPresenter::CmdAccio(Ref<IPickable> item, Vec3 position, std::function<void(bool)> accioCompleted,
                                    bool resetScale) {
    if (!Exists(item)) return;
    // 0 is used only once, since in a room it stands for someone else's pull.
    const std::uint8_t accioId = _lastAccioId == 255 ? 1 : _lastAccioId;
    _lastAccioId = _lastAccioId == 255 ? 1 : _lastAccioId + 1;
    RouteToRoom(
        RelayFor(*item), [&](IInteractionRelay& room) { room.CmdAccio(position, *item, accioId, resetScale); }, *this,
        [&](InteractionPresenter& self) { self.Accio(item, position, accioId, true, resetScale); });
    _accioHandlers[accioId] = std::move(accioCompleted);
}

void InteractionPresenter::Accio(Ref<IPickable> item, Vec3 position, std::uint8_t accioId, bool callback,
                                 bool resetScale) {
    // A refused pull returns before it has touched the item or any tween.
    if (!Exists(item) || !(IsRelayed(*item) || CheckAccio(item))) return;
    AddToMoved(item);
    // A new pull replaces an earlier pull or move of the same item. Killing the old pull reports
    // it as not arrived.
    AccioTweener(item).Kill();
    HandlingOf(item).move.Kill();
    // Of a way home and a pull, the later decides: a way home that ended before the pull had lifted the item would end
    // the pull too, on one member and not on another.
    item->StopReturning();

    Node& node = item->Transform();
    // Time from distance at constant acceleration, t = sqrt(2d / a): with an acceleration of 6, a
    // distance of 3 takes 1 s and a distance of 12 takes 2 s.
    const Seconds duration(std::sqrt(2 * glm::distance(node.Position(), position) / AccioAcceleration));
    // Lifted as the pull is made, not in its first frame: a change that comes in between, such as a sort, must find
    // the item out on every member of a room alike.
    item->OnPick();
    node.SetParent(resetScale ? nullptr : _setup.movedObjectsContainer);
    if (resetScale) TweenScale(node, item->OriginalTransform().localScale, AccioRescaleTime);
    const Ref<Node>& frame = _setup.movedObjectsContainer;
    // Kept relative to the frame, so that Snapshot still finds the right world position if the
    // frame is moved or scaled during the flight.
    HandlingOf(item).accioTarget = frame ? frame->InverseTransformPoint(position) : position;
    // In a room the target is the room's, and ant mode may scale the room's frame on this member while the item flies.
    HandlingOf(item).accio = TweenPosition(node, _setup.movedObjectsContainer, position, duration)
                                 .SetEase(Ease::OutCubic)
                                 .Link(*this)
                                 .OnComplete([=, this] {
                                     if (callback) ReportAccio(accioId, true);
                                 })
                                 .OnKill([=, this] { ReportAccio(accioId, false); });
}

void InteractionPresenter::ReportAccio(std::uint8_t accioId, bool arrived) {
    // The handler is taken out of the map before it is called, so it hears one outcome: a kill
    // that follows the arrival finds nothing. It may also start another pull from within.
    if (const auto waiting = _accioHandlers.extract(accioId); waiting && waiting.mapped()) waiting.mapped()(arrived);
}

// Asks for the room itself and not for a relay by item, so IsSynced plays no part in where a move
// goes.
void InteractionPresenter::CmdMoveItem(Ref<IPickable> item, Vec3 toPosition, Quat toRotation, Seconds duration) {
    RouteToRoom(
        Exists(item) ? Room() : nullptr,
        [&](IInteractionRelay& room) { room.CmdMoveItem(item->Id(), toPosition, toRotation, duration); }, *this,
        [&](InteractionPresenter& self) { self.MoveItem(item, toPosition, toRotation, duration); });
}

void InteractionPresenter::MoveItem(Ref<IPickable> item, Vec3 toPosition, Quat toRotation, Seconds duration) {
    if (!Exists(item)) return;
    // One move is tracked for the whole presenter, so a new one ends the last even if that was for
    // another item.
    _move.Kill(true);
    // Of a pull and a move, the later decides where the item ends.
    AccioTweener(item).Kill();
    Node& node = item->Transform();
    // Unlike a pull, a move marks the item as picked and lists it on arrival, not at the start.
    const auto arrive = [this, item, &node] {
        node.SetParent(_setup.movedObjectsContainer);
        item->OnPick();
        AddToMoved(item);
    };
    // Under a hundredth of a second there is no tween, and the arrival follows directly.
    if (std::abs(duration.count()) < 0.01f) {
        node.SetPose({toPosition, toRotation});
        return arrive();
    }
    _move = Sequence(node)
                .Append(TweenPosition(node, _setup.movedObjectsContainer, toPosition, duration))
                .Join(TweenRotation(node, toRotation, duration))
                .Link(*this)
                .OnComplete(arrive);
    MovesTo(item, {toPosition, toRotation}, _move);
}

void InteractionPresenter::MovesTo(const Ref<IPickable>& item, Pose end, Tween move) {
    if (!Exists(item)) return;
    const Ref<Node>& frame = _setup.movedObjectsContainer;
    Handling& handling = HandlingOf(item);
    handling.move = std::move(move);
    // Position and rotation are both stored relative to the frame. With the frame turned by 90
    // degrees about an axis and the end turned by the same 90 degrees, the stored rotation is none
    // at all.
    handling.moveTarget =
        frame ? Pose{frame->InverseTransformPoint(end.position), glm::conjugate(frame->Rotation()) * end.rotation}
              : end;
}

// The local branch calls the item, not ReturnItem below. A grabable item's OnReturn calls
// ReturnItem itself, which keeps the list right however the return was started.
void InteractionPresenter::CmdReturnItem(Ref<IPickable> item, Seconds duration) {
    if (!Exists(item)) return;
    RouteToRoom(
        Room(), [&](IInteractionRelay& room) { room.CmdReturnItem(item->Id(), duration); }, *this,
        [&](InteractionPresenter&) { item->OnReturn(duration); });
}

void InteractionPresenter::AddToMoved(const Ref<IPickable>& item) {
    // Unsynced items are never listed, so they do not appear in a snapshot. Adding an item twice
    // has no effect, as the list is a set.
    if (Exists(item) && item->IsSynced()) _movedObjects.insert(item);
}

// Does the bookkeeping alone and moves nothing; the way home is the item's own work. An item that
// was not listed is no error.
void InteractionPresenter::ReturnItem(const Ref<IPickable>& item) {
    AccioTweener(item).Kill();
    GrabTweener(item).Kill();
    _movedObjects.erase(item);
}

std::vector<Ref<IPickable>> InteractionPresenter::MovedObjects() const {
    std::vector<Ref<IPickable>> alive;
    // Items may be destroyed while listed, so the dead are filtered out here rather than removed
    // from the set.
    std::ranges::copy_if(_movedObjects, std::back_inserter(alive), Exists<IPickable>);
    return alive;
}

Models::InteractionModel InteractionPresenter::Snapshot() const {
    Models::InteractionModel model;
    const Ref<Node>& frame = _setup.movedObjectsContainer;
    const auto fromFrame = [&frame](Pose pose) {
        return frame ? Pose{frame->TransformPoint(pose.position), frame->Rotation() * pose.rotation} : pose;
    };
    // An item in flight is written with its goal instead of its present place, so whoever loads
    // the snapshot has it where it will end. A pull fixes the position alone; a move fixes the
    // rotation as well and is applied last.
    for (const Ref<IPickable>& item : MovedObjects()) {
        Models::SerializableObject& entry = model.MovedObjects.emplace_back(Models::SerializableObject::Of(*item));
        const auto found = _handling.find(item);
        if (found == _handling.end()) continue;
        const Handling& handling = found->second;
        if (handling.accio.IsActive()) entry.Position = fromFrame({handling.accioTarget, {}}).position;
        if (handling.move.IsActive()) {
            const Pose end = fromFrame(handling.moveTarget);
            entry.Position = end.position;
            entry.Rotation = end.rotation;
        }
    }
    return model;
}

// Empty without a database, for an unknown id and for a thing that does not exist. LoadModel leans
// on this for ids that the present scene lacks.
Ref<IPickable> InteractionPresenter::FindItem(std::uint32_t id) const {
    const auto item = _setup.objectDatabase ? _setup.objectDatabase->GetObject<IPickable>(id) : nullptr;
    return Exists(item) ? item : nullptr;
}

void InteractionPresenter::LoadModel(Models::InteractionModel model) {
    _setup.startModel = model;
    // Dropped one by one, so a single bad entry does not cost the others. An entry that names a
    // dropped one as its parent can still hang under it.
    std::erase_if(model.MovedObjects, [](const Models::SerializableObject& entry) {
        if (!IsSound(entry)) Log::Warning("Skipped moved item {}: its pose is out of range", entry.Id);
        return !IsSound(entry);
    });

    for (const Models::SerializableObject& entry : model.MovedObjects) {
        const Ref<IPickable> item = FindItem(entry.Id);
        if (const auto grabable = item.As<IGrabable>()) {
            // Picked and then let go without a throw: the ghost is made and can call the item
            // home, but no body is set flying.
            grabable->OnPick();
            grabable->Transform().SetPose({entry.Position, entry.Rotation});
            grabable->OnHoldCompleted();
        }
        AddToMoved(item);
    }
    // A second pass, so that every item found has been picked and placed before any is hung under
    // another. The position is restored in a third pass: scaling a carrier at the origin from 1 to
    // 2 moves an item under it from (1, 0, 0) to (2, 0, 0).
    for (const Models::SerializableObject& entry : model.MovedObjects) {
        const Ref<IPickable> item = FindItem(entry.Id), carrier = FindItem(entry.Parent);
        if (!item) continue;
        Node& node = item->Transform();
        // If A names B and B names A, A is hung under B first; then A is found to be under B, and
        // B goes to the common container instead.
        const bool cycle = carrier && carrier->Transform().IsUnder(node);
        if (cycle)
            Log::Warning("Moved item {} cannot hang under item {}, which hangs under it", entry.Id, entry.Parent);
        node.SetParent(carrier && !cycle ? Ref(carrier->Transform()) : _setup.movedObjectsContainer);
        // The stored scale is relative to the parent, so it is set once the parent is known.
        node.SetLocalScale(entry.Scale);
    }
    // Scaling a carrier has shifted whatever was already under it.
    for (const Models::SerializableObject& entry : model.MovedObjects)
        if (const auto item = FindItem(entry.Id).As<IGrabable>()) item->Transform().SetPosition(entry.Position);
    _modelLoaded = true;
}

} // namespace Presenters
