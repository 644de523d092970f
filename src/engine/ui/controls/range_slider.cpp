/*
 * Keeps a low and a high value in order within limits, and places two handles and a fill to match.
 * Drags and outside calls both end in `SetValues`, which corrects, stores, shows and reports.
 */
#include "engine/ui/controls/range_slider.h"

#include "engine/ui/layout/rect_transform.h"

namespace Engine::Ui {

RangeSlider::RangeSlider(Setup setup)
    : Track(setup.targetGraphic, setup.lowHandle, setup.direction), _setup(std::move(setup)) {
    SetLimits(_setup.limits);
}

void RangeSlider::SetValues(ValueRange values, Notify notify) {
    if (std::isnan(values.low) || std::isnan(values.high)) return;
    if (_setup.wholeNumbers) values = {std::round(values.low), std::round(values.high)};
    // Follows the rounding, so a fractional limit still holds. A high value below the low one is
    // raised to it.
    values.low = std::clamp(values.low, _setup.limits.low, _setup.limits.high);
    values.high = std::clamp(values.high, values.low, _setup.limits.high);
    if (std::exchange(_setup.values, values) == values) return;
    Show();
    if (notify == Notify::Yes) _valueChanged.OnNext(values);
}

void RangeSlider::SetLimits(ValueRange limits, Notify notify) {
    _setup.limits = {limits.low, std::max(limits.low, limits.high)};
    // Returns early when the values still fit, so the handles are placed again afterwards for the
    // new limits.
    SetValues(_setup.values, notify);
    Show();
}

// The press picks the handle and later drags keep it: with values 2 and 8, a press at 4 is below
// the middle, 5, and takes the low one.
void RangeSlider::DragTo(float fraction, bool begins) {
    const auto [low, high] = _setup.values;
    const float value = Lerp(_setup.limits.low, _setup.limits.high, fraction);
    // Of two handles on top of each other at an end, only one can move.
    if (begins) _draggingLow = low == _setup.limits.high || value < (low + high) / 2;
    SetValues(_draggingLow ? ValueRange{std::min(value, high), high} : ValueRange{low, value});
}

void RangeSlider::Show() {
    const float low = InverseLerp(_setup.limits.low, _setup.limits.high, _setup.values.low);
    const float high = InverseLerp(_setup.limits.low, _setup.limits.high, _setup.values.high);
    Place(_setup.lowHandle, low, low);
    Place(_setup.highHandle, high, high);
    Place(_setup.fill, low, high);
}

} // namespace Engine::Ui
