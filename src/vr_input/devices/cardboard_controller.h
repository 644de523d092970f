#pragma once

#include "engine/core/log.h"
#include "engine/reactive/subject.h"
#include "vr_input/controllers/interactive_object_controller.h"

namespace Controllers {

/// A phone in a viewer, whose one button taps the screen.
class CardboardController final : public InteractiveObjectController {
public:
    explicit CardboardController(const Setup& setup);

    SupportedControllers Type() const override { return SupportedControllers::CardboardController; }
    void InitRx() override { Engine::Log::Info("Init Cardboard"); }

    InputElements::Button& Touch() const { return _touch; }
    /// From 0 to 2 across the screen.
    const Engine::ReadOnlyReactiveProperty<Engine::Vec2>& TouchpadPosition() const { return _touchpadPosition; }

private:
    void OnBindingOwn() override;

    Engine::ReadOnlyReactiveProperty<Engine::Vec2> _touchpadPosition;
    InputElements::Button& _touch = AddButton(Buttons::MouseLeft);
};

} // namespace Controllers
