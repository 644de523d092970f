/*
 * Runs an endless tween on its node's local position: 5 s up with an elastic ease and 5 s back
 * with a bounce, so a round takes 10 s.
 */
#include "vr_rooms/scene_utilities/random_movement.h"

#include "engine/scene/node.h"
#include "engine/scene/node_tweens.h"
#include "engine/tween/tween.h"

using namespace Engine;
using namespace std::chrono_literals;

void RandomMovement::OnCreate() {
    constexpr Seconds Way = 5s;
    Node& node = GetNode();
    Sequence(node)
        .Append(TweenLocalPosition(node, {0, 0.2f, 0}, Way).SetEase(Ease::InElastic))
        .Append(TweenLocalPosition(node, {0, 0, 0}, Way).SetEase(Ease::InBounce))
        .SetLoops(Forever, LoopType::Restart);
}
