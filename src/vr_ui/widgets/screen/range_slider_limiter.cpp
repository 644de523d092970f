/*
 * Checks each change of the slider and narrows a span that is too wide.
 */
#include "vr_ui/widgets/screen/range_slider_limiter.h"

using namespace Engine;

namespace UI::Utilities {

RangeSliderLimiter::RangeSliderLimiter(Ui::RangeSlider& slider, float range) : _range(range) {
    _listening = slider.ValueChanged().Subscribe([this, &slider](Ui::ValueRange values) {
        // Silent, so that the correction does not come back into this handler.
        if (values.high - values.low > _range) slider.SetValues(Limited(values), Ui::Notify::No);
        _last = values;
    });
}

Ui::ValueRange RangeSliderLimiter::Limited(Ui::ValueRange values) const {
    const auto [low, high] = values;
    // The low end stayed, so it is pulled along: with range 3, {2, 5} changed to {2, 7} becomes
    // {4, 7}.
    if (low == _last.low) return {high - _range, high};
    if (high == _last.high) return {low, low + _range};
    // Both ends moved, so each gives half: {1, 9} with range 4 becomes {3, 7}.
    const float excess = (high - low - _range) / 2;
    return {low + excess, high - excess};
}

} // namespace UI::Utilities
