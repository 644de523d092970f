/*
 * Turns the node a little each frame while `_running` is set; starting and stopping change that
 * flag and the node's visibility together.
 */
#include "rooms/screen_ui/loading_sprite_animation.h"

#include "engine/reactive/frame_streams.h"

using namespace Engine;

namespace Screen::UI {

void LoadingSpriteAnimation::OnCreate() {
    GetNode().SetActive(_running);
    // At 270 degrees a second, a frame of 20 ms turns the node by 5.4 degrees.
    EveryFrame(Phase::Frame)
        .Subscribe([this] {
            if (!_running) return;
            // Unscaled, so that it turns in a pause too.
            GetNode().SetLocalRotation(GetNode().LocalRotation() * Euler(0, 0, -_speed * Time::UnscaledDelta()));
        })
        .AddTo(Disposable());
}

void LoadingSpriteAnimation::StartAnimation() {
    _running = true;
    GetNode().SetActive(true);
}

void LoadingSpriteAnimation::StopAnimation() {
    _running = false;
    GetNode().SetActive(false);
}

} // namespace Screen::UI
