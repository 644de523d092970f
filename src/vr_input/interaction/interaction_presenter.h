#pragma once

#include "engine/reactive/subject.h"
#include "engine/tween/tween.h"
#include "vr_input/interaction/contracts.h"
#include "vr_input/interaction/interaction_model.h"

#include <tsl/ordered_set.h>

#include <unordered_map>

class ObjectDatabase;

namespace Presenters {

class IInteractionRelay;

/// Carries out every interaction with the things of a scene: pointing, touching, grabbing with one hand or two,
/// pulling, throwing and sending home. It remembers which have been moved. Every scene with a player has one.
///
/// A `Cmd` operation is a request: in a room it goes through the relay, and otherwise straight to the plain operation.
/// A `source` is the node of the hand that acts.
class InteractionPresenter final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Node> movedObjectsContainer;
        Engine::Ref<ObjectDatabase> objectDatabase;
        Models::InteractionModel startModel;
        bool loadModelOnStart = true;
        bool synchronizeGaze = false, synchronizeTouch = false;
    };
    explicit InteractionPresenter(Setup setup) : _setup(std::move(setup)) {}
    InteractionPresenter() : InteractionPresenter(Setup{}) {}
    static Engine::Ref<InteractionPresenter> Instance();

    // The switches for everything at once.
    bool GazeEnabled = true, TouchEnabled = true, AccioEnabled = true, ThrowEnabled = true, GrabEnabled = true,
         DoubleGrabEnabled = true;

    // Each gives the item if it may be so treated now, and otherwise nothing.
    Engine::Ref<Views::IGazeable> CheckGaze(const Engine::Ref<Views::IGazeable>& item) const;
    Engine::Ref<Views::ITouchable> CheckTouch(const Engine::Ref<Views::ITouchable>& item) const;
    Engine::Ref<Views::IGrabable> CheckGrab(const Engine::Ref<Views::IGrabable>& item) const;
    Engine::Ref<Views::IPickable> CheckAccio(const Engine::Ref<Views::IPickable>& item) const;
    Engine::Ref<Views::IThrowable> CheckThrow(const Engine::Ref<Views::IGrabable>& item) const;

    void CmdToggleGaze(Engine::Ref<Views::IGazeable> item, bool value);
    void CmdToggleTouch(Engine::Ref<Views::ITouchable> item, bool value);
    void CmdGrab(Engine::Ref<Views::IGrabable> item, Engine::Node& source, bool snap, bool resetScale);
    /// `accioCompleted` hears whether the item arrived. A refused pull does not call it.
    void CmdAccio(Engine::Ref<Views::IPickable> item, Engine::Vec3 position, std::function<void(bool)> accioCompleted,
                  bool resetScale);
    void CmdThrow(Engine::Ref<Views::IGrabable> item, Engine::Node& source, Engine::Vec3 angularVelocity,
                  Engine::Vec3 velocity);
    void CmdMoveItem(Engine::Ref<Views::IPickable> item, Engine::Vec3 toPosition, Engine::Quat toRotation,
                     Engine::Seconds duration);
    void CmdReturnItem(Engine::Ref<Views::IPickable> item, Engine::Seconds duration);

    void ToggleGaze(Engine::Ref<Views::IGazeable> item, bool value);
    void ToggleTouch(Engine::Ref<Views::ITouchable> item, bool value);
    /// `inHand`, from `PoseInHand`, places the item in the hand that takes it first.
    void Grab(Engine::Ref<Views::IGrabable> item, Engine::Node& source, bool snap, bool resetScale,
              std::optional<Engine::Pose> inHand = {});
    void Accio(Engine::Ref<Views::IPickable> item, Engine::Vec3 position, std::uint8_t accioId, bool callback,
               bool resetScale);
    void Throw(Engine::Ref<Views::IGrabable> item, Engine::Node& source, Engine::Vec3 angularVelocity,
               Engine::Vec3 velocity);
    /// Places an item as if it had been carried there. A move that is still under way ends at once.
    void MoveItem(Engine::Ref<Views::IPickable> item, Engine::Vec3 toPosition, Engine::Quat toRotation,
                  Engine::Seconds duration);
    /// Where a moved item ends, in the world as `move` begins, that someone else moves: a snapshot taken on the way
    /// has it there.
    void MovesTo(const Engine::Ref<Views::IPickable>& item, Engine::Pose end, Engine::Tween move);

    /// Fires when an item begins to snap into a hand.
    Engine::Observable<Engine::Ref<Views::IGrabable>> GrabStarted() const { return _grabStarted; }
    /// Gives an empty reference for a grab that was refused.
    Engine::Observable<Engine::Ref<Views::IGrabable>> GrabCompleted() const { return _grabCompleted; }
    Engine::Tween AccioTweener(const Engine::Ref<Views::IPickable>& item) const;
    Engine::Tween GrabTweener(const Engine::Ref<Views::IPickable>& item) const;
    /// The pivot between two hands that hold the item.
    Engine::Ref<Engine::Node> ScaleTransform(const Engine::Ref<Views::IPickable>& item) const;
    std::vector<Engine::Ref<Views::IGrabable>> HeldBy(Engine::Node& source) const;
    /// Where the item stands as seen from the hand of `source`, in metres of the world. A room's grab carries it, so
    /// that every member takes the item there, though each meets the grab at its own moment of the item's flight.
    Engine::Pose PoseInHand(const Views::IGrabable& item, Engine::Node& source) const;
    /// The frame of the moved items was scaled by `factor`, as ant mode does. What the hands hold hangs outside it, and
    /// is scaled along, so that it keeps its size in the room.
    void ScaleHeld(float factor);

    void AddToMoved(const Engine::Ref<Views::IPickable>& item);
    /// Forgets an item that has gone home.
    void ReturnItem(const Engine::Ref<Views::IPickable>& item);
    /// In the order in which they were first moved.
    std::vector<Engine::Ref<Views::IPickable>> MovedObjects() const;
    Engine::Ref<Engine::Node> MovedObjectsContainer() const { return _setup.movedObjectsContainer; }

    /// Where the moved items stand, or come to rest from a pull or a move under way: a room's joiner takes it as
    /// where they stay.
    Models::InteractionModel Snapshot() const;
    /// Skips the entries that name no item or no sound pose. The same model may be loaded again.
    void LoadModel(Models::InteractionModel model);
    const Models::InteractionModel& ModelToLoad() const { return _setup.startModel; }
    void SetModelToLoad(Models::InteractionModel model) { _setup.startModel = std::move(model); }
    bool LoadModelOnStart() const { return _setup.loadModelOnStart; }
    bool ModelLoaded() const { return _modelLoaded; }

    void SetRelay(Engine::Ref<IInteractionRelay> relay) { _relay = std::move(relay); }
    /// Whether, in a room, what this device's pointers rest on lights up on every member: the teacher's does.
    bool SynchronizeGaze() const { return _setup.synchronizeGaze; }
    void SetSynchronizeGaze(bool value) { _setup.synchronizeGaze = value; }

private:
    /// What is being done to one item.
    struct Handling {
        Engine::Tween accio, snap;
        /// Where the pull under way brings it, in the frame of the moved items.
        Engine::Vec3 accioTarget{};
        /// Where the move under way places it, in the frame of the moved items, while `move` is active.
        Engine::Tween move;
        Engine::Pose moveTarget;
        std::vector<Engine::Ref<Engine::Node>> hands;
        Engine::Ref<Engine::Node> snappingTo, pivot;
        Engine::SerialDisposable scaling;
    };
    /// For each item, how many of those now on it came while it was disabled, and so were not counted.
    using Uncounted = std::unordered_map<Engine::Ref<Views::IExistential>, int>;

    void OnFirstFrame() override;
    /// Null unless commands go through a room.
    Engine::Ref<IInteractionRelay> Room() const;
    bool IsRelayed(const Views::ISyncable& item) const;
    /// The room, if it knows the item.
    Engine::Ref<IInteractionRelay> RelayFor(const Views::ISyncable& item) const;
    static bool Counts(Uncounted& uncounted, const Engine::Ref<Views::IExistential>& item, bool on, bool enabled);
    Handling& HandlingOf(const Engine::Ref<Views::IPickable>& item);
    void GrabWithFirstHand(const Engine::Ref<Views::IGrabable>& item, Engine::Node& source, bool snap, bool resetScale,
                           const std::optional<Engine::Pose>& inHand);
    void GrabWithSecondHand(const Engine::Ref<Views::IGrabable>& item, Engine::Node& hand);
    void ReleasePivot(const Engine::Ref<Views::IPickable>& item);
    Engine::Ref<Engine::Node> RestingParent(const Views::IGrabable& item) const;
    void ReportAccio(std::uint8_t accioId, bool arrived);
    Engine::Ref<Views::IPickable> FindItem(std::uint32_t id) const;

    Setup _setup;
    Engine::Ref<IInteractionRelay> _relay;
    std::unordered_map<Engine::Ref<Views::IPickable>, Handling> _handling;
    tsl::ordered_set<Engine::Ref<Views::IPickable>> _movedObjects;
    Uncounted _uncountedGazes, _uncountedTouches;
    std::unordered_map<std::uint8_t, std::function<void(bool)>> _accioHandlers;
    Engine::Subject<Engine::Ref<Views::IGrabable>> _grabStarted, _grabCompleted;
    Engine::Tween _move;
    std::uint8_t _lastAccioId = 0;
    bool _modelLoaded = false;
};

} // namespace Presenters
