#pragma once

#include "engine/core/object.h"
#include "engine/reactive/scheduler.h"
#include "engine/reactive/streams.h"
#include "engine/reactive/subject.h"

#include <cstdint>

namespace Engine {

class Node;

/// A piece of behaviour or data on a node, which owns it. Make one with `Node::Add`; hold one by `Ref`.
///
/// The constructor may use `GetNode()`, but the rest of the tree may still be under construction: look for other things
/// in `OnCreate` or `OnFirstFrame`. An exception that leaves a hook is logged, and the frame goes on.
class Component : public Object {
public:
    ~Component() override;

    Node& GetNode() const { return _node; }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Between `OnEnable` and `OnDisable`.
    bool IsActiveAndEnabled() const { return _live; }
    /// Removes this component, and not its node, at the end of the frame.
    void Destroy();

    /// Subscriptions that end with the component.
    CompositeDisposable& Disposable() { return _disposable; }
    /// Whether it is active and enabled: the present state, and then each change, just after the hook.
    const ReadOnlyReactiveProperty<bool>& EnabledProperty();
    /// Fires just before `OnDestroy`, also for a component that was never active.
    Observable<> DestroyAsObservable();

protected:
    Component();

    /// Once, when the node is first active in the world, whether or not the component is enabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before any per-frame hook.
    virtual void OnFirstFrame() {}
    virtual void OnDisable() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}
    /// Only after `OnCreate`. Whatever dies in the same frame is still alive here.
    virtual void OnDestroy() {}

    /// Asks for `OnPoseChanged`. Call it from the constructor.
    void WatchPose() { _watchesPose = true; }
    /// The node's world pose, parent or layer has changed while this was active and enabled. Called from
    /// `World::FlushPoseChanges`, so once for many changes. Only take note here; move nothing.
    virtual void OnPoseChanged() {}

private:
    friend class Node;
    friend class SceneGraph;
    static constexpr std::uint8_t Bit(Phase phase) { return 1 << int(phase); }

    // The per-frame hooks. One that is not overridden takes the component off its list, so it is visited only once.
    virtual void OnPhysicsStep() { _idleHooks |= Bit(Phase::PhysicsStep); }
    virtual void OnFrame() { _idleHooks |= Bit(Phase::Frame); }
    virtual void OnLateFrame() { _idleHooks |= Bit(Phase::LateFrame); }
    virtual void OnEndOfFrame() { _idleHooks |= Bit(Phase::EndOfFrame); }

    /// Follows `OnDestroy`. For a base class, whose clean-up must not depend on what its subclasses override.
    virtual void AfterDestroy() {}

    /// Runs whichever of create, enable and disable the switches now call for.
    void Sync();
    void SetLive(bool live);
    void RunDestroy();
    void RunHook(void (Component::*hook)());

    Node& _node;
    CompositeDisposable _disposable;
    std::unique_ptr<ReactiveProperty<bool>> _enabledProperty;
    std::unique_ptr<Subject<>> _destroyed;
    std::uint64_t _serial = 0;
    std::size_t _indexSlot = 0;
    std::uint8_t _idleHooks = 0, _listedHooks = 0;
    bool _enabled = true, _entered = false, _creating = false, _created = false, _live = false, _started = false;
    bool _dying = false, _watchesPose = false;
};

} // namespace Engine
