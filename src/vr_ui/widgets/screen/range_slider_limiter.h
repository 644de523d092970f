#pragma once

#include "engine/scene/node.h"
#include "engine/ui/controls/range_slider.h"

namespace UI::Utilities {

/// For as long as it lives, keeps a range slider's span within a width by pulling the other handle along.
class RangeSliderLimiter {
public:
    RangeSliderLimiter(Engine::Ui::RangeSlider& slider, float range);
    RangeSliderLimiter(const RangeSliderLimiter&) = delete;
    RangeSliderLimiter& operator=(const RangeSliderLimiter&) = delete;

    float Range() const { return _range; }
    void SetRange(float range) { _range = range; }
    void Dispose() { _listening.Clear(); }

private:
    Engine::Ui::ValueRange Limited(Engine::Ui::ValueRange values) const;

    float _range;
    Engine::Ui::ValueRange _last{0, 0}; ///< As received, and not as corrected.
    Engine::SerialDisposable _listening;
};

} // namespace UI::Utilities
