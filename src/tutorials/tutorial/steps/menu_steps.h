#pragma once

#include "engine/tween/tween.h"
#include "foundation/nodes/transform_container.h"
#include "tutorials/tutorial/steps/tutorial_task.h"

namespace Views::UI {
class InteractiveUIElement;
}

namespace Tutorial::TutorialTasks {

/// Open the hand menu with the controller's menu button, or the M key.
class MenuTutorialTask final : public TutorialTask {
public:
    MenuTutorialTask() : TutorialTask({.taskName = "menu"}) {}
    void StartTask() override;
    void EndTask(bool next) override;

private:
    void MenuOpened(const Engine::Ref<Engine::Node>& anchor);
    void AnimateController();

    std::function<void()> _endHighlight;
};

/// Turn the body with sideways input, then also raise and lower it, over six presses.
class RotateBodyTutorialTask final : public TutorialTask {
public:
    struct Setup {
        float rotationSpeed = 120; ///< Degrees a second at full input.
        float upDownSpeed = 0.8f;  ///< Metres a second at full input.
        float rotationThreshold = 0.035f, upDownThreshold = 0.1f;
    };
    explicit RotateBodyTutorialTask(Setup setup) : TutorialTask({.taskName = "rotatebody"}), _setup(setup) {}
    RotateBodyTutorialTask() : RotateBodyTutorialTask(Setup{}) {}
    void StartTask() override;
    void EndTask(bool next) override;

private:
    void StartContinuousMovement();
    void OnDrag(Engine::Vec2 value);
    void RotateSelectedTransform(float dt);
    void AnimateController();

    Setup _setup;
    Engine::Tween _seq;
    Engine::SerialDisposable _rotateContinuouslyDisposable;
    Engine::Vec2 _moveVelocity{}, _startValue{};
    bool _isSpinning = false, _upDown = false, _mouse = false;
    TransformContainer _originalTransform;
    Engine::ReactiveProperty<unsigned> _counter{0};
    float _rotationIncrement = 1;
    std::function<void()> _endHighlight;
};

/// Choose the head on the figure of regions, go back, then choose the torso.
class SelectBodyPartTutorialTask final : public TutorialTask {
public:
    struct Setup {
        Engine::Ref<Views::UI::InteractiveUIElement> torsoLocation, headLocation;
        Engine::Ref<Engine::Node> headBones;
        Engine::Color selectColor = Engine::Color::Hex(0x2adaa7);
    };
    explicit SelectBodyPartTutorialTask(Setup setup)
        : TutorialTask({.taskName = "selectbodypart"}), _setup(std::move(setup)) {}
    const Engine::Ref<Engine::Node>& HeadBone() const { return _setup.headBones; }
    void StartTask() override;
    void EndTask(bool next) override;

private:
    void SelectLocation(Views::UI::InteractiveUIElement& location) const;
    void UnselectLocation(Views::UI::InteractiveUIElement& location) const;
    void AnimateControllerRaycast(Engine::Vec3 position, Engine::Vec3 euler, const Engine::Node& target);
    void HeadSelectionClicked();
    void BackSelectionClicked();
    void TorsoSelectionClicked();
    void SetBackButton(bool clickable) const;

    Setup _setup;
    Engine::SerialDisposable _partsDisposable;
    Engine::Tween _seq;
    Engine::Color _originalLocationColor = Engine::Colors::White;
    std::function<void()> _endHighlight;
};

} // namespace Tutorial::TutorialTasks
