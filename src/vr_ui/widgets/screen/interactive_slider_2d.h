/*
 * Mirrors a slider's value in a property, so that listeners can subscribe before the first frame.
 */
#pragma once

#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"

/// A screen slider from 0 to 1 with two buttons that step it.
class InteractiveSlider2D final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Slider> slider;
        Engine::Ref<Engine::Ui::Button> increaseButton, decreaseButton;
        bool smoothIncrement = false;
        // How long SmoothIncrement takes; a direct step ignores it.
        Engine::Seconds animationTime{0.3};
        // With 0.1, ten steps cross the range from 0 to 1.
        float increment = 0.1f;
    };
    // The slider must be set, since its value is read here. `_setup` is declared before `_value`
    // and so is initialised first; keep that order.
    explicit InteractiveSlider2D(Setup setup) : _setup(std::move(setup)), _value(_setup.slider->Value()) {}

    /// The present value first.
    Engine::Observable<float> SliderValueObservable() const { return _value; }
    void SmoothIncrement(float target);

private:
    void OnFirstFrame() override;
    void Step(float change);

    Setup _setup;
    Engine::ReactiveProperty<float> _value;
};
