/*
 * Turns its node every frame and can run a pulse as a chain of tweens. Both use the same speed,
 * which ChangeSpeed eases through the accessors.
 */
#include "vr_ui/widgets/motion/rotate_object.h"

#include "engine/scene/node_tweens.h"

using namespace Engine;
using namespace std::chrono_literals;

Tween RotateObject::ChangeSpeed(float value, Seconds time, Ease ease) {
    return TweenValue(
               *this, [this] { return Speed(); }, [this](float speed) { SetSpeed(speed); }, value, time)
        .SetEase(ease);
}

void RotateObject::Scale() {
    TweenScale(GetNode(), _setup.axis * _setup.speed, 1s).Link(*this).OnComplete([this] {
        // Each half starts the other when it completes, which keeps the pulse going.
        TweenScale(GetNode(), _setup.axis * _setup.minSize, 1s).Link(*this).OnComplete([this] { Scale(); });
    });
}

void RotateObject::OnFirstFrame() {
    if (_setup.scale) Scale();
}

void RotateObject::OnFrame() {
    // Scaled by the frame's length: 90 degrees a second over 0.02 s turns 1.8 degrees.
    if (_setup.rotate)
        GetNode().SetLocalRotation(GetNode().LocalRotation() * AngleAxis(_setup.speed * Time::Delta(), _setup.axis));
}
