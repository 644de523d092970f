/*
 * Steps a slider from two buttons and republishes its value. The buttons change only the slider,
 * whose change stream then updates `_value`, so drags and steps reach listeners by one path.
 */
#include "vr_ui/widgets/screen/interactive_slider_2d.h"

using namespace Engine;

void InteractiveSlider2D::OnFirstFrame() {
    _setup.slider->ValueChanged()
        .StartWith(_setup.slider->Value())
        .Subscribe([this](float value) { _value.SetValue(value); })
        .AddTo(Disposable());
    _setup.increaseButton->Clicked().Subscribe([this] { Step(_setup.increment); }).AddTo(Disposable());
    _setup.decreaseButton->Clicked().Subscribe([this] { Step(-_setup.increment); }).AddTo(Disposable());
}

void InteractiveSlider2D::Step(float change) {
    const float target = _setup.slider->Value() + change;
    _setup.smoothIncrement ? SmoothIncrement(target) : _setup.slider->SetValue(target);
}

void InteractiveSlider2D::SmoothIncrement(float target) {
    Ui::TweenSlider(*_setup.slider, target, _setup.animationTime);
}
