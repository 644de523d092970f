#pragma once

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
class InteractionPresenter final : public Component {
public:
    struct Setup {
        Ref<Node> movedObjectsContainer;
        Ref<ObjectDatabase> objectDatabase;
        Models::InteractionModel startModel;
        bool loadModelOnStart = true;
        bool synchronizeGaze = false, synchronizeTouch = false;
    };
    explicit InteractionPresenter(Setup setup) : _setup(std::move(setup)) {}
    InteractionPresenter() : InteractionPresenter(Setup{}) {}
    static Ref<InteractionPresenter> Instance();

    // The switches for everything at once.
    bool GazeEnabled = true, TouchEnabled = true, AccioEnabled = true, ThrowEnabled = true, GrabEnabled = true,
         DoubleGrabEnabled = true;

    // Each gives the item if it may be so treated now, and otherwise nothing.
    Ref<Views::IGazeable> CheckGaze(const Ref<Views::IGazeable>& item) const;
    Ref<Views::ITouchable> CheckTouch(const Ref<Views::ITouchable>& item) const;
    Ref<Views::IGrabable> CheckGrab(const Ref<Views::IGrabable>& item) const;
    Ref<Views::IPickable> CheckAccio(const Ref<Views::IPickable>& item) const;
    Ref<Views::IThrowable> CheckThrow(const Ref<Views::IGrabable>& item) const;

    void CmdToggleGaze(Ref<Views::IGazeable> item, bool value);
    void CmdToggleTouch(Ref<Views::ITouchable> item, bool value);
    void CmdGrab(Ref<Views::IGrabable> item, Node& source, bool snap, bool resetScale);
    /// `accioCompleted` hears whether the item arrived. A refused pull does not call it.
    void CmdAccio(Ref<Views::IPickable> item, Vec3 position, std::function<void(bool)> accioCompleted, bool resetScale);
    void CmdThrow(Ref<Views::IGrabable> item, Node& source, Vec3 angularVelocity, Vec3 velocity);
    void CmdMoveItem(Ref<Views::IPickable> item, Vec3 toPosition, Quat toRotation, Seconds duration);
    void CmdReturnItem(Ref<Views::IPickable> item, Seconds duration);

    void ToggleGaze(Ref<Views::IGazeable> item, bool value);
    void ToggleTouch(Ref<Views::ITouchable> item, bool value);
    void Grab(Ref<Views::IGrabable> item, Node& source, bool snap, bool resetScale);
    void Accio(Ref<Views::IPickable> item, Vec3 position, std::uint8_t accioId, bool callback, bool resetScale);
    void Throw(Ref<Views::IGrabable> item, Node& source, Vec3 angularVelocity, Vec3 velocity);
    /// Places an item as if it had been carried there. A move that is still under way ends at once.
    void MoveItem(Ref<Views::IPickable> item, Vec3 toPosition, Quat toRotation, Seconds duration);

    /// Fires when an item begins to snap into a hand.
    Observable<Ref<Views::IGrabable>> GrabStarted() const { return _grabStarted; }
    /// Gives an empty reference for a grab that was refused.
    Observable<Ref<Views::IGrabable>> GrabCompleted() const { return _grabCompleted; }
    Tween AccioTweener(const Ref<Views::IPickable>& item) const;
    Tween GrabTweener(const Ref<Views::IPickable>& item) const;
    /// The pivot between two hands that hold the item.
    Ref<Node> ScaleTransform(const Ref<Views::IPickable>& item) const;
    std::vector<Ref<Views::IGrabable>> HeldBy(Node& source) const;

    void AddToMoved(const Ref<Views::IPickable>& item);
    /// Forgets an item that has gone home.
    void ReturnItem(const Ref<Views::IPickable>& item);
    /// In the order in which they were first moved.
    std::vector<Ref<Views::IPickable>> MovedObjects() const;
    Ref<Node> MovedObjectsContainer() const { return _setup.movedObjectsContainer; }

    Models::InteractionModel Snapshot() const;
    /// Skips the entries that name no item or no sound pose. The same model may be loaded again.
    void LoadModel(Models::InteractionModel model);
    const Models::InteractionModel& ModelToLoad() const { return _setup.startModel; }
    void SetModelToLoad(Models::InteractionModel model) { _setup.startModel = std::move(model); }
    bool LoadModelOnStart() const { return _setup.loadModelOnStart; }
    bool ModelLoaded() const { return _modelLoaded; }

    void SetRelay(Ref<IInteractionRelay> relay) { _relay = std::move(relay); }

private:
    /// What is being done to one item.
    struct Handling {
        Tween accio, snap;
        std::vector<Ref<Node>> hands;
        Ref<Node> snappingTo, pivot;
        SerialDisposable scaling;
    };
    /// For each item, how many of those now on it came while it was disabled, and so were not counted.
    using Uncounted = std::unordered_map<Ref<Views::IExistential>, int>;

    void OnFirstFrame() override;
    /// Null unless commands go through a room.
    Ref<IInteractionRelay> Room() const;
    bool IsRelayed(const Views::ISyncable& item) const;
    /// The room, if it knows the item.
    Ref<IInteractionRelay> RelayFor(const Views::ISyncable& item) const;
    static bool Counts(Uncounted& uncounted, const Ref<Views::IExistential>& item, bool on, bool enabled);
    Handling& HandlingOf(const Ref<Views::IPickable>& item);
    void GrabWithFirstHand(const Ref<Views::IGrabable>& item, Node& source, bool snap, bool resetScale);
    void GrabWithSecondHand(const Ref<Views::IGrabable>& item, Node& hand);
    void ReleasePivot(const Ref<Views::IPickable>& item);
    Ref<Node> RestingParent(const Views::IGrabable& item) const;
    void ReportAccio(std::uint8_t accioId, bool arrived);
    Ref<Views::IPickable> FindItem(std::uint32_t id) const;

    Setup _setup;
    Ref<IInteractionRelay> _relay;
    std::unordered_map<Ref<Views::IPickable>, Handling> _handling;
    tsl::ordered_set<Ref<Views::IPickable>> _movedObjects;
    Uncounted _uncountedGazes, _uncountedTouches;
    std::unordered_map<std::uint8_t, std::function<void(bool)>> _accioHandlers;
    Subject<Ref<Views::IGrabable>> _grabStarted, _grabCompleted;
    Tween _move;
    std::uint8_t _lastAccioId = 0;
    bool _modelLoaded = false;
};

} // namespace Presenters
