/*
 * Drives a key with two separate tweens: `_hover` lifts its own node along z, and
 * `_movingSequence` holds a punch or a move. Both aim at places reckoned from `_originalPosition`,
 * which is why that must be taken while the key is at rest. A click ends both tweens before it
 * reaches the subscribers.
 */
#include "vr_ui/widgets/base/interactive_ui_menu_element.h"

#include "engine/engine.h"
#include "engine/physics/collider.h"

using namespace Engine;

namespace Views::UI {

Ref<Engine::Collider> InteractiveUiMenuElement::Collider() const {
    return GetNode().Get<Engine::Collider>();
}

void InteractiveUiMenuElement::OnCreate() {
    InteractiveUIElement::OnCreate();
    _originalPosition = GetNode().LocalPosition();
}

void InteractiveUiMenuElement::OnFirstFrame() {
    // A menu may have placed it since its creation; but a pose in mid-movement is no place of rest.
    if (!IsMoving() && !_hover.IsPlaying() && GazeCount() == 0) _originalPosition = GetNode().LocalPosition();
}

void InteractiveUiMenuElement::SetEdgeColor(Color color) {
    if (_menu.edge) _menu.edge->SetColor(color);
}

void InteractiveUiMenuElement::RiseTo(float height) {
    _hover.Kill();
    // The target is absolute, so broken-off hovers never add up: with rest z at 1 and a force of 2
    // it rises to 3, and a height of 0 brings it back to 1.
    _hover = TweenLocalPosition(GetNode(), Axis::Z, _originalPosition.z + height, AnimationTime() / 2);
}

void InteractiveUiMenuElement::OnTouchOnFirst() {
    if (ClickEnabled()) OnClick();
}

void InteractiveUiMenuElement::OnClick() {
    // Finishes the rise or fall, so that it does not write the same local position as a punch that
    // follows.
    _hover.Kill(true);
    StopMovingSequence();
    InteractiveUIElement::OnClick();
}

std::optional<Axis> InteractiveUiMenuElement::MovementAxis(std::string_view kind) const {
    const auto undefined = [kind](std::string_view name) {
        Log::Info("Movement in axis {} is not defined for {}.", name, kind);
        return std::nullopt;
    };
    switch (_menu.axis) {
    case PunchAxis::Y: return Axis::Y;
    case PunchAxis::Z: return Axis::Z;
    case PunchAxis::None: return undefined("None");
    case PunchAxis::X: return undefined("X");
    case PunchAxis::W: return undefined("W");
    }
    // Reached only by a value outside the enum, since each named axis returns above.
    Log::Warning("Unknown axis name");
    return std::nullopt;
}

void InteractiveUiMenuElement::StartMoving(Tween movement) {
    // The old movement is stopped where it is, not sent to its end; the new one starts from there.
    std::exchange(_movingSequence, std::move(movement)).Kill();
}

void InteractiveUiMenuElement::PunchAnimationSequence() {
    // Leaves early so that a key without a punch does not log on each click.
    if (_menu.axis == PunchAxis::None) return;
    const std::optional<Axis> axis = MovementAxis("buttons");
    if (!axis) return;
    const float rest = _originalPosition[int(*axis)];
    StartMoving(
        Sequence(*this)
            .Append(TweenLocalPosition(AnimatedTransform(), *axis, rest + _menu.punchForce, AnimationTime() / 2))
            .Append(TweenLocalPosition(AnimatedTransform(), *axis, rest, AnimationTime() / 2)));
}

} // namespace Views::UI
