#pragma once

#include "engine/scene/node.h"

#include <array>
#include <typeindex>
#include <unordered_map>

namespace Engine {

/// The bookkeeping behind a world's nodes and components: who gets which hook, who dies at the end of the frame, what
/// has moved, and the index by type. Only the `World`, which owns it, and those two classes use it.
///
/// Memory is freed in `Reap` and nowhere else, so plain pointers are safe across any hook.
class SceneGraph {
public:
    /// Runs `build` with new components held back, and then lets them all in. A build inside another joins it.
    void Build(const std::function<void()>& build);
    void Enter(Component& component);
    void Enlist(Component& component);

    void RunFirstFrames();
    void RunHooks(Phase phase);
    void RunPause(bool paused);
    void RunQuit();

    void Doom(Node& node) { _doomedNodes.push_back(node); }
    void Doom(Component& component) { _doomedComponents.push_back(component); }
    /// Destroys the doomed, and whatever their hooks doom in turn.
    void Reap();

    void NoteMoved(Node& node) { _moved.push_back(node); }
    void FlushPoseChanges();

    static std::uint64_t TreeClockOf(const Node& node) { return node._graph.treeClock; }

    /// In the order in which they entered the world.
    std::vector<Component*> Find(std::type_index wanted, bool (*test)(const Component&), Inactive inactive);

    std::uint64_t poseClock = 0;
    /// Ticks whenever a node gains or loses a parent, a child or a component.
    std::uint64_t treeClock = 1;
    std::size_t nodeCount = 0;
    Node* persistentTop = nullptr;

private:
    using Bucket = std::vector<Component*>;
    /// The buckets whose class is, or implements, one wanted type.
    struct Query {
        std::vector<const Bucket*> buckets;
        std::uint64_t indexVersion = 0;
    };
    struct Dead {
        std::vector<Node*> nodes;
        std::vector<Component*> components;
    };

    void Index(Component& component);
    void Condemn(Node& node, Dead& dead);
    void Condemn(Component& component, Dead& dead);
    void Free(const Dead& dead);
    void NotifyPoseWatchers(Node& node);

    bool _building = false;
    std::vector<Component*> _heldBack, _awaitingFirstFrame;
    std::array<std::vector<Component*>, 6> _hooked;
    std::vector<Ref<Node>> _doomedNodes, _moved;
    std::vector<Ref<Component>> _doomedComponents;

    std::unordered_map<std::type_index, Bucket> _buckets;
    std::unordered_map<std::type_index, Query> _queries;
    std::uint64_t _indexVersion = 1, _nextSerial = 0;
};

} // namespace Engine
