#pragma once

#include "engine/engine.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"

/// A screen slider from 0 to 1 with two buttons that step it.
class InteractiveSlider2D final : public Component {
public:
    struct Setup {
        Ref<Ui::Slider> slider;
        Ref<Ui::Button> increaseButton, decreaseButton;
        bool smoothIncrement = false;
        Seconds animationTime = 0.3s;
        float increment = 0.1f;
    };
    explicit InteractiveSlider2D(Setup setup) : _setup(std::move(setup)), _value(_setup.slider->Value()) {}

    /// The present value first.
    Observable<float> SliderValueObservable() const { return _value; }
    void SmoothIncrement(float target);

private:
    void OnFirstFrame() override;
    void Step(float change);

    Setup _setup;
    ReactiveProperty<float> _value;
};
