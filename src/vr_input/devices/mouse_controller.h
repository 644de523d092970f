#pragma once

#include "engine/reactive/subject.h"
#include "vr_input/controllers/interactive_object_controller.h"

namespace Controllers {

/// The mouse and the walking keys. It has no touch: it grabs what it points at.
class MouseController final : public InteractiveObjectController {
public:
    /// How far `MousePosition` goes across the screen, either way.
    static constexpr float ScreenSpan = 3;

    explicit MouseController(const Setup& setup);

    SupportedControllers Type() const override { return SupportedControllers::MouseController; }
    void InitRx() override;

    InputElements::Button& Left() const { return _left; }
    InputElements::Button& Right() const { return _right; }
    InputElements::Button& Middle() const { return _middle; }
    InputElements::KeyboardAxis& KeyboardMove() const { return _keyboardMove; }
    /// From 0 to 3 across the screen.
    const Engine::ReadOnlyReactiveProperty<Engine::Vec2>& MousePosition() const { return _mousePosition; }

private:
    // Before the buttons, so that they are read with the position of the same frame.
    Engine::ReadOnlyReactiveProperty<Engine::Vec2> _mousePosition;
    InputElements::Button& _left = AddButton(Buttons::MouseLeft);
    InputElements::Button& _right = AddButton(Buttons::MouseRight);
    InputElements::Button& _middle = AddButton(Buttons::MouseMiddle);
    InputElements::KeyboardAxis& _keyboardMove = AddElement<InputElements::KeyboardAxis>(Axes2D::KeyboardMove);
};

} // namespace Controllers
