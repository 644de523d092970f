/*
 * Builds the node tree of an animation and draws its icon. MakeAnimationModel puts a root first,
 * then the joints, then the meshes that hang from them. DrawAnimationIcon walks the nodes in that
 * order and multiplies each node's motion onto its parent's pose, so a parent must come before its
 * children. The icon is framed around the parts that have moved.
 */
#include "content/pack/animation_model.h"

#include "content/preview/sketch.h"
#include "content/surfaces/body_surfaces.h"
#include "engine/core/log.h"

#include <glm/gtx/transform.hpp>

#include <algorithm>

namespace Content {
namespace {

/// How a node has moved from its rest pose, leaving its ancestors aside.
Mat4 MotionAt(const ModelFile::Node& node, float time) {
    // Keys must be sorted by time for the search. Between keys at 0 and 2, time 0.5 gives t =
    // 0.25. Before the first key or after the last, both ends become the same key, which is held
    // with t = 0.
    if (node.keys.empty()) return {};
    auto after = std::ranges::upper_bound(node.keys, time, {}, &AnimationJoint::Key::time);
    const auto before = after == node.keys.begin() ? after : after - 1;
    if (after == node.keys.end()) after = before;
    const float t = after == before ? 0 : Engine::InverseLerp(before->time, after->time, time);
    // Read from the right: the pivot goes to the origin, the rotation turns about it, and the last
    // step puts the pivot back with its offset added.
    return glm::translate(node.position + Engine::Lerp(before->offset, after->offset, t)) *
           glm::mat4_cast(Engine::Slerp(before->rotation, after->rotation, t)) * glm::translate(-node.position);
}

} // namespace

ModelFile MakeAnimationModel(const Animation& animation, const BodyModel& body, const BodySurfaces& surfaces) {
    // The root takes index 0, so joint j becomes node j + 1, and a joint whose parent is -1 hangs
    // from the root.
    ModelFile model{.nodes = {{.name = animation.id}}};
    for (const AnimationJoint& joint : animation.joints)
        model.nodes.push_back(
            {.name = joint.name, .parent = joint.parent + 1, .position = joint.pivot, .keys = joint.keys});
    // Meshes are added only after all the joints, or the joint indices would no longer match. They
    // have no keys of their own and move with their joint.
    for (std::size_t joint = 0; joint < animation.joints.size(); ++joint) {
        for (const std::string& name : animation.joints[joint].structures) {
            const Structure* structure = body.Find(name);
            if (const auto surface = structure ? surfaces.Of(*structure) : nullptr)
                model.nodes.push_back({StringIdOf(name), int(joint) + 1, surface->GetBounds().Center(), surface});
            else
                Engine::Log::Warning("The animation {} goes without \"{}\", which has no mesh", animation.id, name);
        }
    }
    return model;
}

Engine::Image DrawAnimationIcon(const Animation& animation, const ModelFile& model) {
    float duration = 0;
    for (const auto& node : model.nodes)
        if (!node.keys.empty()) duration = std::max(duration, node.keys.back().time);

    Sketch sketch;
    std::vector<Mat4> poses;
    std::optional<Bounds> moving;
    for (const auto& node : model.nodes) {
        // The icon shows 70 % of the way to the latest key: with a last key at 2, the pose at 1.4.
        const Mat4 pose = (node.parent < 0 ? Mat4() : poses.at(node.parent)) * MotionAt(node, 0.7f * duration);
        poses.push_back(pose);
        if (!node.surface) continue;
        sketch.Add({.surface = node.surface, .pose = pose});
        // A mesh that has not moved is still drawn but does not widen the focus.
        if (pose == Mat4()) continue;
        const Bounds bounds = node.surface->GetBounds().Transformed(pose);
        moving = moving.value_or(bounds);
        moving->Encapsulate(bounds);
    }
    // A moving box 10 wide is framed at 12. If nothing moves, the whole sketch is framed.
    const Bounds focus = moving ? Bounds::Around(moving->Center(), moving->Size() * 1.2f) : sketch.GetBounds();
    return sketch.Draw({.towardsViewer = animation.iconView,
                        .focus = focus,
                        .width = 192,
                        .height = 192,
                        .background = Engine::Colors::Clear});
}

} // namespace Content
