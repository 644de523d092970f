/*
 * Builds the tweens that move, turn and scale a node, handing each `Tween` a way to read and write
 * one property. `Whole`, `OneAxis` and `Punch` hold the shared logic and take a getter and setter
 * pair, so a public function need only pick the pair. The framed move and the spin build their own
 * callbacks instead. The callbacks hold the node by reference and touch it when the tween runs
 * them.
 */
#include "engine/scene/node_tweens.h"

#include "engine/scene/node.h"

#include <numbers>

namespace Engine {
namespace {

template <class T>
struct Property {
    T (Node::*get)() const;
    Node& (Node::*set)(T);
};
constexpr Property<Vec3> Position{&Node::Position, &Node::SetPosition};
constexpr Property<Vec3> LocalPosition{&Node::LocalPosition, &Node::SetLocalPosition};
constexpr Property<Vec3> LocalScale{&Node::LocalScale, &Node::SetLocalScale};
constexpr Property<Quat> Rotation{&Node::Rotation, &Node::SetRotation};
constexpr Property<Quat> LocalRotation{&Node::LocalRotation, &Node::SetLocalRotation};

template <class T>
Tween Whole(Node& node, Property<T> property, T end, Seconds duration) {
    return TweenValue(
        node, [&node, property] { return (node.*property.get)(); },
        [&node, property](T value) { (node.*property.set)(value); }, end, duration);
}

Tween OneAxis(Node& node, Property<Vec3> property, Axis axis, float end, Seconds duration) {
    // Reads the whole vector afresh at each write and replaces one coordinate, so whatever else
    // moved the other two in the meantime is kept.
    const auto set = [&node, property, axis](float coordinate) {
        Vec3 value = (node.*property.get)();
        value[int(axis)] = coordinate;
        (node.*property.set)(value);
    };
    return TweenValue(node, [&node, property, axis] { return (node.*property.get)()[int(axis)]; }, set, end, duration);
}

Tween Punch(Node& node, Property<Vec3> property, Vec3 punch, Seconds duration, int vibrato, float elasticity) {
    // A swing is half a sine wave, and a whole number of them makes the sine zero at t = 1. 10 a
    // second over 0.5 s gives floor(5) - 1 = 4; the shortest punch still gets one.
    const float swings = std::max(1.f, std::floor(float(vibrato) * duration.count()) - 1);
    const auto begin = [=, &node]() -> Tween::Step {
        // The start value is read when the tween calls `begin`, and each step is an offset from
        // it, so steps never add up.
        return [=, &node, start = (node.*property.get)()](float t) {
            const float wave = std::sin(t * swings * std::numbers::pi_v<float>);
            // Capped at 1 until the first peak at t = 0.5 / swings, so that peak gets the full
            // punch, then falls evenly to 0. With 4 swings the peak is at 0.125, where 0.875 /
            // 0.875 = 1.
            const float decay = std::min(1.f, (1 - t) / (1 - 0.5f / swings));
            (node.*property.set)(start + punch * (wave * decay * (wave < 0 ? elasticity : 1)));
        };
    };
    return Tween(node, duration, begin).SetEase(Ease::Linear);
}

} // namespace

Tween TweenPosition(Node& node, Vec3 end, Seconds duration) {
    return Whole(node, Position, end, duration);
}

Tween TweenLocalPosition(Node& node, Vec3 end, Seconds duration) {
    return Whole(node, LocalPosition, end, duration);
}

Tween TweenPosition(Node& node, const Ref<Node>& frame, Vec3 end, Seconds duration) {
    if (!frame) return TweenPosition(node, end, duration);
    const auto toFrame = [frame](Vec3 world) { return frame ? frame->InverseTransformPoint(world) : world; };
    const auto fromFrame = [frame](Vec3 local) { return frame ? frame->TransformPoint(local) : local; };
    // Interpolates in the frame's space and converts back at each write, so the motion follows the
    // frame. `toFrame(end)` runs right here, which pins the target to the frame as it stands now.
    return TweenValue(
        node, [&node, toFrame] { return toFrame(node.Position()); },
        [&node, fromFrame](Vec3 at) { node.SetPosition(fromFrame(at)); }, toFrame(end), duration);
}

Tween TweenPosition(Node& node, Axis axis, float end, Seconds duration) {
    return OneAxis(node, Position, axis, end, duration);
}

Tween TweenLocalPosition(Node& node, Axis axis, float end, Seconds duration) {
    return OneAxis(node, LocalPosition, axis, end, duration);
}

Tween TweenRotation(Node& node, Quat end, Seconds duration) {
    return Whole(node, Rotation, end, duration);
}

Tween TweenLocalRotation(Node& node, Quat end, Seconds duration) {
    return Whole(node, LocalRotation, end, duration);
}

Tween TweenSpin(Node& node, Vec3 localAxis, float degrees, Seconds duration) {
    return {node, duration, [=, &node]() -> Tween::Step {
                return [=, &node, start = node.LocalRotation()](float t) {
                    // Interpolates the angle rather than the rotation, which is why 720 degrees
                    // really makes two turns. Multiplying on the right makes the axis the node's
                    // own.
                    node.SetLocalRotation(start * AngleAxis(degrees * t, localAxis));
                };
            }};
}

Tween TweenScale(Node& node, Vec3 end, Seconds duration) {
    return Whole(node, LocalScale, end, duration);
}

Tween TweenScale(Node& node, float end, Seconds duration) {
    return TweenScale(node, Vec3(end), duration);
}

Tween TweenScale(Node& node, Axis axis, float end, Seconds duration) {
    return OneAxis(node, LocalScale, axis, end, duration);
}

Tween TweenPunchPosition(Node& node, Vec3 punch, Seconds duration, int vibrato, float elasticity) {
    return Punch(node, LocalPosition, punch, duration, vibrato, elasticity);
}

Tween TweenPunchScale(Node& node, Vec3 punch, Seconds duration, int vibrato, float elasticity) {
    return Punch(node, LocalScale, punch, duration, vibrato, elasticity);
}

} // namespace Engine
