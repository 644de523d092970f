/*
 * Turns nodes frame by frame: one component copies the camera's heading, the other spins its node
 * by an endless tween or by a small step each frame.
 */
#include "vr_ui/menus/search/preview_motion.h"

#include "engine/render/camera.h"
#include "engine/scene/node_tweens.h"
#include "engine/tween/ease.h"

using namespace Engine;

namespace Utils::Search {

void FaceToCamera::OnFrame() {
    if (const auto camera = Camera::Main())
        GetNode().SetRotation(LookRotation(ProjectOnPlane(camera->GetNode().Forward(), Direction::Up)));
}

void Rotate::OnFirstFrame() {
    if (_setup.useTweening)
        TweenSpin(GetNode(), Direction::Up, 360, _setup.oneLoopTime).SetEase(Ease::Linear).SetLoops(Forever);
}

void Rotate::OnFrame() {
    if (_setup.useTweening) return;
    // Scaled by the frame time, so the speed does not depend on the frame rate: at 10 s a turn, a
    // frame of 0.02 s adds 0.72 degrees.
    const float degrees = 360 * Time::Delta() / _setup.oneLoopTime.count();
    GetNode().SetLocalRotation(GetNode().LocalRotation() * AngleAxis(degrees, Direction::Up));
}

} // namespace Utils::Search
