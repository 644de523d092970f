/*
 * Turns positions on a slider into numbers of another range and writes them on labels. The two
 * handles' labels are rewritten on every frame, but the five marks only when SetDisplayValueRange
 * runs, directly or through SetOnlyWholeNumbers.
 */
#include "vr_shell/components/range_slider_value_display.h"

#include "engine/ui/controls/range_slider.h"
#include "engine/ui/graphics/text.h"

using namespace Engine;

namespace Utilities {
namespace {

/// Halves round away from zero, and nothing reads "-0".
double Rounded(float value, int decimals) {
    // With two decimals the unit is 100, so 0.125 becomes 12.5, then 13, then 0.13. Adding 0.0
    // turns a negative zero into a plain one.
    const double unit = std::pow(10, decimals);
    return std::round(value * unit) / unit + 0.0;
}

void Show(const Ref<Ui::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

} // namespace

void RangeSliderValueDisplay::SetDisplayValueRange(Vec2 range) {
    _setup.valueRange = range;
    const int decimals = _setup.onlyWholeNumbers && range.y - range.x > 100 ? 0 : 2;
    float share = 0;
    for (const auto& mark :
         {_setup.minValue, _setup.minMidValue, _setup.midValue, _setup.maxMidValue, _setup.maxValue}) {
        // Only the lowest mark has a share of 0. Counting from one over 0 to 200, the marks read
        // 1, 50, 100, 150 and 200.
        const float first = share == 0 && _setup.countsFromOne ? 1.f : 0.f;
        Show(mark, fmt::format("{}", Rounded(std::lerp(range.x, range.y, share) + first, decimals)));
        share += 0.25f;
    }
}

void RangeSliderValueDisplay::SetOnlyWholeNumbers(bool value) {
    _setup.onlyWholeNumbers = value;
    SetDisplayValueRange(_setup.valueRange);
}

void RangeSliderValueDisplay::OnFrame() {
    if (!_setup.rangeSlider) return;
    const Ui::ValueRange limits = _setup.rangeSlider->Limits(), values = _setup.rangeSlider->Values();
    const int decimals = _setup.onlyWholeNumbers ? 0 : 1;
    const auto label = [&](float value, float first) {
        // For limits 0 to 1, a range of 0 to 200 and a low handle at 0.25, this gives 50, or 51
        // when counting from one.
        const float shown =
            std::lerp(_setup.valueRange.x, _setup.valueRange.y, InverseLerp(limits.low, limits.high, value)) + first;
        return fmt::format("{:.{}f}", Rounded(shown, decimals), decimals);
    };
    Show(_setup.minValueText, label(values.low, _setup.countsFromOne ? 1.f : 0.f));
    Show(_setup.maxValueText, label(values.high, 0));
}

} // namespace Utilities
