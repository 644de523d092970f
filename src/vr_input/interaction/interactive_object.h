#pragma once

#include "engine/reactive/subject.h"
#include "vr_input/interaction/contracts.h"

namespace Views {

struct OnThrowEventArgs {
    Engine::Vec3 AngularVelocity, Velocity;
};

/// The base of whatever can be pointed at or touched. It counts who does, and raises a stream for each interaction; it
/// draws nothing. Holds, picks and selection are announced before the state changes, so a handler sees the old one.
/// Derive from `ThrowableObject` for something that can also be carried.
class InteractiveObject : public Engine::Component,
                          public virtual IGazeable,
                          public virtual ITouchable,
                          public virtual ISelectable,
                          public virtual IWritableIdentifiable {
public:
    InteractiveObject();
    ~InteractiveObject() override;

    std::uint32_t Id() const override { return _id; }
    void SetId(std::uint32_t id) final { _id = id; }
    bool IsSynced() const override { return _isSynced; }
    void SetSynced(bool synced) { _isSynced = synced; }

    bool GazeEnabled() const override { return _gazeEnabled; }
    bool TouchEnabled() const override { return _touchEnabled; }
    virtual bool GrabEnabled() const { return _grabEnabled; }
    virtual bool DoubleGrabEnabled() const { return _doubleGrabEnabled; }
    virtual bool AccioEnabled() const { return _accioEnabled; }
    virtual void SetGazeEnabled(bool enabled) { _gazeEnabled = enabled; }
    virtual void SetTouchEnabled(bool enabled) { _touchEnabled = enabled; }
    virtual void SetGrabEnabled(bool enabled) { _grabEnabled = enabled; }
    virtual void SetDoubleGrabEnabled(bool enabled) { _doubleGrabEnabled = enabled; }
    virtual void SetAccioEnabled(bool enabled) { _accioEnabled = enabled; }

    unsigned GazeCount() const final { return _gazeCount; }
    unsigned TouchCount() const final { return _touchCount; }
    virtual unsigned GrabCount() const { return _grabCount; }
    bool IsSelected() const final { return _isSelected; }
    virtual bool IsPicked() const { return _isPicked; }

    virtual Engine::Node& Transform() const { return GetNode(); }
    /// The placement that it returns to; taken on first use if `ReSetOriginalTransform` has not been called.
    virtual const TransformContainer& OriginalTransform();
    void ReSetOriginalTransform();

    void OnGazeOn() final;
    void OnGazeOff() final;
    void OnTouchOn() final;
    void OnTouchOff() final;
    void OnSelect() override;
    void OnDeselect() override;
    virtual void OnHoldStarted();
    virtual void OnHoldCompleted();
    virtual void OnPick();
    virtual void OnReturn(Engine::Seconds animationLength);
    virtual void OnThrow(Engine::Vec3 angularVelocity, Engine::Vec3 velocity);
    virtual void OnDrop();
    /// Ends its streams and subscriptions before its destruction would.
    virtual void Dispose();

    // These four give the new count.
    Engine::Observable<unsigned> OnGazeOnAsObservable();
    Engine::Observable<unsigned> OnGazeOffAsObservable();
    Engine::Observable<unsigned> OnTouchOnAsObservable();
    Engine::Observable<unsigned> OnTouchOffAsObservable();
    Engine::Observable<> OnGazeOnFirstAsObservable();
    Engine::Observable<> OnGazeOffLastAsObservable();
    Engine::Observable<> OnTouchOnFirstAsObservable();
    Engine::Observable<> OnTouchOffLastAsObservable();
    Engine::Observable<> OnHoldStartedAsObservable();
    Engine::Observable<> OnHoldCompletedAsObservable();
    Engine::Observable<> OnSelectAsObservable();
    Engine::Observable<> OnDeselectAsObservable();
    Engine::Observable<> OnPickAsObservable();
    Engine::Observable<> OnReturnAsObservable();
    Engine::Observable<OnThrowEventArgs> OnThrowAsObservable();
    Engine::Observable<> OnDropAsObservable();

protected:
    // Each runs before the count changes, and gets the count as it was.
    virtual void OnGazeOn(unsigned /*gazeCount*/) {}
    virtual void OnGazeOff(unsigned /*gazeCount*/) {}
    virtual void OnTouchOn(unsigned /*touchCount*/) {}
    virtual void OnTouchOff(unsigned /*touchCount*/) {}
    virtual void OnGazeOnFirst() {}
    virtual void OnGazeOffLast() {}
    virtual void OnTouchOnFirst() {}
    virtual void OnTouchOffLast() {}

private:
    /// Made on first request: most of the thousands of objects are never listened to.
    struct Streams;
    Streams& GetStreams();

    std::unique_ptr<Streams> _streams;
    std::optional<TransformContainer> _originalTransform;
    std::uint32_t _id = 0;
    unsigned _gazeCount = 0, _touchCount = 0, _grabCount = 0;
    bool _isPicked = false, _isSelected = false, _isSynced = true;
    bool _gazeEnabled = true, _touchEnabled = true, _grabEnabled = true, _doubleGrabEnabled = true,
         _accioEnabled = true;
};

/// An interactive object that offers itself to be picked, carried and thrown. It adds no behaviour.
class ThrowableObject : public InteractiveObject, public virtual IThrowable {
public:
    bool IsPicked() const override { return InteractiveObject::IsPicked(); }
    bool AccioEnabled() const override { return InteractiveObject::AccioEnabled(); }
    bool GrabEnabled() const override { return InteractiveObject::GrabEnabled(); }
    bool DoubleGrabEnabled() const override { return InteractiveObject::DoubleGrabEnabled(); }
    bool ThrowEnabled() const override { return true; }
    unsigned GrabCount() const override { return InteractiveObject::GrabCount(); }
    Engine::Node& Transform() const override { return InteractiveObject::Transform(); }
    const TransformContainer& OriginalTransform() override { return InteractiveObject::OriginalTransform(); }

    Engine::Ref<Engine::Node> AccioParent() const final { return _accioParent; }
    Engine::Ref<Engine::Node> HoldCompletedParent() const final { return _holdCompletedParent; }
    void SetAccioParent(Engine::Ref<Engine::Node> parent) { _accioParent = std::move(parent); }
    void SetHoldCompletedParent(Engine::Ref<Engine::Node> parent) { _holdCompletedParent = std::move(parent); }

    void OnHoldStarted() override { InteractiveObject::OnHoldStarted(); }
    void OnHoldCompleted() override { InteractiveObject::OnHoldCompleted(); }
    void OnPick() override { InteractiveObject::OnPick(); }
    void OnReturn(Engine::Seconds animationLength) override { InteractiveObject::OnReturn(animationLength); }
    void OnThrow(Engine::Vec3 angularVelocity, Engine::Vec3 velocity) override {
        InteractiveObject::OnThrow(angularVelocity, velocity);
    }
    void OnDrop() override { InteractiveObject::OnDrop(); }

private:
    Engine::Ref<Engine::Node> _accioParent, _holdCompletedParent;
};

} // namespace Views
