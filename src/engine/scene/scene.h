#pragma once

#include "engine/scene/node.h"

namespace Engine {

/// A loaded scene: a name and the trees at its top. The `World` owns it.
class Scene final : public Object {
public:
    const std::string& Name() const { return _top.Name(); }
    Node& AddNode(std::string name) { return _top.AddChild(std::move(name)); }
    Node& Instantiate(std::string name, const Template& build) { return _top.Instantiate(std::move(name), build); }
    std::vector<Ref<Node>> Roots() const { return _top.Children(); }

private:
    friend class World;
    Scene(SceneGraph& graph, std::string name) : _top(graph, std::move(name)) { _top._scene = this; }

    Node _top;
};

using SceneBuilder = std::function<void(Scene&)>;

enum class LoadMode {
    Single, ///< Replaces every loaded scene.
    Additive,
};

struct LoadedScene {
    std::string name;
    LoadMode mode = LoadMode::Single;
};

} // namespace Engine
