/*
 * Keeps a value within its limits and lays out the handle and the fill from it, while a drag runs
 * the other way, from a fraction of the line to a value. After construction the value changes only
 * in SetValue, which stores it, shows it and announces it.
 */
#include "engine/ui/controls/slider.h"

#include "engine/ui/layout/rect_transform.h"

namespace Engine::Ui {

Slider::Slider(Setup setup) : Track(setup.targetGraphic, setup.handle, setup.direction), _setup(std::move(setup)) {
    SetLimits(_setup.minValue, _setup.maxValue);
}

void Slider::SetValue(float value, Notify notify) {
    // NaN would pass through the clamp and differ even from itself, so it would be stored and
    // announced as a change.
    if (std::isnan(value)) return;
    value = std::clamp(_setup.wholeNumbers ? std::round(value) : value, _setup.minValue, _setup.maxValue);
    if (std::exchange(_setup.value, value) == value) return;
    Show();
    if (notify == Notify::Yes) _valueChanged.OnNext(value);
}

void Slider::SetLimits(float minValue, float maxValue) {
    _setup.minValue = minValue;
    _setup.maxValue = std::max(minValue, maxValue);
    SetValue(_setup.value);
    // SetValue returns early when the value still fits, yet new limits move the handle even then.
    Show();
}

void Slider::SetHandleSize(float fraction) {
    _handleSize = Clamp01(fraction);
    Show();
}

void Slider::DragTo(float fraction, bool begins) {
    const float travel = 1 - _handleSize;
    if (travel <= 0) return;
    if (begins) { // A handle taken off its centre must not jump.
        // With a size of 0.2 and a value halfway, the handle starts at 0.4. A press at 0.45 gives
        // a grip of 0.05, and (0.45 - 0.05) / 0.8 is 0.5 again, so nothing moves.
        const float intoHandle = fraction - NormalizedValue() * travel;
        _grip = intoHandle >= 0 && intoHandle <= _handleSize ? intoHandle : _handleSize / 2;
    }
    SetValue(Lerp(_setup.minValue, _setup.maxValue, (fraction - _grip) / travel));
}

void Slider::Show() {
    const float start = NormalizedValue() * (1 - _handleSize);
    Place(_setup.handle, start, start + _handleSize);
    Place(_setup.fill, 0, NormalizedValue());
}

Tween TweenSlider(Slider& slider, float end, Seconds duration) {
    return TweenValue(
        slider, [&slider] { return slider.Value(); }, [&slider](float value) { slider.SetValue(value); }, end,
        duration);
}

} // namespace Engine::Ui
