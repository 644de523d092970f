/*
 * Keeps the lists that decide which component gets which hook, and takes doomed nodes and
 * components apart. A component comes in through `Enter`, directly or after a `Build`, is indexed
 * by its class, and waits for its first frame before it joins the lists of the hooked phases.
 * Dooming only queues; `Reap` collects the queue with everything beneath it, runs the destroy
 * hooks and then frees the memory. Lists are swapped out or walked by index, because hooks may add
 * to them while they run.
 */
#include "engine/scene/scene_graph.h"

#include "engine/core/log.h"
#include "engine/scene/tree_clock.h"

#include <algorithm>
#include <utility>

namespace Engine {
namespace {

constexpr Phase HookedPhases[] = {Phase::PhysicsStep, Phase::Frame, Phase::LateFrame, Phase::EndOfFrame};

bool Anything(const Component&) {
    return true;
}

} // namespace

std::uint64_t TreeClock(const Node& node) {
    return SceneGraph::TreeClockOf(node);
}

void SceneGraph::Build(const std::function<void()>& build) {
    // Only the outermost build lets components in; an inner one just runs and leaves its own with
    // the rest.
    if (std::exchange(_building, true)) return build();
    try {
        build();
    } catch (...) {
        _building = false;
        // After a failed build the held-back components are never indexed or synced; their
        // `_entered` stays as it was.
        _heldBack.clear();
        throw;
    }
    _building = false;
    const auto entering = std::exchange(_heldBack, {});
    // Indexes all of them before syncing any, so that a hook set off by `Sync` can already find
    // the whole build. `_building` is off by now, so components added from here on enter at once.
    for (Component* component : entering) Index(*component);
    for (Component* component : entering) component->Sync();
}

void SceneGraph::Enter(Component& component) {
    // The node is already being destroyed, so the component joins it in the next round of `Reap`
    // instead of entering.
    if (component._node._dying) return Doom(component);
    if (_building) return _heldBack.push_back(&component);
    Index(component);
    component.Sync();
}

void SceneGraph::Index(Component& component) {
    Bucket& bucket = _buckets[typeid(component)];
    // Queries cache only filled buckets, so one that gets its first component makes them stale.
    // One that runs empty needs no tick, as it adds nothing to a result.
    if (bucket.empty()) ++_indexVersion;
    component._entered = true;
    component._serial = _nextSerial++;
    component._indexSlot = bucket.size();
    bucket.push_back(&component);
}

void SceneGraph::Enlist(Component& component) {
    if (!component._started) return _awaitingFirstFrame.push_back(&component);
    for (const Phase phase : HookedPhases) {
        // Skips hooks marked idle and lists the component is already in, so enlisting twice does
        // not run a hook twice.
        if ((component._idleHooks | component._listedHooks) & Component::Bit(phase)) continue;
        component._listedHooks |= Component::Bit(phase);
        _hooked[std::size_t(phase)].push_back(&component);
    }
}

void SceneGraph::RunFirstFrames() {
    // Repeats because a first-frame hook may bring in more components, whose first frame then
    // comes in the same call.
    while (!_awaitingFirstFrame.empty()) {
        for (Component* component : std::exchange(_awaitingFirstFrame, {})) {
            // One that is not live drops out with `_started` still false, so a later `Enlist`
            // queues it again. Duplicates in the list are skipped by the same flag.
            if (!component->_live || std::exchange(component->_started, true)) continue;
            Enlist(*component);
            component->RunHook(&Component::OnFirstFrame);
        }
    }
}

void SceneGraph::RunHooks(Phase phase) {
    // Indexed by the value of `Phase`, so the two must keep the same order.
    constexpr void (Component::* Hooks[])() = {nullptr,
                                               &Component::OnPhysicsStep,
                                               nullptr,
                                               &Component::OnFrame,
                                               &Component::OnLateFrame,
                                               &Component::OnEndOfFrame};
    auto& list = _hooked[std::size_t(phase)];
    // The count is taken beforehand, so a component enlisted by one of these hooks waits for the
    // next run of the phase.
    for (std::size_t i = 0, count = list.size(); i < count; ++i)
        if (list[i]->_live) list[i]->RunHook(Hooks[std::size_t(phase)]);

    std::erase_if(list, [bit = Component::Bit(phase)](Component* component) {
        if (component->_live && !(component->_idleHooks & bit)) return false;
        // Without clearing the bit, `Enlist` would take the component for listed and never add it
        // again.
        component->_listedHooks &= ~bit;
        return true;
    });
}

void SceneGraph::RunPause(bool paused) {
    for (Component* component : Find(typeid(Component), Anything, Inactive::Skip))
        if (component->_created) Log::Guarded("a pause hook", [&] { component->OnPause(paused); });
}

void SceneGraph::RunQuit() {
    for (Component* component : Find(typeid(Component), Anything, Inactive::Include))
        if (component->_created) component->RunHook(&Component::OnQuit);
}

void SceneGraph::Reap() {
    while (!_doomedNodes.empty() || !_doomedComponents.empty()) {
        Dead dead;
        std::size_t told = 0, ended = 0, nodesEnded = 0;
        // Hooks may doom more, or add to a dying node; nothing is freed until that has settled.
        while (!_doomedNodes.empty() || !_doomedComponents.empty()) {
            for (const Ref<Node>& node : std::exchange(_doomedNodes, {}))
                if (node) Condemn(*node, dead);
            for (const Ref<Component>& component : std::exchange(_doomedComponents, {}))
                if (component) Condemn(*component, dead);

            // All are switched off before the first destroy hook runs. The counters carry over
            // between rounds: if A's hook dooms B, the next round starts at B and does not tell A
            // twice.
            for (std::size_t i = told; i < dead.components.size(); ++i) dead.components[i]->SetLive(false);
            for (; told < dead.components.size(); ++told) dead.components[told]->RunDestroy();
            // Goes round again for the newly doomed before anything is disposed of or ended.
            if (!_doomedNodes.empty() || !_doomedComponents.empty()) continue;

            for (std::size_t i = nodesEnded; i < dead.nodes.size(); ++i) dead.nodes[i]->_disposable.Dispose();
            for (; ended < dead.components.size(); ++ended) dead.components[ended]->EndLife();
            for (; nodesEnded < dead.nodes.size(); ++nodesEnded) dead.nodes[nodesEnded]->EndLife();
        }
        Free(dead);
    }
}

void SceneGraph::Condemn(Node& node, Dead& dead) {
    // A node doomed twice, or along with its parent, is collected once.
    if (std::exchange(node._dying, true)) return;
    dead.nodes.push_back(&node);
    for (const auto& component : node._components) Condemn(*component, dead);
    for (const auto& child : node._children) Condemn(*child, dead);
}

void SceneGraph::Condemn(Component& component, Dead& dead) {
    if (std::exchange(component._dying, true)) return;
    dead.components.push_back(&component);
    if (!component._entered) return;
    Bucket& bucket = _buckets[typeid(component)];
    // Fills the gap with the last entry: taking A out of A, B, C leaves C, B, with C's slot now 0.
    // This loses the order, which `Find` restores by serial.
    bucket.back()->_indexSlot = component._indexSlot;
    bucket[component._indexSlot] = bucket.back();
    bucket.pop_back();
}

void SceneGraph::Free(const Dead& dead) {
    const auto isDying = [](const auto& component) { return component->_dying; };
    // These lists hold plain pointers, so the dying must leave them before their memory goes.
    for (auto& list : _hooked) std::erase_if(list, isDying);
    std::erase_if(_awaitingFirstFrame, isDying);

    // Everything is taken out of the tree first, and components go before nodes, so that a destructor finds both the
    // living tree and its own node in order.
    std::vector<std::unique_ptr<Component>> components;
    if (!dead.components.empty()) ++treeClock;
    for (Component* component : dead.components) {
        auto& siblings = component->_node._components;
        const auto place = std::ranges::find(siblings, component, &std::unique_ptr<Component>::get);
        components.push_back(std::move(*place));
        siblings.erase(place);
    }
    std::vector<std::unique_ptr<Node>> trees;
    std::vector<Node*> bereaved;
    for (Node* node : dead.nodes) {
        // Detaches only the top of each dying tree, as its descendants go with it. A node without
        // a parent, such as a scene's top, stays with its owner.
        if (!node->_parent || node->_parent->_dying) continue;
        bereaved.push_back(node->_parent);
        trees.push_back(node->Detach());
    }
    while (!components.empty()) components.pop_back();
    trees.clear();
    for (Node* parent : bereaved) parent->NotifyChildrenChanged();
}

void SceneGraph::FlushPoseChanges() {
    if (_moved.empty()) return;
    ++poseClock;
    for (const Ref<Node>& node : std::exchange(_moved, {})) {
        if (!node) continue;
        // Cleared before the hooks run, so that a move made by a hook can be noted for the next
        // flush.
        node->_inMovedList = false;
        NotifyPoseWatchers(*node);
    }
}

void SceneGraph::NotifyPoseWatchers(Node& node) {
    // The clock value marks nodes already visited in this flush, so a child that moved along with
    // its parent is told once. A count of zero cuts off the whole subtree, so it has to cover
    // descendants too.
    if (node._poseWatchers == 0 || std::exchange(node._flushedAt, poseClock) == poseClock) return;
    for (const auto& component : node._components)
        if (component->_watchesPose && component->_live) component->RunHook(&Component::OnPoseChanged);
    for (const auto& child : node._children) NotifyPoseWatchers(*child);
}

std::vector<Component*> SceneGraph::Find(std::type_index wanted, bool (*test)(const Component&), Inactive inactive) {
    Query& query = _queries[wanted];
    // A new query has version 0 and the index starts at 1, so the first search always fills it.
    // The result is kept by type alone, so `test` must always be the same for a given `wanted`.
    if (std::exchange(query.indexVersion, _indexVersion) != _indexVersion) {
        query.buckets.clear();
        // A bucket holds a single class, so its first component answers for all. The pointers stay
        // valid as the map grows, since an `unordered_map` does not move its elements.
        for (const auto& [type, bucket] : _buckets)
            if (!bucket.empty() && test(*bucket.front())) query.buckets.push_back(&bucket);
    }
    std::vector<Component*> found;
    for (const Bucket* bucket : query.buckets)
        for (Component* component : *bucket)
            if (inactive == Inactive::Include || component->_node._activeInHierarchy) found.push_back(component);
    std::ranges::sort(found, {}, &Component::_serial);
    return found;
}

} // namespace Engine
