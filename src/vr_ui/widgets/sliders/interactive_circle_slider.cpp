/*
 * Turns the point held on a dial into a value from 0 to 1, and the value into a rotation.
 */
#include "vr_ui/widgets/sliders/interactive_circle_slider.h"

#include "engine/render/material_tweens.h"
#include "engine/render/renderer.h"

using namespace Engine;

namespace Views::UI {

void InteractiveCircleSlider::OnCreate() {
    InteractiveUIElement::OnCreate();
    // Remembers the untinted colour before TintTo can change it.
    _originalColor = _setup.rotateObject->SharedMaterial()->Color();
    _value.Subscribe([this](float value) { _setup.rotateObject->GetNode().SetLocalEulerAngles({0, 0, value * -360}); })
        .AddTo(Disposable());
}

void InteractiveCircleSlider::OnHold(Vec3 point) {
    const Vec3 local = GetNode().InverseTransformPoint(point);
    // The angle from -180 to 180 becomes a share of a turn: local (0, 1) gives -90, so 90 / 360 =
    // 0.25.
    _value.SetValue((glm::degrees(std::atan2(-local.y, local.x)) + 180) / 360);
}

void InteractiveCircleSlider::TintTo(Color color) {
    // Ends the earlier tint, so that two do not write the colour at once.
    _tint.Kill();
    _tint = TweenColor(*_setup.rotateObject, color, _setup.animationTime);
}

} // namespace Views::UI
