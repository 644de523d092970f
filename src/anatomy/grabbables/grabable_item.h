/*
 * A self-contained implementation of the grab, touch and gaze contracts, with an interface for
 * showing its state. The pointer and hands call the On... methods; those for holding, touching and
 * gazing change a counter through Raise or Lower, which then hand the whole item to the view. The
 * view pulls the counts it needs from the item. Picking and returning only set a flag, and the
 * view is not told of them.
 */
#pragma once

#include "vr_input/interaction/contracts.h"

namespace Views {

/// Shows the state of a `T`.
template <class T>
class IView {
public:
    virtual ~IView() = default;
    // Called after the change, with the item already in its new state.
    virtual void Update(const T& item) = 0;
};

// The item copies these when it is made and has no setter for them, so they stay fixed for its
// life.
struct GrabableItemSettings {
    bool IsSynced = false;
    bool GazeEnabled = true, TouchEnabled = true, AccioEnabled = true, GrabEnabled = true, DoubleGrabEnabled = true;
};

/// The least that a thing needs to be pointed at and carried: counters and flags, with no undo and no way home. The
/// component that it stands for owns it.
class GrabableItem final : public Engine::Object,
                           public virtual IGrabable,
                           public virtual ITouchable,
                           public virtual IGazeable {
public:
    GrabableItem(Engine::Ref<Engine::Component> reference, GrabableItemSettings settings)
        : _reference(std::move(reference)), _settings(settings) {}

    /// Hears of each change of a counter. It must live as long as the item is used.
    void SetView(IView<GrabableItem>* view) { _view = view; }
    void SetId(std::uint32_t id) { _id = id; }
    void SetOriginalTransform(TransformContainer transform) { _originalTransform = std::move(transform); }
    void SetAccioParent(Engine::Ref<Engine::Node> parent) { _accioParent = std::move(parent); }
    void SetHoldCompletedParent(Engine::Ref<Engine::Node> parent) { _holdCompletedParent = std::move(parent); }

    std::uint32_t Id() const override { return _id; }
    // Turns false once the component is gone. Transform needs that component, so ask this first.
    bool Exists() const override { return bool(_reference); }
    bool IsSynced() const override { return _settings.IsSynced; }

    Engine::Ref<Engine::Node> HoldCompletedParent() const override { return _holdCompletedParent; }
    bool GrabEnabled() const override { return _settings.GrabEnabled; }
    bool DoubleGrabEnabled() const override { return _settings.DoubleGrabEnabled; }
    unsigned GrabCount() const override { return _grabCount; }
    // Counts holds rather than storing a yes or no: with two hands on the item the count is 2, and
    // letting go with one leaves 1, so it still counts as held.
    void OnHoldStarted() override { Raise(_grabCount); }
    void OnHoldCompleted() override { Lower(_grabCount); }
    void OnDrop() override {}

    bool IsPicked() const override { return _isPicked; }
    bool AccioEnabled() const override { return _settings.AccioEnabled; }
    void OnPick() override { _isPicked = true; }
    // Nothing is moved and the animation length is ignored; the item merely stops counting as
    // picked.
    void OnReturn(Engine::Seconds) override { _isPicked = false; }
    Engine::Node& Transform() const override { return _reference->GetNode(); }
    const TransformContainer& OriginalTransform() override { return _originalTransform; }
    Engine::Ref<Engine::Node> AccioParent() const override { return _accioParent; }

    bool TouchEnabled() const override { return _settings.TouchEnabled; }
    unsigned TouchCount() const override { return _touchCount; }
    void OnTouchOn() override { Raise(_touchCount); }
    void OnTouchOff() override { Lower(_touchCount); }

    bool GazeEnabled() const override { return _settings.GazeEnabled; }
    unsigned GazeCount() const override { return _gazeCount; }
    void OnGazeOn() override { Raise(_gazeCount); }
    void OnGazeOff() override { Lower(_gazeCount); }

private:
    void Raise(unsigned& counter);
    void Lower(unsigned& counter);

    Engine::Ref<Engine::Component> _reference;
    GrabableItemSettings _settings;
    // Not owned, and may be null, in which case the counters change unseen.
    IView<GrabableItem>* _view = nullptr;
    std::uint32_t _id = 0;
    unsigned _gazeCount = 0, _touchCount = 0, _grabCount = 0;
    bool _isPicked = false;
    // Stays at its default until SetOriginalTransform is called; picking the item does not record
    // it.
    TransformContainer _originalTransform;
    Engine::Ref<Engine::Node> _accioParent, _holdCompletedParent;
};

} // namespace Views
