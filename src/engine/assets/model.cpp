/*
 * Copies a model's parts into scene nodes in one pass, relying on parents coming before their
 * children.
 */
#include "engine/assets/model.h"

#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"

namespace Engine {

std::vector<Ref<Node>> Model::Build(Node& root) const {
    std::vector<Ref<Node>> nodes;
    for (const Part& part : parts) {
        // `nodes` runs parallel to `parts`, so a part's index also finds its node, here and for
        // the animator's targets.
        Node& node = part.parent ? nodes.at(*part.parent)->AddChild(part.name) : root;
        node.SetLocalPosition(part.pose.position).SetLocalRotation(part.pose.rotation).SetLocalScale(part.scale);
        if (part.mesh) node.Add<MeshRenderer>(part.mesh, part.material);
        nodes.emplace_back(node);
    }
    if (clip) root.Add<Animator>({.clip = clip, .targets = nodes});
    return nodes;
}

} // namespace Engine
