#pragma once

#include "engine/scene/node.h"
#include "foundation/nodes/transform_container.h"
#include "foundation/objects/identifiable.h"

/// What the pointer, the controllers and the `InteractionPresenter` may ask of a thing in the scene.
namespace Views {

class IWritableIdentifiable : public virtual IIdentifiable {
public:
    virtual void SetId(std::uint32_t id) = 0;
};

class ISyncable : public virtual IIdentifiable {
public:
    /// Whether what happens to it is relayed to the other members of a room.
    virtual bool IsSynced() const = 0;
};

class IExistential {
public:
    virtual ~IExistential() = default;
    /// A live `Ref` says as much, except for a thing that stands for another.
    virtual bool Exists() const { return true; }
};

class IGazeable : public virtual IExistential, public virtual ISyncable {
public:
    virtual bool GazeEnabled() const = 0;
    virtual unsigned GazeCount() const = 0;
    virtual void OnGazeOn() = 0;
    virtual void OnGazeOff() = 0;
};

class ITouchable : public virtual IExistential, public virtual ISyncable {
public:
    virtual bool TouchEnabled() const = 0;
    virtual unsigned TouchCount() const = 0;
    virtual void OnTouchOn() = 0;
    virtual void OnTouchOff() = 0;
};

class ISelectable {
public:
    virtual ~ISelectable() = default;
    virtual bool IsSelected() const = 0;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

/// Can be taken from its place, and sent back.
class IPickable : public virtual IExistential, public virtual ISyncable {
public:
    virtual bool IsPicked() const = 0;
    /// Whether it can be pulled to the hand from afar.
    virtual bool AccioEnabled() const = 0;
    virtual void OnPick() = 0;
    virtual void OnReturn(Engine::Seconds animationLength) = 0;
    /// Ends a way home under way where it has come, still out: a pull made meanwhile decides where it goes.
    virtual void StopReturning() {}
    virtual Engine::Node& Transform() const = 0;
    virtual const TransformContainer& OriginalTransform() = 0;
    virtual Engine::Ref<Engine::Node> AccioParent() const = 0;
};

class IGrabable : public virtual IPickable {
public:
    /// Where it hangs once let go; if empty, with the other moved things.
    virtual Engine::Ref<Engine::Node> HoldCompletedParent() const = 0;
    virtual bool GrabEnabled() const = 0;
    virtual bool DoubleGrabEnabled() const = 0;
    virtual unsigned GrabCount() const = 0;
    virtual void OnHoldStarted() = 0;
    virtual void OnHoldCompleted() = 0;
    virtual void OnDrop() = 0;
};

class IThrowable : public virtual IGrabable {
public:
    virtual bool ThrowEnabled() const = 0;
    virtual void OnThrow(Engine::Vec3 angularVelocity, Engine::Vec3 velocity) = 0;
};

class IClickable {
public:
    virtual ~IClickable() = default;
    virtual bool ClickEnabled() const = 0;
    virtual void SetClickEnabled(bool enabled) = 0;
    virtual void OnClick() = 0;
    virtual void OnDoubleClick() = 0;
};

class IAudible {
public:
    virtual ~IAudible() = default;
    virtual void PlaySound() = 0;
};

class IScrollable {
public:
    virtual ~IScrollable() = default;
    virtual void OnScrollStarted() = 0;
    virtual void OnScrollCompleted() = 0;
    virtual void OnScroll(Engine::Vec2 coordinates) = 0;
};

} // namespace Views
