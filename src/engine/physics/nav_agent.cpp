/*
 * Late in each frame, returns a moved node to walkable ground. Warp stores the position reached,
 * so an unmoved node with an unchanged offset needs no query.
 */
#include "engine/physics/nav_agent.h"

#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

constexpr float Reach = 2;

} // namespace

bool NavAgent::Warp(Vec3 position) {
    const auto ground = Service<Physics>().SampleWalkable(position, Reach);
    if (!ground) return false;
    _appliedOffset = _baseOffset;
    _settledAt = GetNode().SetPosition(*ground + Direction::Up * _baseOffset).Position();
    return true;
}

void NavAgent::OnLateFrame() {
    const Vec3 position = GetNode().Position();
    if (position == _settledAt && _appliedOffset == _baseOffset) return;
    // With the node at height 5 and an offset going from 1 to 3, the feet are at 4.
    const Vec3 feet = position - Direction::Up * _appliedOffset;
    if (Warp(feet) || _appliedOffset == _baseOffset) return;
    // Also without ground, the node takes its height.
    _appliedOffset = _baseOffset;
    GetNode().SetPosition(feet + Direction::Up * _baseOffset);
}

} // namespace Engine
