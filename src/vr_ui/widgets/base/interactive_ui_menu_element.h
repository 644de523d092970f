#pragma once

#include "engine/scene/node_tweens.h"
#include "vr_ui/widgets/base/interactive_ui_element.h"

namespace Engine {
class Collider;
}

namespace Views::UI {

enum class PunchAxis { None = 0, X = 2, Y = 4, Z = 8, W = 16 };

/// A widget with the feel of a key: it rises under the pointer, clicks when a hand touches it, and can punch.
class InteractiveUiMenuElement : public InteractiveUIElement {
public:
    struct Setup {
        InteractiveUIElement::Setup element;
        Engine::Seconds animationTime{0.4}; ///< Each way of a rise or a punch takes half of it.
        float hoverForce = 2;               ///< Along local z.
        float punchForce = 4;
        PunchAxis axis = PunchAxis::Z;
        Engine::Ref<Engine::Node> animationOverride; ///< Punched in place of the widget's own node.
        /// Its frame. It must be on a node above the widget's, since `SetActive` switches that node.
        Engine::Ref<Engine::Ui::Image> edge;
        Engine::Color restEdgeColor = Engine::Colors::White;
        std::optional<Engine::Color> lockedEdgeColor; ///< The grey of the other parts if not set.
        bool requiresGripOnTouch = false;
    };
    explicit InteractiveUiMenuElement(Setup setup) : InteractiveUIElement(setup.element), _menu(std::move(setup)) {}

    Engine::Seconds AnimationTime() const { return _menu.animationTime; }
    bool RequiresGripOnTouch() const { return _menu.requiresGripOnTouch; }
    Engine::Node& AnimatedTransform() const { return _menu.animationOverride ? *_menu.animationOverride : GetNode(); }
    Engine::Ref<Engine::Collider> Collider() const;
    /// The local position at which it rests.
    Engine::Vec3 OriginalPosition() const { return _originalPosition; }
    /// Whether a punch or a move is running, during which buttons and toggles ignore clicks.
    bool IsMoving() const { return _movingSequence.IsPlaying(); }

    virtual void SetInteractable(bool interactable) { SetClickEnabled(interactable); }
    void SetEdgeColor(Engine::Color color);
    /// Shows or hides it together with its frame.
    void SetActive(bool active) { OuterNode().SetActive(active); }
    /// The frame's node if it has one, else its own: the one to move, re-parent or destroy.
    Engine::Node& OuterNode() const { return _menu.edge ? _menu.edge->GetNode() : GetNode(); }

    void OnClick() override;
    void PunchAnimationSequence();
    /// Jumps to the end of the running punch or move.
    void StopMovingSequence() { _movingSequence.Kill(true); }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnGazeOnFirst() override { RiseTo(_menu.hoverForce); }
    void OnGazeOffLast() override { RiseTo(0); }
    void OnTouchOnFirst() override;

    const Setup& Menu() const { return _menu; }
    /// The axis of its movements; if it has no usable one, says so of this `kind` of widget.
    std::optional<Engine::Axis> MovementAxis(std::string_view kind) const;
    void StartMoving(Engine::Tween movement);

private:
    void RiseTo(float height);

    Setup _menu;
    Engine::Vec3 _originalPosition;
    Engine::Tween _hover, _movingSequence;
};

} // namespace Views::UI
