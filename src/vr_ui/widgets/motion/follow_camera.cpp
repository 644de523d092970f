/*
 * Moves its node part of the remaining way to its target each frame.
 */
#include "vr_ui/widgets/motion/follow_camera.h"

using namespace Engine;

void FollowCamera::OnFrame() {
    if (!_setup.transformToFollow) return;
    const Pose from = GetNode().GetPose();
    Pose to = _setup.transformToFollow->GetPose();
    if (glm::dot(from.rotation, to.rotation) < 0) to.rotation = -to.rotation; // The short way round.
    // At speed 0.1, a frame of 0.02 s closes 0.002 of the gap. The clamp keeps a long frame from
    // overshooting.
    const float share = Clamp01(Time::Delta() * _setup.speed);
    GetNode().SetPose(
        {Lerp(from.position, to.position, share), glm::normalize(glm::lerp(from.rotation, to.rotation, share))});
}
