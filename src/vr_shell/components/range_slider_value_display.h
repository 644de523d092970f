#pragma once

#include "engine/scene/node.h"

// clang-format off
namespace Engine::Ui { class RangeSlider; class Text; }
// clang-format on

namespace Utilities {

/// Labels a range slider in units of its own: the value at each handle, and a scale of five marks.
class RangeSliderValueDisplay final : public Engine::Component {
public:
    /// Any label may be missing.
    struct Setup {
        Engine::Ref<Engine::Ui::RangeSlider> rangeSlider;
        Engine::Ref<Engine::Ui::Text> minValueText, maxValueText; ///< Of the handles.
        Engine::Vec2 valueRange{0, 1};                            ///< What the slider's two limits stand for.
        bool onlyWholeNumbers = true;
        Engine::Ref<Engine::Ui::Text> minValue, minMidValue, midValue, maxMidValue, maxValue;
        /// The values lie between items numbered from one, as slices do: the low handle and the lowest mark show the
        /// first item of the range, one above the value before it, and the high ones the last.
        bool countsFromOne = false;
    };
    explicit RangeSliderValueDisplay(Setup setup) : _setup(std::move(setup)) {}

    Engine::Vec2 DisplayValueRange() const { return _setup.valueRange; }
    /// The marks of a range of 100 or less have up to two decimals, even with whole numbers.
    void SetDisplayValueRange(Engine::Vec2 range);
    void SetDisplayValueRange(float min, float max) { SetDisplayValueRange({min, max}); }
    bool OnlyWholeNumbers() const { return _setup.onlyWholeNumbers; }
    void SetOnlyWholeNumbers(bool value);

private:
    void OnFrame() override;

    Setup _setup;
};

} // namespace Utilities
