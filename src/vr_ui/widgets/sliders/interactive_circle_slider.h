#pragma once

#include "engine/reactive/subject.h"
#include "vr_ui/widgets/base/interactive_ui_element.h"

namespace Engine {
class Renderer;
}

namespace Views::UI {

/// A dial: the angle of the held point about its centre sets a value from 0 to 1, and turns its moving part.
class InteractiveCircleSlider final : public InteractiveUIElement {
public:
    struct Setup {
        Engine::Ref<Engine::Renderer> rotateObject;
        Engine::Color highlightColor{0.1921569f, 0.972549f, 0.7450981f};
        Engine::Seconds animationTime{0.5};
    };
    explicit InteractiveCircleSlider(Setup setup) : _setup(std::move(setup)) {}

    /// The value itself.
    Engine::ReactiveProperty<float>& OnValueChangedAsObservable() { return _value; }
    void OnHold(Engine::Vec3 point) override;

private:
    void OnCreate() override;
    void OnGazeOnFirst() override { TintTo(_setup.highlightColor); }
    void OnGazeOffLast() override { TintTo(_originalColor); }
    void OnTouchOnFirst() override { TintTo(_setup.highlightColor); }
    void OnTouchOffLast() override { TintTo(_originalColor); }
    void TintTo(Engine::Color color);

    Setup _setup;
    Engine::ReactiveProperty<float> _value;
    Engine::Color _originalColor;
    Engine::Tween _tint;
};

} // namespace Views::UI
