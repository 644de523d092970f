/*
 * Declares a control for one number on top of Track, with the limits, the value and the moving
 * parts held in one Setup that SetValue and SetLimits keep up to date. ScrollBar is the same
 * control with a sized handle, and opens the protected handle size to its users.
 */
#pragma once

#include "engine/reactive/subject.h"
#include "engine/ui/controls/track.h"

namespace Engine::Ui {

/// One value between two limits.
class Slider : public Track {
public:
    struct Setup {
        Ref<Graphic> targetGraphic;
        Ref<RectTransform> handle, fill;
        SliderDirection direction = SliderDirection::LeftToRight;
        // The constructor passes these through SetLimits, which raises a maximum that lies below
        // the minimum and then clamps the value.
        float minValue = 0, maxValue = 1, value = 0;
        bool wholeNumbers = false;
    };
    explicit Slider(Setup setup);

    float Value() const { return _setup.value; }
    /// Clamped to the limits.
    void SetValue(float value, Notify notify = Notify::Yes);
    float NormalizedValue() const { return InverseLerp(_setup.minValue, _setup.maxValue, _setup.value); }
    float MinValue() const { return _setup.minValue; }
    float MaxValue() const { return _setup.maxValue; }
    void SetLimits(float minValue, float maxValue);
    /// Changes only.
    Observable<float> ValueChanged() const { return _valueChanged; }
    const Ref<RectTransform>& HandleRect() const { return _setup.handle; }

protected:
    float HandleSize() const { return _handleSize; }
    void SetHandleSize(float fraction);

private:
    void DragTo(float fraction, bool begins) override;
    void Show();

    Setup _setup;
    Subject<float> _valueChanged;
    // Both are fractions of the line. The grip is how far into the handle the press took hold, and
    // it stays the same until the next press.
    float _handleSize = 0, _grip = 0;
};

/// A slider from 0 to 1 whose handle takes a share of the line.
class ScrollBar final : public Slider {
public:
    explicit ScrollBar(Setup setup) : Slider(std::move(setup)) { SetHandleSize(0.2f); }

    using Slider::HandleSize;
    using Slider::SetHandleSize;
};

Tween TweenSlider(Slider& slider, float end, Seconds duration);

} // namespace Engine::Ui
