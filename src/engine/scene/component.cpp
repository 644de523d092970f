/*
 * Runs a component's life-cycle hooks as its own switch and its node's active state call for. Sync
 * creates the component once and then lets SetLive enable or disable it, while RunDestroy ends it.
 * Hooks go through RunHook, so an exception in one does not keep the steps after it from running.
 */
#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/reactive/subject.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_graph.h"

namespace Engine {

Component::Component() : _node(Node::TakeHost()) {}

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    Sync();
}

void Component::Destroy() {
    if (!_dying) _node._graph.Doom(*this);
}

const ReadOnlyReactiveProperty<bool>& Component::EnabledProperty() {
    if (!_enabledProperty) _enabledProperty = std::make_unique<ReactiveProperty<bool>>(_live);
    return *_enabledProperty;
}

Observable<> Component::DestroyAsObservable() {
    if (!_destroyed) _destroyed = std::make_unique<Subject<>>();
    return *_destroyed;
}

void Component::Sync() {
    // While OnCreate runs, nested calls stop here. A SetEnabled(false) made in that hook is picked
    // up by SetLive below, so OnEnable is skipped.
    if (!_entered || _dying || _creating) return;
    if (!_created && _node.IsActiveInHierarchy()) {
        _created = _creating = true;
        RunHook(&Component::OnCreate);
        _creating = false;
    }
    SetLive(_created && _enabled && _node.IsActiveInHierarchy());
}

void Component::SetLive(bool live) {
    if (live == _live) return;
    _live = live;
    if (_watchesPose) _node.CountPoseWatchers(live ? 1 : -1);
    if (live) _node._graph.Enlist(*this);
    RunHook(live ? &Component::OnEnable : &Component::OnDisable);
    // Reads _live, not the argument: if OnEnable disables its own component, the nested call has
    // already made it false, and that must stand.
    if (_enabledProperty) _enabledProperty->SetValue(_live);
}

void Component::RunDestroy() {
    if (_destroyed) _destroyed->OnNext();
    if (_created) {
        RunHook(&Component::OnDestroy);
        RunHook(&Component::AfterDestroy);
    }
    // Comes last, so that subscriptions still hold during the destroy hooks.
    _disposable.Dispose();
}

void Component::RunHook(void (Component::*hook)()) {
    try {
        (this->*hook)();
    } catch (...) {
        Log::CurrentException(fmt::format("{} on \"{}\"", TypeName(typeid(*this)), _node.Name()));
    }
}

} // namespace Engine
